// spinta-foglio: the workbook writer that `spinta relazione --xlsx` runs,
// with the interface that console/foglio_esterno.h describes. It checks its
// command line (foglio/richiesta.h) and its standard input as documents
// check a layer file, whoever runs it; it exits 0 only with a workbook at
// PERCORSO that reads back whole. On a failure it prints one line
// "spinta-foglio: reason" on standard error, exits 1 (2 for a usage error),
// and leaves no file of its own making.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <variant>

#include "files/disco.h"
#include "files/formato.h"
#include "foglio/contenuto.h"
#include "foglio/richiesta.h"
#include "foglio/rilettura.h"
#include "foglio/scrittura.h"
#include "foglio/spazio.h"
#include "model/lavoro.h"
#include "model/ricalcolo.h"
#include "model/verifica.h"
#include "numeri/piu_breve.h"
#include "relazione/relazione.h"

namespace {

constexpr int esito_fallito = 1, esito_uso = 2;

int fallisce(const std::string& motivo, int esito = esito_fallito) {
  const std::string riga = "spinta-foglio: " + motivo + "\n";
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, riga.data(), riga.size());
  return esito;
}

// The layer set of standard input, or why a document cannot be drawn from
// it.
std::variant<stratigrafia, std::string> strati_in_ingresso() {
  const file_letto ingresso = leggi_descrittore(STDIN_FILENO);
  if (!ingresso.errore.riuscito())
    return "impossibile leggere lo standard input: " + descrizione(ingresso.errore);
  strati_letti letti = leggi_file_strati(ingresso.testo);
  if (!letti.errore.riuscito())
    return "lo standard input non è un file di strati valido (riga " +
           std::to_string(letti.errore.riga) + ")";
  stratigrafia s = stratigrafia_del_file(std::move(letti.strati));
  if (const auto d = difetto_documento(s)) {
    std::string dove = d->strato > 0 ? "strato " + std::to_string(d->strato) : "sovraccarico";
    if (d->violata == regola::non_finito) dove += ", un valore infinito o NaN";
    return "lo standard input non passa i controlli dei documenti (" + dove + ")";
  }
  return s;
}

// What the writer made at percorso, removed after a failure: the file
// itself when it was not there before; emptied when it was (a temporary
// file of spinta's, or /proc/self/fd/N, which has no name to remove).
void scarta(const std::string& percorso, bool esisteva) {
  if (!esisteva && ::unlink(percorso.c_str()) == 0) return;
  [[maybe_unused]] const int e = ::truncate(percorso.c_str(), 0);
}

bool esiste(const std::string& percorso) {
  struct stat s {};
  return ::stat(percorso.c_str(), &s) == 0;
}

std::optional<std::string> scrivi_e_rileggi(const cartella& c, const std::string& percorso,
                                            std::time_t creato) {
  if (auto motivo = scrivi_cartella(c, percorso, creato)) return motivo;
  switch (rileggi_cartella(percorso, c.fogli.size())) {
    case esito_rilettura::integra:
      return std::nullopt;
    case esito_rilettura::incompleta:
      return foglio_incompleto();
    case esito_rilettura::illeggibile:
      break;
  }
  return "il foglio scritto non si rilegge; " + destinazione_piena(percorso);
}

// Why the wall's checks cannot be drawn from the layers, when they cannot:
// a workbook without its sheet "Muro" would hide them.
std::optional<std::string> muro_senza_strati(const figure_relazione& f) {
  const auto* corti = f.muro ? std::get_if<strati_insufficienti>(&*f.muro) : nullptr;
  if (corti == nullptr) return std::nullopt;
  return "gli strati dello standard input arrivano a " + piu_breve(corti->profondita_strati) +
         " m, meno dell'altezza del dorso virtuale del muro H = " + piu_breve(corti->profondita) +
         " m";
}

// Why the job's declared records do not match the layers of standard
// input, when they do not: one record per layer, and each layer's unit
// weight the one declared for its side of the water table.
std::optional<std::string> pesi_discordi(const lavoro& l) {
  if (!l.dichiarato || l.dichiarato->strati.empty()) return std::nullopt;
  const std::vector<strato_del_lavoro>& record = l.dichiarato->strati;
  const std::vector<terreno>& strati = l.strati.strati;
  if (record.size() != strati.size())
    return std::to_string(record.size()) + " record di --pesi-dichiarati per " +
           std::to_string(strati.size()) + " strati dello standard input";
  for (std::size_t i = 0; i < strati.size(); ++i) {
    const std::optional<float>& dichiarato =
        strati[i].sotto_falda != 0 ? record[i].gamma_saturo : record[i].gamma;
    if (dichiarato != strati[i].gamma)
      return "strato " + std::to_string(i + 1) +
             ": il peso di volume dello standard input non è quello di --pesi-dichiarati";
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
  // First of all, so that a writer never outlives the spinta that waits for
  // it. A parent that died before is caught below: against the process
  // --genitore names, else against the parent at the start, which catches
  // one that died between the two calls.
  const pid_t genitore_all_avvio = ::getppid();
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  const auto letta = leggi_richiesta(argc, argv);
  if (const auto* uso = std::get_if<std::string>(&letta))
    return fallisce(*uso + " (spinta-foglio si usa tramite spinta relazione --xlsx)", esito_uso);
  richiesta r = std::get<richiesta>(letta);
  if (::getppid() != r.genitore.value_or(genitore_all_avvio))
    return fallisce("il programma che l'ha avviato è terminato");
  lavoro& chiesto = r.chiesto;
  if (!r.creato_dato) chiesto.id.istante = std::time(nullptr);
  auto strati = strati_in_ingresso();
  if (const auto* motivo = std::get_if<std::string>(&strati)) return fallisce(*motivo);
  chiesto.strati = std::move(std::get<stratigrafia>(strati));
  // a job's, which its layers were computed under
  if (r.sovraccarico) chiesto.strati.sovraccarico = *r.sovraccarico;
  if (const auto motivo = pesi_discordi(chiesto)) return fallisce(*motivo);
  // the layers' results as the request's pi computes them, as spinta took
  // them after its record check
  chiesto.strati = strati_con_il_pi(chiesto.strati, chiesto.calcolo.pi);
  // a seismic case without equilibrium is a result of the sheet, as of the
  // report
  const figure_relazione f = figure_della_relazione(chiesto);
  if (const auto motivo = muro_senza_strati(f)) return fallisce(*motivo);
  const bool esisteva = esiste(r.uscita);
  const cartella c = componi_cartella(chiesto, f);
  if (const auto motivo = scrivi_e_rileggi(c, r.uscita, chiesto.id.istante)) {
    scarta(r.uscita, esisteva);
    return fallisce(*motivo);
  }
  return 0;
}
