#include "relazione/dati_lavoro.h"

#include <algorithm>

#include "numeri/decimali.h"
#include "numeri/piu_breve.h"
#include "relazione/diciture.h"
#include "relazione/sezioni.h"

namespace {

std::string da_dove(fonte_dato f, std::string_view opzione) {
  return f == fonte_dato::file ? "dal file di lavoro"
                               : "dalla riga di comando, " + std::string(opzione);
}

// A choice of [calcolo], which may be a default the file leaves unwritten.
std::string da_calcolo(fonte_dato f, std::string_view opzione) {
  return f == fonte_dato::file ? "[calcolo] del file di lavoro, o il suo valore predefinito"
                               : "dalla riga di comando, " + std::string(opzione);
}

std::string sovraccarico_dichiarato(const lavoro& l) {
  const std::string natura =
      l.natura_sovraccarico == natura_carico::permanente ? "permanente (G2)" : "variabile (Q)";
  return in_decimali(l.dichiarato->sovraccarico, 2) + " kPa, " + natura +
         ", dichiarato nel file di lavoro";
}

std::string psi2_dichiarato(const lavoro& l) {
  const dati_del_lavoro& d = *l.dichiarato;
  if (l.natura_sovraccarico == natura_carico::permanente)
    return "non si applica: il carico permanente entra per intero nella combinazione sismica";
  if (!d.psi2) return "1, non dato: il sovraccarico è preso per intero nella combinazione sismica";
  return piu_breve(*d.psi2) + " (" + da_dove(d.fonte_psi2, "--psi2") + ")";
}

std::string falda_dichiarata(const lavoro& l) {
  const dati_del_lavoro& d = *l.dichiarato;
  if (d.falda) return in_decimali(*d.falda, 3) + " m sotto il piano campagna";
  const bool sommersi = std::any_of(l.strati.strati.begin(), l.strati.strati.end(),
                                    [](const terreno& t) { return t.sotto_falda != 0; });
  return sommersi ? "al tetto degli strati dichiarati sotto falda (sotto_falda)" : "assente";
}

std::string peso_o_trattino(const std::optional<float>& g) { return g ? in_decimali(*g, 2) : "-"; }

std::string sezione_ntc(const lavoro& l) {
  if (!l.sezioni.ntc) return "non chiesti";
  return "chiesti " + da_dove(l.dichiarato->fonte_ntc, "--ntc");
}

std::string sezione_sisma(const lavoro& l) {
  if (!l.sezioni.sisma) return "non chiesta";
  const bool dal_sito = std::holds_alternative<sito>(l.sezioni.sisma->origine);
  const std::string via = dal_sito ? "dal sito" : "dai coefficienti kh e kv";
  if (l.dichiarato->fonte_sisma == fonte_dato::file) return via + ", [sisma] del file di lavoro";
  return via + ", dalla riga di comando, in luogo di ogni chiave di [sisma] del file";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> voci_dichiarate(const lavoro& l) {
  return {{std::string(voce_sovraccarico) + ":", sovraccarico_dichiarato(l)},
          {"Coefficiente ψ2 del sovraccarico:", psi2_dichiarato(l)},
          {"Falda:", falda_dichiarata(l)}};
}

std::string pesi_dichiarati(const dati_del_lavoro& d) {
  const std::string unita = "[" + std::string(unita_pesi_dichiarati) + "]";
  std::vector<std::vector<std::string>> t{
      {std::string(teste_pesi_dichiarati[0]), std::string(teste_pesi_dichiarati[1]),
       std::string(teste_pesi_dichiarati[2]), std::string(teste_pesi_dichiarati[3])},
      {"", "", unita, unita}};
  for (std::size_t i = 0; i < d.strati.size(); ++i)
    t.push_back({std::to_string(i + 1), d.strati[i].nome, peso_o_trattino(d.strati[i].gamma),
                 peso_o_trattino(d.strati[i].gamma_saturo)});
  return tabella_allineata(t, {true, false, true, true}) + "\n" +
         std::string(legenda_pesi_dichiarati);
}

std::vector<std::pair<std::string, std::string>> voci_origine_dei_dati(const lavoro& l) {
  const dati_del_lavoro& d = *l.dichiarato;
  std::vector<std::pair<std::string, std::string>> t;
  if (!l.id.titolo.empty()) t.emplace_back("titolo", da_dove(d.fonte_titolo, "--titolo"));
  t.emplace_back("valori di progetto NTC 2018", sezione_ntc(l));
  t.emplace_back("azione sismica", sezione_sisma(l));
  t.emplace_back("π", std::string(l.calcolo.pi == pi_greco::esatto ? "esatto" : "3.14") + ", " +
                          da_calcolo(d.fonte_pi, "--pi-esatto"));
  t.emplace_back("fessure", std::string(l.calcolo.fessure_piene ? "piene d'acqua" : "asciutte") +
                                ", " + da_calcolo(d.fonte_fessure, "--fessure-piene"));
  return t;
}

std::string origine_dei_dati(const lavoro& l) {
  std::vector<std::vector<std::string>> t;
  for (const auto& [voce, valore] : voci_origine_dei_dati(l))
    t.push_back({"  " + voce + ":", valore});
  return std::string(titolo_origine_dei_dati) + ":\n" + tabella_allineata(t, {false, false});
}
