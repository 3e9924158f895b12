/*
 * Writes a job's declarations as command-line arguments and reads two of them back: the list of
 * unit weights and the list of choices made on the command line. Both directions share one table
 * of words and one dash for an absent weight. On bad input the readers hand back a message or the
 * offending word.
 */
#include "relazione/opzioni_lavoro.h"

#include <cstddef>
#include <set>

#include "numeri/opzione.h"
#include "numeri/piu_breve.h"

namespace {

constexpr std::string_view assente = "-";

// Each choice of the job and where its source is kept, in the order the
// option lists them.
struct scelta {
  std::string_view parola;
  fonte_dato dati_del_lavoro::*fonte;
};
constexpr scelta scelte[] = {
    {"titolo", &dati_del_lavoro::fonte_titolo}, {"ntc", &dati_del_lavoro::fonte_ntc},
    {"sisma", &dati_del_lavoro::fonte_sisma},   {"psi2", &dati_del_lavoro::fonte_psi2},
    {"pi", &dati_del_lavoro::fonte_pi},         {"fessure", &dati_del_lavoro::fonte_fessure}};

std::string peso_scritto(const std::optional<float>& g) {
  return g ? piu_breve(*g) : std::string(assente);
}

// Keeps empty parts, so there is one part more than there are separators: "a,,b" gives "a", "" and
// "b". The parts are views into testo and last no longer than its buffer.
std::vector<std::string_view> separati(std::string_view testo, char separatore) {
  std::vector<std::string_view> parti;
  for (std::size_t s; (s = testo.find(separatore)) != std::string_view::npos;) {
    parti.push_back(testo.substr(0, s));
    testo.remove_prefix(s + 1);
  }
  parti.push_back(testo);
  return parti;
}

// A declared unit weight: "-", or a positive number.
bool leggi_peso(std::string_view parola, std::optional<float>& g) {
  if (parola == assente) return true;
  const std::optional<float> x = float_di_opzione(parola);
  // The negated comparison refuses a NaN as well as zero and negatives.
  if (!x || !(*x > 0)) return false;
  g = *x;
  return true;
}

}  // namespace

std::vector<std::string> argomenti_dichiarati(const dati_del_lavoro& d) {
  std::vector<std::string> a;
  if (d.falda) a.insert(a.end(), {std::string(opzione_falda), piu_breve(*d.falda)});
  if (d.psi2) a.insert(a.end(), {std::string(opzione_psi2_dichiarato), piu_breve(*d.psi2)});
  if (!d.strati.empty()) {
    std::string pesi;
    for (const strato_del_lavoro& s : d.strati)
      pesi +=
          (pesi.empty() ? "" : ";") + peso_scritto(s.gamma) + "," + peso_scritto(s.gamma_saturo);
    a.insert(a.end(), {std::string(opzione_pesi_dichiarati), pesi});
    // A name is written for each record, even an empty one, so that names and weights pair by
    // position.
    for (const strato_del_lavoro& s : d.strati)
      a.insert(a.end(), {std::string(opzione_nome), s.nome});
  }
  std::string fonti;
  for (const scelta& s : scelte)
    if (d.*s.fonte == fonte_dato::riga_di_comando)
      fonti += (fonti.empty() ? "" : ",") + std::string(s.parola);
  if (!fonti.empty()) a.insert(a.end(), {std::string(opzione_dalla_riga), fonti});
  return a;
}

std::variant<std::vector<pesi_record>, std::string> pesi_dell_opzione(const std::string& valore) {
  std::vector<pesi_record> r;
  const std::vector<std::string_view> record = separati(valore, ';');
  for (std::size_t i = 0; i < record.size(); ++i) {
    const std::vector<std::string_view> due = separati(record[i], ',');
    pesi_record p;
    // The size is tested first because due[1] does not exist in a record without a comma.
    if (due.size() != 2 || !leggi_peso(due[0], p.gamma) || !leggi_peso(due[1], p.gamma_saturo))
      return std::string(opzione_pesi_dichiarati) + ": record " + std::to_string(i + 1) +
             " non valido, vuole due pesi positivi o \"-\" separati da una virgola";
    r.push_back(p);
  }
  return r;
}

// Sources are marked as the words are read, so on an error d keeps the marks made before the bad
// word. An empty valore splits into one empty word, which is returned as the error: test the
// optional, not the text in it.
std::optional<std::string> fonti_dell_opzione(const std::string& valore, dati_del_lavoro& d) {
  std::set<std::string_view> viste;
  for (const std::string_view parola : separati(valore, ',')) {
    const scelta* s = nullptr;
    for (const scelta& x : scelte)
      if (x.parola == parola) s = &x;
    if (s == nullptr || !viste.insert(parola).second) return std::string(parola);
    d.*s->fonte = fonte_dato::riga_di_comando;
  }
  return std::nullopt;
}
