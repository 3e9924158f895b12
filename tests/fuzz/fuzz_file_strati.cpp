// libFuzzer target for the layer-file reader. Besides finding crashes, it
// checks that whatever the reader accepts is written back as a file that
// reads back to the same number of layers.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/formato.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  const auto letti = leggi_file_strati(std::string_view(reinterpret_cast<const char*>(dati), n));
  if (!letti) return 0;
  tabella_strati t{};
  for (std::size_t i = 0; i < letti->size(); ++i) t[i + 1] = (*letti)[i];
  const auto riletti = leggi_file_strati(testo_file_strati(t, static_cast<int>(letti->size())));
  if (!riletti || riletti->size() != letti->size()) __builtin_trap();
  return 0;
}
