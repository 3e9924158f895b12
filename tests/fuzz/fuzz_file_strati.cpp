// libFuzzer target for the layer-file reader. Besides finding crashes, it
// checks that whatever the reader accepts is written back as a file that
// reads back to the same number of layers.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/formato.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  const std::string_view testo(reinterpret_cast<const char*>(dati), n);
  const auto letti = leggi_file_strati(testo);
  if (!letti.errore.riuscito()) {
    // a refusal keeps no layer and points at a line of the text
    if (!letti.strati.empty() || letti.errore.riga < 1) __builtin_trap();
    return 0;
  }
  tabella_strati t{};
  for (std::size_t i = 0; i < letti.strati.size(); ++i) t[i + 1] = letti.strati[i];
  const int k = static_cast<int>(letti.strati.size());
  const auto riletti = leggi_file_strati(testo_file_strati(t, k));
  if (!riletti.errore.riuscito() || riletti.strati.size() != letti.strati.size()) __builtin_trap();
  return 0;
}
