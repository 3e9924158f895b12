#include "relazione/valori_progetto.h"

#include "numeri/piu_breve.h"
#include "relazione/testo.h"

namespace {

using riga = std::vector<std::string>;

// The sentence on the check a combination serves, named with its approach.
std::string impiego_di(const combinazione& c) {
  const std::string nome(c.nome);
  switch (c.serve) {
    case impiego::scorrimento_portanza_strutturali:
      return nome +
             " (Approccio 2): verifiche a scorrimento, di capacità portante e\n"
             "strutturali (STR, GEO).\n";
    case impiego::ribaltamento:
      return nome +
             ": verifica a ribaltamento, come equilibrio di corpo rigido\n"
             "(§6.5.3.1.1: M2 per la spinta).\n";
    case impiego::stabilita_globale:
      break;
  }
  return nome + " (Approccio 1, Combinazione 2): verifica di stabilità globale.\n";
}

constexpr const char* apertura =
    "Le spinte di progetto delle tre combinazioni con cui si verifica un muro di\n"
    "sostegno (NTC 2018, §2.6.1 e §6.5.3.1.1): coefficienti parziali sui parametri\n"
    "del terreno (Tab. 6.2.II) e sugli effetti delle azioni, sfavorevoli\n"
    "(Tab. 2.6.I). Tutti i valori sono per metro di muro.\n"
    "\n";

std::string tabella_coefficienti() {
  std::vector<riga> righe{{"combinazione", "γφ'", "γc'", "γcu", "γG1", "γQ"}};
  for (const combinazione& c : combinazioni_ntc)
    righe.push_back({std::string(c.nome), in_decimali(c.gamma_phi, 2), in_decimali(c.gamma_c, 2),
                     in_decimali(c.gamma_cu, 2), in_decimali(c.gamma_g1, 2),
                     in_decimali(c.gamma_q, 2)});
  return tabella_allineata(righe);
}

constexpr const char* regola_parametri =
    "\n"
    "Parametri di progetto: tan φ'd = tan φ'k / γφ' e c'd = c'k / γc'; il peso di\n"
    "volume non ha coefficiente (γγ = 1.0). L'angolo è convertito con π = 3.14 nei\n"
    "due versi: φ'd = atan(tan(φ'k · π/180) / γφ') · 180/π. Uno strato con φ = 0 è\n"
    "preso come non drenato: la sua c è la resistenza non drenata cu, che M2 divide\n"
    "per γcu = 1.4 anziché per γc' = 1.25. Gli strati di progetto sono calcolati\n"
    "come quelli caratteristici, sotto lo stesso sovraccarico.\n"
    "\n"
    "Parametri di progetto per strato nelle combinazioni M2 (EQU+M2 e A2+M2):\n";

std::string tabella_parametri(std::span<const terreno> strati, std::span<const terreno> m2) {
  std::vector<riga> righe{{"strato", "φ'k [°]", "φ'd [°]", "c'k [kPa]", "c'd [kPa]", "ka", "ka_d"}};
  for (std::size_t i = 0; i < strati.size(); ++i)
    righe.push_back({std::to_string(i + 1), in_decimali(strati[i].attrito, 2),
                     in_decimali(m2[i].attrito, 2), in_decimali(strati[i].coesione, 2),
                     in_decimali(m2[i].coesione, 2), in_decimali(strati[i].ka, 4),
                     in_decimali(m2[i].ka, 4)});
  return tabella_allineata(righe);
}

constexpr const char* regola_spinta =
    "\n"
    "Spinta di progetto: S_d = γG1 · (S_terreno,d + S_acqua) + γQ · S_sovraccarico,d,\n"
    "con le parti della spinta sul muro calcolate sugli strati di progetto; il suo\n"
    "momento rispetto alla base M_d = γG1 · (M_terreno,d + M_acqua) + γQ ·\n"
    "M_sovraccarico,d; la sua altezza sulla base M_d / S_d. I coefficienti si\n"
    "applicano agli effetti delle azioni, cioè alle parti della spinta, come consente\n"
    "il §2.6.1, e non al sovraccarico stesso: per uno strato coesivo fessurato le due\n"
    "vie danno valori diversi, perché la parte del sovraccarico contiene il termine\n"
    "ka · q² / (2γ). La pressione dell'acqua non dipende dalla resistenza del\n"
    "terreno: è un'azione permanente e ha il coefficiente γG1.\n"
    "\n";

std::string tabella_spinte(const std::array<spinta_di_progetto, 3>& progetto) {
  std::vector<riga> righe{{""},
                          {"S_terreno,d [kN/m]"},
                          {"S_sovraccarico,d [kN/m]"},
                          {"S_acqua [kN/m]"},
                          {"S_d [kN/m]"},
                          {"altezza di S_d sulla base [m]"},
                          {"M_d [kN·m/m]"}};
  for (std::size_t k = 0; k < progetto.size(); ++k) {
    const spinta_di_progetto& d = progetto[k];
    righe[0].emplace_back(combinazioni_ntc[k].nome);
    righe[1].push_back(in_decimali(d.parti.terreno.spinta, 2));
    righe[2].push_back(in_decimali(d.parti.sovraccarico.spinta, 2));
    righe[3].push_back(in_decimali(d.parti.acqua.spinta, 2));
    righe[4].push_back(in_decimali(d.spinta, 2));
    righe[5].push_back(altezza_o_non_definita(d.altezza, d.spinta));
    righe[6].push_back(in_decimali(d.momento, 2));
  }
  return tabella_allineata(righe);
}

std::string impieghi() {
  std::string testo = "\n";
  for (const combinazione& c : combinazioni_ntc) testo += impiego_di(c);
  return testo;
}

// The factors of Q, which a permanent non-structural surcharge takes too.
std::string sovraccarico_permanente() {
  std::string fattori;
  for (std::size_t k = 0; k < combinazioni_ntc.size(); ++k)
    fattori += (k == 0                             ? ""
                : k + 1 == combinazioni_ntc.size() ? " e "
                                                   : ", ") +
               piu_breve(combinazioni_ntc[k].gamma_q);
  return "\n"
         "Un sovraccarico che sia un carico permanente non strutturale (G2) ha, in queste\n"
         "tre combinazioni, gli stessi coefficienti sfavorevoli di Q (" +
         fattori + "):\ni valori valgono anche per esso.\n";
}

}  // namespace

std::array<spinta_di_progetto, 3> calcola_valori_di_progetto(std::span<const terreno> strati,
                                                             float sovraccarico) {
  std::array<spinta_di_progetto, 3> progetto;
  for (std::size_t k = 0; k < progetto.size(); ++k)
    progetto[k] = calcola_progetto(strati, sovraccarico, combinazioni_ntc[k]);
  return progetto;
}

std::string sezione_valori_di_progetto(std::span<const terreno> strati,
                                       const std::array<spinta_di_progetto, 3>& progetto) {
  return titolo_sezione("Valori di progetto (NTC 2018)") + apertura + tabella_coefficienti() +
         regola_parametri + tabella_parametri(strati, progetto[1].strati) + regola_spinta +
         tabella_spinte(progetto) + impieghi() + sovraccarico_permanente();
}

std::vector<riga_csv_sezione> righe_csv_valori_di_progetto(
    const std::array<spinta_di_progetto, 3>& progetto) {
  std::vector<riga_csv_sezione> righe;
  for (std::size_t k = 0; k < progetto.size(); ++k) {
    const combinazione& c = combinazioni_ntc[k];
    const spinta_di_progetto& d = progetto[k];
    riga_csv_sezione r{"combinazione", std::string(c.nome), {}};
    r.campi = {{"gamma_phi", piu_breve(c.gamma_phi)},
               {"gamma_c", piu_breve(c.gamma_c)},
               {"gamma_cu", piu_breve(c.gamma_cu)},
               {"gamma_G1", piu_breve(c.gamma_g1)},
               {"gamma_Q", piu_breve(c.gamma_q)},
               {"S_terreno_d[kN/m]", piu_breve(d.parti.terreno.spinta)},
               {"S_sovraccarico_d[kN/m]", piu_breve(d.parti.sovraccarico.spinta)},
               {"S_acqua_d[kN/m]", piu_breve(d.parti.acqua.spinta)},
               {colonna_spinta, piu_breve(d.spinta)},
               {colonna_momento, piu_breve(d.momento)}};
    if (d.altezza) r.campi.emplace_back(colonna_altezza, piu_breve(*d.altezza));
    righe.push_back(std::move(r));
  }
  return righe;
}
