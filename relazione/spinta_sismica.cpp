#include "relazione/spinta_sismica.h"

#include "numeri/piu_breve.h"
#include "relazione/testo.h"

namespace {

using riga = std::vector<std::string>;

std::string coefficienti(const dati_sismici& d) {
  const std::string etichette[] = {
      "Coefficiente sismico orizzontale kh:", "Coefficiente sismico verticale kv:",
      "Coefficiente di combinazione del sovraccarico ψ2:"};
  const std::string valori[] = {piu_breve(d.kh), piu_breve(d.kv) + (d.kv_dato ? "" : " (0.5 · kh)"),
                                piu_breve(d.psi2)};
  std::string testo;
  for (std::size_t k = 0; k < std::size(etichette); ++k)
    testo += allineato(etichette[k], caratteri(etichette[2]) + 2, false) + valori[k] + "\n";
  return testo;
}

constexpr const char* scelta_e_combinazione =
    "\n"
    "Il coefficiente orizzontale è kh = βm · S · ag / g (NTC 2018, §7.11.6.2.1), con\n"
    "βm = 0.38 allo SLV e 0.47 allo SLD per un muro libero di spostarsi, βm = 1 per\n"
    "un muro che non può spostarsi; il verticale è kv = ± 0.5 · kh. La scelta di kh\n"
    "e di kv spetta al progettista: il programma usa i valori dati.\n"
    "\n"
    "Nella combinazione sismica E + G1 + G2 + ψ2 · Q le azioni hanno coefficiente 1\n"
    "e il terreno i parametri di progetto del capitolo 6 (§7.11.1, §7.11.6.2.2): M1\n"
    "per le verifiche a scorrimento, di capacità portante e strutturali, M2 per la\n"
    "verifica a ribaltamento (§6.5.3.1.1). Il calcolo è svolto due volte, con gli\n"
    "strati caratteristici (M1) e con gli strati di progetto M2 (tan φ' / 1.25,\n"
    "c' / 1.25, cu / 1.4 per φ = 0).\n";

std::string sovraccarico_ridotto(const dati_sismici& d, float q, float ridotto) {
  if (d.psi2 == 1) return "";
  return "\n"
         "Il sovraccarico vi è preso come ψ2 · q = " +
         piu_breve(d.psi2) + " · " + in_decimali(q, 2) + " = " + in_decimali(ridotto, 2) +
         " kPa: le spinte\n"
         "statiche S e i loro momenti M di questa sezione sono quelli degli strati\n"
         "ricalcolati con esso.\n";
}

constexpr const char* regola =
    "\n"
    "Per ciascuno dei due versi dell'accelerazione verticale, s = +1 (si somma al\n"
    "peso) e s = −1 (lo riduce), e per ogni strato:\n"
    "- sopra falda tan θ = kh / (1 + s · kv); sotto falda\n"
    "  tan θ = γ / (γ − γw) · kh / (1 + s · kv), con γw = 10;\n"
    "- φ* = asin((1 − ka) / (1 + ka)), l'angolo di cui il ka dello strato\n"
    "  (π = 3.14) è il coefficiente, così che K_AE = ka per kh = 0;\n"
    "- K_AE = cos²(φ* − θ) / (cos²θ · [1 + √(sin φ* · sin(φ* − θ) / cos θ)]²);\n"
    "- sopra falda σ_AE = K_AE · (1 + s · kv) · σv − 2c · √K_AE; sotto falda\n"
    "  σ_AE = K_AE · (1 + s · kv) · σ'v + u, senza coesione.\n"
    "La spinta sismica di ogni strato è la parte positiva del suo diagramma di σ_AE,\n"
    "con la stessa regola della fessura della spinta statica; S_E è la loro somma.\n"
    "L'incremento è ΔS = S_E − S, con S e il suo momento M quelli della spinta\n"
    "statica degli stessi strati; il momento rispetto alla base è\n"
    "M_E = M + ΔS · H / 2 e l'altezza della risultante sulla base M_E / S_E. La\n"
    "spinta sismica di uno strato non drenato (φ = 0) non è trattata.\n"
    "\n"
    "Ipotesi:\n"
    "- Sotto falda il terreno è impermeabile: l'acqua dei pori si muove con il\n"
    "  terreno (EN 1998-5, E.6); u resta idrostatica, senza termine idrodinamico.\n"
    "- Il muro è verticale e liscio (δ = 0).\n"
    "- Il piano campagna è orizzontale (β = 0).\n"
    "- Sopra falda la coesione è mantenuta nella forma 2c · √K_AE: un'estensione\n"
    "  oltre EN 1998-5, che tratta terreni privi di coesione.\n"
    "- L'incremento ΔS agisce a metà dell'altezza del terreno sostenuto H\n"
    "  (EN 1998-5, E.9); i testi che seguono Seed e Whitman lo pongono a 0.6 · H.\n";

std::string titolo_gruppo(parametri gruppo) {
  return gruppo == parametri::m1
             ? "M1, parametri caratteristici: verifiche a scorrimento, di capacità portante e\n"
               "strutturali\n"
             : "M2, parametri di progetto: verifica a ribaltamento\n";
}

std::string tabella_angoli(const sisma_muro& piu, const sisma_muro& meno) {
  std::vector<riga> righe{
      {"strato", "φ* [°]", "θ, s = +1 [°]", "K_AE, s = +1", "θ, s = −1 [°]", "K_AE, s = −1"}};
  for (std::size_t i = 0; i < piu.strati.size(); ++i)
    righe.push_back({std::to_string(i + 1), in_decimali(piu.strati[i].phi_star, 2),
                     in_decimali(piu.strati[i].theta, 2), in_decimali(piu.strati[i].k_ae, 4),
                     in_decimali(meno.strati[i].theta, 2), in_decimali(meno.strati[i].k_ae, 4)});
  return tabella_allineata(righe);
}

// Delta S is 0 at kh 0 only to the rounding of ka's angle: no "-0.00".
std::string incremento(double delta) {
  const std::string testo = in_decimali(delta, 2);
  return testo == "-0.00" ? "0.00" : testo;
}

std::string tabella_spinte(const sisma_muro& piu, const sisma_muro& meno) {
  std::vector<riga> righe{
      {"", "s = +1", "s = −1"}, {"S [kN/m]"},  {"M [kN·m/m]"},
      {"S_E [kN/m]"},           {"ΔS [kN/m]"}, {"altezza di S_E sulla base [m]"},
      {"M_E [kN·m/m]"}};
  for (const sisma_muro* m : {&piu, &meno}) {
    righe[1].push_back(in_decimali(m->spinta_statica, 2));
    righe[2].push_back(in_decimali(m->momento_statico, 2));
    righe[3].push_back(in_decimali(m->spinta, 2));
    righe[4].push_back(incremento(m->incremento));
    righe[5].push_back(altezza_o_non_definita(m->altezza, m->spinta));
    righe[6].push_back(in_decimali(m->momento, 2));
  }
  return tabella_allineata(righe);
}

// The direction of the larger S_E, as printed.
std::string verso_che_governa(const sisma_muro& piu, const sisma_muro& meno) {
  if (in_decimali(piu.spinta, 2) == in_decimali(meno.spinta, 2))
    return "I due versi danno la stessa S_E.\n";
  return std::string("Governa il verso s = ") + (piu.spinta > meno.spinta ? "+1" : "−1") +
         " (S_E maggiore).\n";
}

std::string gruppo(const caso_sismico& piu, const caso_sismico& meno) {
  return "\n" + titolo_gruppo(piu.gruppo) + "\n" + tabella_angoli(piu.muro, meno.muro) + "\n" +
         tabella_spinte(piu.muro, meno.muro) + verso_che_governa(piu.muro, meno.muro);
}

std::string nome_caso(const caso_sismico& c) {
  return std::string(c.gruppo == parametri::m1 ? "M1" : "M2") + (c.s == verso::piu ? "+" : "-");
}

}  // namespace

std::string sezione_spinta_sismica(const dati_sismici& dati, float sovraccarico,
                                   const sisma_di_combinazione& sisma) {
  const auto& c = sisma.casi;
  return titolo_sezione("Spinta sismica (pseudostatica, Mononobe–Okabe)") + coefficienti(dati) +
         scelta_e_combinazione + sovraccarico_ridotto(dati, sovraccarico, sisma.sovraccarico) +
         regola + gruppo(c[0], c[1]) + gruppo(c[2], c[3]);
}

std::vector<riga_csv_sezione> righe_csv_spinta_sismica(const dati_sismici& dati,
                                                       const sisma_di_combinazione& sisma) {
  std::vector<riga_csv_sezione> righe;
  for (const caso_sismico& c : sisma.casi) {
    riga_csv_sezione r{"sisma", nome_caso(c), {}};
    r.campi = {{"kh", piu_breve(dati.kh)},
               {"kv", piu_breve(dati.kv)},
               {"psi2", piu_breve(dati.psi2)},
               {"delta_S[kN/m]", piu_breve(c.muro.incremento)},
               {colonna_spinta, piu_breve(c.muro.spinta)},
               {colonna_momento, piu_breve(c.muro.momento)}};
    if (c.muro.altezza) r.campi.emplace_back(colonna_altezza, piu_breve(*c.muro.altezza));
    righe.push_back(std::move(r));
  }
  return righe;
}
