#include "foglio/testo_pulito.h"

#include <algorithm>

#include "numeri/testo.h"

namespace {

// U+FFFE and U+FFFF in UTF-8; after mostrabile the text is valid UTF-8, in
// which these bytes are those characters and nothing else.
constexpr std::string_view non_caratteri[] = {"\xEF\xBF\xBE", "\xEF\xBF\xBF"};

// Whether testo, from its start, is the form "_xHHHH_".
bool forma_decodificata(std::string_view testo) {
  if (testo.size() < 7 || !testo.starts_with("_x") || testo[6] != '_') return false;
  return testo.substr(2, 4).find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
}

}  // namespace

std::string pulito(std::string_view testo) {
  std::string t = mostrabile(testo);
  for (const std::string_view n : non_caratteri)
    for (std::size_t k = 0; (k = t.find(n, k)) != std::string::npos;) t.replace(k, n.size(), "?");
  return t;
}

std::string per_la_cella(std::string_view testo) {
  const std::string t = pulito(testo);
  std::string cella;
  cella.reserve(t.size());
  const std::string_view v = t;
  // every position, since two forms can share an underscore: "_x0041_x0042_"
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (forma_decodificata(v.substr(i)))
      cella += "_x005F_";
    else
      cella += v[i];
  }
  return cella;
}

std::string per_il_paragrafo(std::string_view testo) {
  std::string t;
  for (std::size_t inizio = 0; inizio <= testo.size();) {
    const std::size_t fine = std::min(testo.find('\n', inizio), testo.size());
    if (inizio > 0) t += '\n';
    t += per_la_cella(testo.substr(inizio, fine - inizio));
    inizio = fine + 1;
  }
  return t;
}
