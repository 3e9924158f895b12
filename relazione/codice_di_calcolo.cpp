#include "relazione/codice_di_calcolo.h"

#include <algorithm>
#include <vector>

#include "numeri/piu_breve.h"
#include "numeri/testo.h"
#include "relazione/sezioni.h"

namespace {

using riga = std::vector<std::string>;

// The report's lines are at most this many characters where the text is prose.
constexpr std::size_t larghezza_riga = 90;

// testo wrapped at larghezza_riga, its words kept whole, every line after the
// first indented by rientro blanks.
std::string a_capo(std::string_view testo, std::size_t rientro) {
  std::string uscita, linea;
  bool vuota = true;
  for (std::size_t inizio = 0; inizio <= testo.size();) {
    const std::size_t fine = std::min(testo.find(' ', inizio), testo.size());
    const std::string_view parola = testo.substr(inizio, fine - inizio);
    inizio = fine + 1;
    if (!vuota && caratteri(linea) + 1 + caratteri(parola) > larghezza_riga) {
      uscita += linea + "\n";
      linea = std::string(rientro, ' ');
      vuota = true;
    }
    linea += (vuota ? "" : " ") + std::string(parola);
    vuota = false;
  }
  return uscita + linea + "\n";
}

std::string voce_elenco(std::string_view testo) { return a_capo("- " + std::string(testo), 2); }

std::string tipo_di_analisi(analisi_svolte analisi) {
  std::string testo =
      "Tipo di analisi:\n" +
      voce_elenco(
          "equilibrio limite: spinta attiva di Rankine su un muro verticale e liscio, "
          "con il piano campagna e i confini tra gli strati orizzontali");
  if (analisi.progetto)
    testo += voce_elenco("valori di progetto con i coefficienti parziali delle NTC 2018");
  if (analisi.sisma)
    testo += voce_elenco("spinta sismica pseudostatica con la regola di Mononobe e Okabe");
  if (analisi.muro)
    testo += voce_elenco(
        "verifiche agli stati limite ultimi del muro a mensola (A1+M1+R3): scorrimento, "
        "ribaltamento, carico limite della fondazione, sezioni del fusto e della fondazione");
  return testo;
}

std::string programma_e_documentazione(std::string_view programma) {
  return "Programma: " + std::string(programma) + "\n" +
         a_capo(
             "Documentazione: la pagina di manuale (man spinta), il README e doc/documenti.md, "
             "distribuiti con il programma.",
             2);
}

std::string percentuale(double frazione) { return piu_breve(frazione * 100) + " %"; }

void righe_di_esempio(std::vector<riga>& righe, std::size_t numero, const esempio_pubblicato& e,
                      const figure_programma& f) {
  righe.push_back({std::to_string(numero), std::string(e.esempio), std::string(e.pagina),
                   "S [kN/m]", piu_breve(e.spinta), in_decimali(f.spinta, 2),
                   percentuale(e.tolleranza)});
  if (e.z0)
    righe.push_back({"", "", "", "z0 [m]", piu_breve(*e.z0), f.z0 ? in_decimali(*f.z0, 3) : "-",
                     percentuale(e.tolleranza)});
}

std::string fonti(std::span<const esempio_pubblicato> esempi) {
  std::string testo;
  for (std::size_t i = 0; i < esempi.size(); ++i) {
    const esempio_pubblicato& e = esempi[i];
    testo += a_capo(std::to_string(i + 1) + ": " + std::string(e.libro) + ", edizione " +
                        std::string(e.edizione) + ", esempio " + std::string(e.esempio) + ", " +
                        std::string(e.pagina) + "; letto in " + std::string(e.letto_in) + "; " +
                        std::string(e.descrizione) + ".",
                    3);
  }
  return testo;
}

std::string validazione(std::span<const figure_programma> figure) {
  const std::span<const esempio_pubblicato> esempi = esempi_pubblicati();
  std::vector<riga> righe{
      {"n.", "esempio", "pagina", "grandezza", "pubblicato", "programma", "tolleranza"}};
  for (std::size_t i = 0; i < esempi.size() && i < figure.size(); ++i)
    righe_di_esempio(righe, i + 1, esempi[i], figure[i]);
  return a_capo(
             "Validazione: esempi risolti pubblicati, ricalcolati dal programma in questa "
             "relazione; le prove del programma li ricalcolano e falliscono se una sua "
             "figura esce dalla tolleranza, frazione della figura pubblicata.",
             2) +
         "\n" + tabella_allineata(righe, {true, false, false, false, true, true, true}) + "\n" +
         fonti(esempi) +
         "S: spinta attiva totale sul muro; z0: profondità della fessura dal piano campagna\n";
}

std::string presentazione(analisi_svolte analisi) {
  std::string senza_valore =
      "\"-\" in una tabella: la grandezza non ha valore in quella casella (nessuna fessura, "
      "o nessuna spinta e quindi nessun punto di applicazione";
  if (analisi.progetto) senza_valore += "; una verifica strutturale, che non ha γR";
  if (analisi.sisma) senza_valore += "; un verso della spinta sismica senza equilibrio";
  return "Presentazione dei risultati:\n" +
         voce_elenco(
             "unità: lunghezze e profondità in m, pressioni e tensioni in kPa, pesi di "
             "volume in kN/m³, angoli in gradi, spinte in kN/m e momenti in kN·m/m per "
             "metro di muro; l'acqua pesa γw = 10 kN/m³;") +
         voce_elenco(
             "segni: z è la profondità dal piano campagna, le altezze si misurano sulla "
             "base del muro e i momenti sono rispetto alla base; le pressioni sul muro "
             "sono positive se di compressione: una σa negativa è una trazione, che non "
             "si conta nella spinta;") +
         voce_elenco(senza_valore + ").");
}

}  // namespace

std::string sezione_codice_di_calcolo(std::string_view programma, analisi_svolte analisi,
                                      std::span<const figure_programma> figure) {
  return titolo_sezione(titolo_codice_di_calcolo) + tipo_di_analisi(analisi) + "\n" +
         programma_e_documentazione(programma) + "\n" + validazione(figure) + "\n" +
         presentazione(analisi) + "\n" +
         "Giudizio motivato di accettabilità dei risultati: a cura del progettista.\n";
}
