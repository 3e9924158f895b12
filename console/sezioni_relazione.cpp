#include "console/sezioni_relazione.h"

#include "console/comandi_comuni.h"
#include "console/uscita.h"
#include "relazione/testo.h"
#include "relazione/valori_progetto.h"

std::string messaggio_sisma_negato(const sisma_negato& n, const std::string& nome) {
  const std::string strato = nome_mostrato(nome) + ", strato " + std::to_string(n.rifiuto.strato);
  if (n.rifiuto.causa == causa_rifiuto::attrito_nullo)
    return strato + ": angolo di attrito 0: la spinta sismica di uno strato non drenato non è trattata";
  return strato + ": φ* " + in_decimali(n.rifiuto.phi_star, 2) + "° minore di θ " +
         in_decimali(n.rifiuto.theta, 2) + "° (" + (n.gruppo == parametri::m1 ? "M1" : "M2") +
         ", s = " + (n.s == verso::piu ? "+1" : "−1") +
         "): per questo kh il terreno non è in equilibrio";
}

std::optional<sezioni_aggiunte> sezioni_della_relazione(std::span<const terreno> strati,
                                                        float sovraccarico,
                                                        const sezioni_richieste& richieste,
                                                        const std::string& nome) {
  sezioni_aggiunte s;
  if (richieste.ntc) {
    const auto progetto = calcola_valori_di_progetto(strati, sovraccarico);
    s.testo += "\n" + sezione_valori_di_progetto(strati, progetto);
    s.righe_csv = righe_csv_valori_di_progetto(progetto);
  }
  if (richieste.sisma) {
    const dati_sismici& d = *richieste.sisma;
    const auto esito = calcola_combinazione_sismica(strati, sovraccarico, d.kh, d.kv, d.psi2);
    if (const auto* n = std::get_if<sisma_negato>(&esito)) {
      errore(messaggio_sisma_negato(*n, nome));
      return std::nullopt;
    }
    const auto& sisma = std::get<sisma_di_combinazione>(esito);
    s.testo += "\n" + sezione_spinta_sismica(d, sovraccarico, sisma);
    for (auto& r : righe_csv_spinta_sismica(d, sisma)) s.righe_csv.push_back(std::move(r));
  }
  return s;
}
