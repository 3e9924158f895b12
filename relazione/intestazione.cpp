/*
 * Turns a job's identification into heading text, as label and value pairs or as a single line,
 * and works out the day a document carries. The day comes from the text of an epoch time when that
 * text is usable, otherwise from the clock value the caller passes. Both date functions go through
 * the same choice, so the moment and the printed day agree.
 */
#include "relazione/intestazione.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace {

// Digits only, so a sign, a space or a decimal point gives nullopt, and so does a number past the
// int64 range, which from_chars reports as an error.
std::optional<std::time_t> secondi_dati(const char* testo) {
  if (testo == nullptr) return std::nullopt;
  const std::string_view parola = testo;
  if (parola.empty() || parola.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::int64_t secondi = 0;
  const auto [fine, ec] = std::from_chars(parola.data(), parola.data() + parola.size(), secondi);
  if (ec != std::errc() || fine != parola.data() + parola.size()) return std::nullopt;
  return static_cast<std::time_t>(secondi);
}

std::optional<std::string> data_utc(std::time_t secondi) {
  std::tm ora{};
  if (::gmtime_r(&secondi, &ora) == nullptr) return std::nullopt;
  char testo[32];
  const std::size_t n = std::strftime(testo, sizeof testo, "%Y-%m-%d", &ora);
  if (n != 10) return std::nullopt;  // a year beyond four digits
  return std::string(testo, n);
}

}  // namespace

std::vector<std::pair<std::string_view, std::string>> voci_intestazione(const identificazione& id) {
  std::vector<std::pair<std::string_view, std::string>> voci{{"Programma", id.programma},
                                                             {"Data", id.data}};
  for (const auto& [etichetta, valore] :
       {std::pair<std::string_view, const std::string&>{"Titolo", id.titolo},
        {"Luogo", id.opera.luogo},
        {"Committente", id.opera.committente},
        {"Progettista", id.opera.progettista}})
    if (!valore.empty()) voci.emplace_back(etichetta, valore);
  voci.emplace_back("File", id.file);
  return voci;
}

std::string lavoro_in_una_riga(const identificazione& id) {
  std::string riga;
  for (const std::string& parte :
       {id.titolo, id.opera.luogo,
        id.opera.committente.empty() ? "" : "committente " + id.opera.committente,
        id.opera.progettista.empty() ? "" : "progettista " + id.opera.progettista})
    if (!parte.empty()) riga += (riga.empty() ? "" : " · ") + parte;
  return riga;
}

std::string data_della_relazione(const char* source_date_epoch, std::time_t adesso) {
  return data_utc(istante_della_relazione(source_date_epoch, adesso)).value_or("0000-00-00");
}

std::time_t istante_della_relazione(const char* source_date_epoch, std::time_t adesso) {
  // A time whose year does not print in four digits is dropped here too: 253402300800, the first
  // second of the year 10000, falls back to adesso.
  if (const auto secondi = secondi_dati(source_date_epoch))
    if (data_utc(*secondi)) return *secondi;
  return adesso;
}
