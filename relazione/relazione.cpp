#include "relazione/relazione.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "model/ricalcolo.h"
#include "model/statica.h"
#include "numeri/piu_breve.h"
#include "relazione/testo.h"

namespace {

using riga = std::vector<std::string>;

struct colonna {
  const char* intestazione;  // in the report
  const char* nome_csv;      // plain ASCII
  int decimali;              // in the report; -1 for a column of text
};

constexpr colonna colonne[] = {
    {"strato", "strato", -1},
    {"tetto", "tetto", 3},
    {"fondo", "fondo", 3},
    {"γ", "gamma", 2},
    {"c", "c", 2},
    {"φ", "phi", 2},
    {"falda", "sotto_falda", -1},
    {"ka", "ka", 4},
    {"sa1", "sa1", 2},
    {"sa2", "sa2", 2},
    {"z0", "z0", 3},
    {"spinta", "spinta", 2},
    {"y", "y", 3},
    {"momento", "momento", 2},
};
constexpr std::size_t colonna_falda = 6, colonna_spinta = 11, colonna_altezza = 12,
                      colonna_momento = 13;

// The values of one layer's row, in the order of colonne; empty where the
// layer has none (no crack, no point of application).
std::vector<std::optional<double>> valori(const terreno& s, const statica_strato& st) {
  std::optional<double> z0, momento;
  if (st.parte.fessura) z0 = st.parte.z0;
  if (st.altezza) momento = st.momento;
  return {std::nullopt,
          st.tetto,
          st.fondo,
          double{s.gamma},
          double{s.coesione},
          double{s.attrito},
          std::nullopt,
          double{s.ka},
          double{s.sa1},
          double{s.sa2},
          z0,
          st.parte.spinta,
          st.altezza,
          momento};
}

riga riga_relazione(int numero, const terreno& s, const statica_strato& st) {
  const auto v = valori(s, st);
  riga r;
  for (std::size_t k = 0; k < v.size(); ++k)
    r.push_back(v[k] ? in_decimali(*v[k], colonne[k].decimali) : "-");
  r[0] = std::to_string(numero);
  r[colonna_falda] = s.sotto_falda != 0 ? "sì" : "no";
  return r;
}

std::string tabella_allineata(const std::vector<riga>& righe) {
  std::vector<std::size_t> larghezze(std::size(colonne), 0);
  for (const riga& r : righe)
    for (std::size_t k = 0; k < r.size(); ++k)
      larghezze[k] = std::max(larghezze[k], caratteri(r[k]));
  std::string testo;
  for (const riga& r : righe) {
    for (std::size_t k = 0; k < r.size(); ++k) {
      if (k > 0) testo += "  ";
      testo += allineato(r[k], larghezze[k], k != colonna_falda);
    }
    testo += "\n";
  }
  return testo;
}

std::string tabella_degli_strati(std::span<const terreno> strati, const statica_muro& m) {
  std::vector<riga> righe(1);
  for (const colonna& c : colonne) righe[0].push_back(c.intestazione);
  for (std::size_t i = 0; i < strati.size(); ++i)
    righe.push_back(riga_relazione(static_cast<int>(i + 1), strati[i], m.strati[i]));
  return tabella_allineata(righe);
}

// Lines of a label and a value, the values lined up after the longest label.
std::string voci(const std::vector<std::pair<std::string, std::string>>& coppie) {
  std::size_t larghezza = 0;
  for (const auto& [etichetta, valore] : coppie)
    larghezza = std::max(larghezza, caratteri(etichetta));
  std::string testo;
  for (const auto& [etichetta, valore] : coppie)
    testo += allineato(etichetta, larghezza + 2, false) + valore + "\n";
  return testo;
}

std::string intestazione(std::span<const terreno> strati, std::string_view nome_file,
                         const statica_muro& m) {
  const std::optional<float> sovraccarico = sovraccarico_ricavato(strati);
  const std::string testo_sovraccarico =
      sovraccarico ? in_decimali(double{*sovraccarico}, 2) +
                         " (derivato: sv dello strato 1 meno γ × potenza dello strato 1)"
                   : "non determinabile senza strati";
  return "RELAZIONE DI CALCOLO DELLA SPINTA ATTIVA SUL MURO\n"
         "Metodo di Rankine\n\n" +
         voci({{"File:", std::string(nome_file)},
               {"Numero di strati:", std::to_string(strati.size())},
               {"Altezza del muro:", in_decimali(m.altezza_muro, 3)},
               {"Sovraccarico:", testo_sovraccarico}});
}

constexpr const char* unita =
    "Unità: lunghezze e profondità in m, pesi di volume in kN/m³, coesioni e\n"
    "pressioni in kPa, angoli in gradi, spinte in kN/m, momenti in kN·m/m.\n"
    "Vale qualsiasi sistema di unità coerente in cui l'acqua pesi 10.\n";

constexpr const char* legenda =
    "tetto, fondo: profondità del tetto e del fondo dello strato dalla sommità del muro\n"
    "z0: profondità della fessura di trazione sotto il tetto dello strato\n"
    "y: altezza sulla base del muro alla quale agisce la spinta dello strato\n"
    "momento: spinta per y, rispetto alla base del muro\n";

std::string totali(const statica_muro& m) {
  const std::string altezza = m.altezza_risultante
                                  ? in_decimali(*m.altezza_risultante, 3)
                                  : "non definita: la spinta totale non è positiva e finita";
  return voci({{"Spinta totale:", in_decimali(m.spinta_totale, 2)},
               {"Altezza della risultante sulla base:", altezza},
               {"Momento ribaltante rispetto alla base:", in_decimali(m.momento, 2)}});
}

std::string campo_csv(const std::optional<double>& v) { return v ? piu_breve(*v) : ""; }

std::string riga_csv(const riga& campi) {
  std::string testo;
  for (std::size_t k = 0; k < campi.size(); ++k) testo += (k > 0 ? "," : "") + campi[k];
  return testo + "\r\n";
}

}  // namespace

std::string testo_relazione(std::span<const terreno> strati, std::string_view nome_file) {
  const statica_muro m = calcola_statica(strati);
  return intestazione(strati, nome_file, m) + "\n" + unita + "\n" +
         tabella_degli_strati(strati, m) + "\n" + legenda + "\n" + totali(m);
}

// Non-finite values are written as in the thrust report: Infinity, -Infinity,
// NaN, -NaN; no field ever needs quoting.
std::string tabella_csv(std::span<const terreno> strati) {
  const statica_muro m = calcola_statica(strati);
  riga campi;
  for (const colonna& c : colonne) campi.push_back(c.nome_csv);
  std::string testo = riga_csv(campi);
  for (std::size_t i = 0; i < strati.size(); ++i) {
    campi.clear();
    for (const auto& v : valori(strati[i], m.strati[i])) campi.push_back(campo_csv(v));
    campi[0] = std::to_string(i + 1);
    campi[colonna_falda] = std::to_string(strati[i].sotto_falda);
    testo += riga_csv(campi);
  }
  campi.assign(std::size(colonne), "");
  campi[0] = "totale";
  campi[colonna_spinta] = piu_breve(m.spinta_totale);
  campi[colonna_altezza] = campo_csv(m.altezza_risultante);
  campi[colonna_momento] = piu_breve(m.momento);
  return testo + riga_csv(campi);
}
