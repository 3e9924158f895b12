#include "relazione/spinta_sismica.h"

#include <algorithm>
#include <variant>

#include "numeri/piu_breve.h"
#include "numeri/testo.h"

namespace {

using riga = std::vector<std::string>;

std::string d2(double x) { return in_decimali(x, 2); }
std::string d4(double x) { return in_decimali(x, 4); }

// Years with at most two decimals, none when whole: "50", "52.5".
std::string anni(double x) {
  std::string testo = in_decimali(x, 2);
  testo.erase(testo.find_last_not_of('0') + 1);
  if (testo.back() == '.') testo.pop_back();
  return testo;
}

const coefficienti_del_progettista* del_progettista(const dati_sismici& d) {
  return std::get_if<coefficienti_del_progettista>(&d.origine);
}

bool allo_sld(const dati_sismici& d) {
  const auto* s = std::get_if<sito>(&d.origine);
  return s != nullptr && s->stato == stato_limite::sld;
}

// "dato (--kh)", or for a value of a job file "dato (kh nel file)": the
// option's key, its dashes those of TOML's underscores.
std::string dato(bool dal_file, std::string_view opzione) {
  if (!dal_file) return "dato (" + std::string(opzione) + ")";
  std::string chiave(opzione.substr(2));
  std::replace(chiave.begin(), chiave.end(), '-', '_');
  return "dato (" + chiave + " nel file)";
}

void righe_del_progettista(std::vector<riga_azione>& r, const coefficienti_del_progettista& c,
                           bool f) {
  const auto verticale = [f](const coefficienti_dati& k, const char* opzione, const char* h) {
    return k.kv_dato ? dato(f, opzione) + ", nei due versi s = ±1"
                     : std::string("0.5 · ") + h + ", nei due versi s = ±1";
  };
  r.push_back({voce_azione::kh, "kh", piu_breve(c.muro.kh), dato(f, "--kh")});
  r.push_back({voce_azione::kv, "kv", piu_breve(c.muro.kv), verticale(c.muro, "--kv", "kh")});
  if (!c.ribaltamento) return;
  r.push_back({voce_azione::kh_ribaltamento, "kh,rib", piu_breve(c.ribaltamento->kh),
               dato(f, "--kh-ribaltamento") + ": il caso del ribaltamento"});
  r.push_back({voce_azione::kv_ribaltamento, "kv,rib", piu_breve(c.ribaltamento->kv),
               verticale(*c.ribaltamento, "--kv-ribaltamento", "kh,rib")});
}

void righe_del_periodo(std::vector<riga_azione>& r, const sito& s, const periodo_di_ritorno& p,
                       bool f) {
  const double cu = coefficienti_uso[static_cast<std::size_t>(*s.classe)];
  r.push_back(
      {voce_azione::vn, "VN [anni]", piu_breve(*s.vn), dato(f, "--vn") + ": vita nominale"});
  r.push_back({voce_azione::classe_uso, "classe d'uso", nome_di(*s.classe, nomi_classe_uso),
               dato(f, "--classe-uso") + ": CU = " + in_decimali(cu, 1) + " (Tab. 2.4.II)"});
  const std::string prodotto = "VN · CU = " + piu_breve(*s.vn) + " · " + in_decimali(cu, 1);
  r.push_back({voce_azione::vr, "VR [anni]", anni(p.vr),
               p.vn_per_cu < periodo_minimo
                   ? prodotto + " = " + anni(p.vn_per_cu) +
                         ", meno di 35: 35 (§2.4.3; Circolare 2019, C2.4.3)"
                   : prodotto + " (§2.4.3), non meno di 35 (Circolare 2019, C2.4.3)"});
  r.push_back({voce_azione::tr, "TR [anni]", in_decimali(p.tr, 0),
               "−VR / ln(1 − PVR) = −" + anni(p.vr) + " / ln(1 − " + d2(p.pvr) + "), PVR " +
                   in_decimali(100 * p.pvr, 0) + " % allo " + nome_di(s.stato, nomi_stato) +
                   " (Tab. 3.2.I): il periodo di ritorno di ag e F0"});
}

std::string come_ss(const sito& s, const azione_del_sito& a) {
  const espressione_ss& e = espressioni_ss[static_cast<std::size_t>(s.suolo)];
  if (e.coefficiente == 0)
    return "categoria " + nome_di(s.suolo, nomi_sottosuolo) + " (Tab. 3.2.IV)";
  const std::string formula = d2(e.costante) + " − " + d2(e.coefficiente) +
                              " · F0 · ag / g = " + d2(e.costante) + " − " + d2(e.coefficiente) +
                              " · " + piu_breve(s.f0) + " · " + piu_breve(s.ag);
  switch (a.limite) {
    case limite_ss::minimo:
      return formula + " = " + d4(a.ss_espressione) + ", sotto il minimo " + d2(e.minimo) +
             " (Tab. 3.2.IV)";
    case limite_ss::massimo:
      return formula + " = " + d4(a.ss_espressione) + ", oltre il massimo " + d2(e.massimo) +
             " (Tab. 3.2.IV)";
    case limite_ss::nessuno:
      break;
  }
  return formula + ", fra " + d2(e.minimo) + " e " + d2(e.massimo) + " (Tab. 3.2.IV)";
}

std::string come_st(const sito& s, bool f) {
  const std::string t = nome_di(s.topografia, nomi_topografia);
  const double cresta = st_in_cresta[static_cast<std::size_t>(s.topografia)];
  if (!s.st)
    return s.topografia == categoria_topografica::t1
               ? "categoria " + t + " (Tab. 3.2.V)"
               : "in cresta, categoria " + t + " (Tab. 3.2.V)";
  return dato(f, "--st") + ": sotto la cresta, da " + d2(cresta) + " in cresta (" + t +
         ", Tab. 3.2.V) a 1 al piede del pendio (§3.2.3.2.1)";
}

void righe_dei_coefficienti(std::vector<riga_azione>& r, const azione_del_sito& a, voce_azione kh,
                            voce_azione kv, const coefficienti_pseudostatici& c,
                            const std::string& beta, const std::string& pedice) {
  r.push_back(
      {kh, "kh" + pedice, d4(c.kh), beta + " · amax / g = " + d2(c.beta_m) + " · " + d4(a.amax)});
  r.push_back({kv, "kv" + pedice, d4(c.kv), "0.5 · kh" + pedice + ", nei due versi s = ±1"});
}

void righe_del_sito(std::vector<riga_azione>& r, const sito& s, const azione_del_sito& a, bool f) {
  const std::string stato = nome_di(s.stato, nomi_stato);
  r.push_back({voce_azione::stato, "stato limite", stato,
               s.stato == stato_limite::slv ? "salvaguardia della vita" : "danno"});
  if (a.periodo) righe_del_periodo(r, s, *a.periodo, f);
  r.push_back(
      {voce_azione::ag, "ag / g", piu_breve(s.ag),
       dato(f, "--ag") + ": accelerazione orizzontale massima su sito di riferimento rigido"});
  r.push_back(
      {voce_azione::f0, "F0", piu_breve(s.f0),
       dato(f, "--f0") + ": amplificazione spettrale massima su sito di riferimento rigido"});
  r.push_back({voce_azione::suolo, "sottosuolo", nome_di(s.suolo, nomi_sottosuolo),
               dato(f, "--suolo") + ": categoria di sottosuolo (Tab. 3.2.II)"});
  r.push_back({voce_azione::ss, "SS", d4(a.ss), come_ss(s, a)});
  r.push_back({voce_azione::topografia, "topografia", nome_di(s.topografia, nomi_topografia),
               dato(f, "--topografia") + ": categoria topografica (Tab. 3.2.III)"});
  r.push_back({voce_azione::st, "ST", d2(a.st), come_st(s, f)});
  r.push_back({voce_azione::amax, "amax / g", d4(a.amax),
               "SS · ST · ag / g = " + d4(a.ss) + " · " + d2(a.st) + " · " + piu_breve(s.ag)});
  r.push_back({voce_azione::beta_m, "βm", d2(a.muro.beta_m),
               stato + ", muro libero di traslare o di ruotare intorno al piede (§7.11.6.2.1)"});
  righe_dei_coefficienti(r, a, voce_azione::kh_sito, voce_azione::kv_sito, a.muro, "βm", "");
  if (!a.ribaltamento) return;
  r.push_back({voce_azione::beta_m_ribaltamento, "βm,rib", d2(a.ribaltamento->beta_m),
               "min(1.5 · βm, 1) = min(1.5 · " + d2(a.muro.beta_m) +
                   ", 1): il caso del ribaltamento (§7.11.6.2.1)"});
  righe_dei_coefficienti(r, a, voce_azione::kh_sito_ribaltamento, voce_azione::kv_sito_ribaltamento,
                         *a.ribaltamento, "βm,rib", ",rib");
}

riga_azione riga_psi2(const dati_sismici& d) {
  if (d.psi2_dato)
    return {voce_azione::psi2, "ψ2", piu_breve(d.psi2), dato(d.psi2_dal_file, "--psi2")};
  return {voce_azione::psi2, "ψ2", "1",
          "predefinito: sovraccarico preso per intero (permanente, o variabile con ψ2 = 1)"};
}

std::string tabella_azione(const std::vector<riga_azione>& righe) {
  std::vector<riga> t{{teste_azione.begin(), teste_azione.end()}};
  for (const riga_azione& r : righe) t.push_back({r.grandezza, r.valore, r.come});
  return tabella_allineata(t, {false, true, false});
}

const sisma_muro* muro_di(const caso_sismico& c) { return std::get_if<sisma_muro>(&c.esito); }

std::string tabella_angoli(const caso_sismico& piu, const caso_sismico& meno) {
  const sisma_muro* muri[] = {muro_di(piu), muro_di(meno)};
  const sisma_muro& calcolato = muri[0] != nullptr ? *muri[0] : *muri[1];
  std::vector<riga> righe{{teste_angoli.begin(), teste_angoli.end()}};
  for (std::size_t i = 0; i < calcolato.strati.size(); ++i) {
    riga r{std::to_string(i + 1), d2(calcolato.strati[i].phi_star)};
    for (const sisma_muro* m : muri) {
      r.push_back(m != nullptr ? d2(m->strati[i].theta) : std::string(senza_valore));
      r.push_back(m != nullptr ? d4(m->strati[i].k_ae) : std::string(senza_valore));
    }
    righe.push_back(std::move(r));
  }
  return tabella_allineata(righe);
}

// What S_E adds up: the layers of s = +1, then those of s = −1.
std::string tabella_pressioni(const caso_sismico& piu, const caso_sismico& meno) {
  std::vector<riga> righe{{teste_pressioni_sismiche.begin(), teste_pressioni_sismiche.end()}};
  const sisma_muro* muri[] = {muro_di(piu), muro_di(meno)};
  for (std::size_t v = 0; v < std::size(muri); ++v) {
    if (muri[v] == nullptr) continue;
    for (std::size_t i = 0; i < muri[v]->strati.size(); ++i) {
      const sisma_strato& s = muri[v]->strati[i];
      righe.push_back({std::string(segni_versi[v]), std::to_string(i + 1), d2(s.sigma_tetto),
                       d2(s.sigma_fondo), d2(s.parte.spinta)});
    }
  }
  return tabella_allineata(righe);
}

// Called with at least one direction figured. S and M are the static thrust
// of the same layers in both directions: a direction without equilibrium
// still shows them, from the other.
std::string tabella_spinte(const caso_sismico& piu, const caso_sismico& meno, bool fessure_piene) {
  std::vector<riga> righe{{"", std::string(versi[0]), std::string(versi[1])}};
  for (std::string_view r : righe_spinte_sismiche) righe.push_back({std::string(r)});
  if (fessure_piene)
    for (std::string_view r : righe_fessure_sismiche) righe.push_back({std::string(r)});
  const sisma_muro& calcolato = muro_di(piu) != nullptr ? *muro_di(piu) : *muro_di(meno);
  for (const caso_sismico* c : {&piu, &meno}) {
    const sisma_muro* m = muro_di(*c);
    if (m == nullptr) {
      righe[1].push_back(d2(calcolato.spinta_statica));
      righe[2].push_back(d2(calcolato.momento_statico));
      for (std::size_t k = 3; k < righe.size(); ++k)
        righe[k].emplace_back(k == 3 ? nessun_equilibrio : senza_valore);
      if (fessure_piene) righe[7].back() = d2(calcolato.fessure_statiche.totale.spinta);
      continue;
    }
    righe[1].push_back(d2(m->spinta_statica));
    righe[2].push_back(d2(m->momento_statico));
    righe[3].push_back(d2(m->spinta));
    righe[4].push_back(d2(m->incremento));
    righe[5].push_back(altezza_o_non_definita(m->altezza, m->spinta));
    righe[6].push_back(d2(m->momento));
    if (!fessure_piene) continue;
    righe[7].push_back(d2(m->fessure_statiche.totale.spinta));
    righe[8].push_back(d2(m->fessure.totale.spinta));
  }
  return tabella_allineata(righe);
}

std::string tabella_resistenze() {
  std::vector<riga> righe{{teste_resistenze.begin(), teste_resistenze.end()}};
  for (const verifica_servita& r : resistenze_slv)
    righe.push_back({std::string(nome_verifica_sismica(r.v)), d2(r.gamma_r.value())});
  return tabella_allineata(righe);
}

std::string segno(verso s) { return std::string(segni_versi[s == verso::piu ? 0 : 1]); }

std::string angoli_del_rifiuto(const sisma_rifiutato& r) {
  return "φ* " + d2(r.phi_star) + "° minore di θ " + d2(r.theta) + "°";
}

std::string caso(const dati_sismici& d, const std::optional<azione_del_sito>& azione,
                 const caso_sismico& piu, const caso_sismico& meno, bool fessure_piene) {
  std::string testo = "\n" + titolo_caso(d, azione, piu.di) + "\n";
  if (muro_di(piu) != nullptr || muro_di(meno) != nullptr)
    testo += tabella_angoli(piu, meno) + "\n" + tabella_pressioni(piu, meno) + "\n" +
             tabella_spinte(piu, meno, fessure_piene);
  return testo + esito_dei_versi(piu, meno);
}

void campi_del_sito(riga_csv_sezione& r, const sito& s, const azione_del_sito& a,
                    caso_sismico_di di) {
  const coefficienti_pseudostatici& c =
      di == caso_sismico_di::ribaltamento ? *a.ribaltamento : a.muro;
  using colonna = colonna_aggiunta;
  r[colonna::ag] = piu_breve(s.ag);
  r[colonna::F0] = piu_breve(s.f0);
  r[colonna::suolo] = nome_di(s.suolo, nomi_sottosuolo);
  r[colonna::topografia] = nome_di(s.topografia, nomi_topografia);
  r[colonna::stato] = nome_di(s.stato, nomi_stato);
  r[colonna::SS] = testo_della_figura(a.ss);
  r[colonna::ST] = s.st ? piu_breve(*s.st) : testo_della_figura(a.st);
  r[colonna::beta_m] = testo_della_figura(c.beta_m);
}

// The case's kh and kv: as given, each as typed, or the site's figures.
std::pair<std::string, std::string> coefficienti_csv(const dati_sismici& d, const caso_sismico& c) {
  if (const auto* p = del_progettista(d)) {
    const coefficienti_dati& k = c.di == caso_sismico_di::ribaltamento ? *p->ribaltamento : p->muro;
    return {piu_breve(k.kh), piu_breve(k.kv)};
  }
  return {testo_della_figura(c.k.kh), testo_della_figura(c.k.kv)};
}

}  // namespace

std::pair<std::string, std::string> coefficienti_stampati(
    const dati_sismici& d, const std::optional<azione_del_sito>& azione, caso_sismico_di di) {
  const bool rib = di == caso_sismico_di::ribaltamento;
  const voce_azione voci[] = {
      rib ? voce_azione::kh_ribaltamento : voce_azione::kh,
      rib ? voce_azione::kv_ribaltamento : voce_azione::kv,
      rib ? voce_azione::kh_sito_ribaltamento : voce_azione::kh_sito,
      rib ? voce_azione::kv_sito_ribaltamento : voce_azione::kv_sito,
  };
  std::string kh, kv;
  for (const riga_azione& r : righe_azione(d, azione)) {
    if (r.voce == voci[0] || r.voce == voci[2]) kh = r.valore;
    if (r.voce == voci[1] || r.voce == voci[3]) kv = r.valore;
  }
  return {kh, kv};
}

std::vector<riga_azione> righe_azione(const dati_sismici& d,
                                      const std::optional<azione_del_sito>& azione) {
  std::vector<riga_azione> r;
  if (const auto* p = del_progettista(d))
    righe_del_progettista(r, *p, d.dal_file);
  else
    righe_del_sito(r, std::get<sito>(d.origine), *azione, d.dal_file);
  r.push_back(riga_psi2(d));
  return r;
}

std::string origine_coefficienti(const dati_sismici& d) {
  if (allo_sld(d))
    return "Allo SLD la sezione dà la sola spinta: le verifiche del muro agli stati limite\n"
           "ultimi, il ribaltamento compreso, si fanno allo SLV (§7.11.1).\n";
  const auto* p = del_progettista(d);
  if (p == nullptr) return "";
  const std::string scelta =
      "Per un muro libero di traslare o di ruotare intorno al piede il §7.11.6.2.1\n"
      "(NTC 2018) vuole kh = βm · amax / g e kv = ± 0.5 · kh, con amax = SS · ST · ag\n"
      "l'accelerazione orizzontale massima attesa al sito e βm = 0.38 allo SLV, 0.47\n"
      "allo SLD; le opzioni --ag, --f0, --suolo e --topografia li ricavano dal sito.\n";
  if (p->ribaltamento)
    return scelta +
           "Il caso del ribaltamento ha i suoi coefficienti, dati con --kh-ribaltamento: βm\n"
           "aumentato del 50 %, non oltre 1 (§7.11.6.2.1).\n";
  return scelta +
         "Il caso del ribaltamento, con βm aumentato del 50 % e non oltre 1\n"
         "(§7.11.6.2.1), non è calcolato: lo si chiede con --kh-ribaltamento KH (e\n"
         "--kv-ribaltamento KV, se kv non è 0.5 · KH).\n";
}

std::string sovraccarico_ridotto(const dati_sismici& d, float q, float ridotto) {
  if (d.psi2 == 1) return "";
  return "Il sovraccarico vi è preso come ψ2 · q = " + piu_breve(d.psi2) + " · " + d2(q) + " = " +
         d2(ridotto) +
         " kPa: le spinte\n"
         "statiche S e i loro momenti M di questa sezione sono quelli degli strati\n"
         "ricalcolati con esso.\n";
}

bool solo_spinta(const dati_sismici& d) { return allo_sld(d); }

std::string fattori_sismici(const dati_sismici& d) {
  const std::string unitari =
      "Nella combinazione sismica E + G1 + G2 + ψ2 · Q i coefficienti parziali sulle\n"
      "azioni e sui parametri geotecnici sono pari a 1 (NTC 2018, §7.11.1): ogni\n"
      "valore è calcolato con i parametri caratteristici del terreno (M1).";
  if (solo_spinta(d)) return unitari + "\n";
  return unitari +
         " Le\n"
         "verifiche del muro allo SLV dividono le resistenze per i coefficienti parziali\n"
         "γR della Tab. 7.11.III, i valori che una verifica del muro userebbe:\n";
}

const std::string_view regola_sismica =
    "Per ciascun caso, M1 e il ribaltamento dove è calcolato, per ciascuno dei due\n"
    "versi dell'accelerazione verticale, s = +1 (si somma al peso) e s = −1 (lo\n"
    "riduce), e per ogni strato:\n"
    "- θ, l'angolo sulla verticale della risultante di peso e inerzia: sopra falda\n"
    "  tan θ = kh / (1 + s · kv); sotto falda\n"
    "  tan θ = γ / (γ − γw) · kh / (1 + s · kv), con γw = 10;\n"
    "- φ* = asin((1 − ka) / (1 + ka)), l'angolo di cui il ka dello strato\n"
    "  (π = 3.14) è il coefficiente, così che K_AE = ka per kh = 0;\n"
    "- il coefficiente di spinta attiva sismica\n"
    "  K_AE = cos²(φ* − θ) / (cos²θ · [1 + √(sin φ* · sin(φ* − θ) / cos θ)]²);\n"
    "- la pressione attiva sismica: sopra falda\n"
    "  σ_AE = K_AE · (1 + s · kv) · σv − 2c · √K_AE; sotto falda\n"
    "  σ_AE = K_AE · (1 + s · kv) · σ'v + u, senza coesione.\n"
    "Nelle tabelle θ e φ* sono in gradi con il valore esatto di π, non con 3.14.\n"
    "La spinta sismica di ogni strato è la parte positiva del suo diagramma di σ_AE,\n"
    "con la stessa regola della fessura della spinta statica; S_E è la loro somma.\n"
    "L'incremento è ΔS = S_E − S, con S e il suo momento M quelli della spinta\n"
    "statica degli stessi strati; il momento rispetto alla base è\n"
    "M_E = M + ΔS · H / 2, con H l'altezza del terreno sostenuto, e l'altezza della\n"
    "risultante sulla base M_E / S_E. Dove in uno strato φ* < θ non c'è equilibrio\n"
    "limite: quel verso di quel caso non ha spinta sismica, e gli altri sono\n"
    "calcolati. La spinta sismica di uno strato non drenato (φ = 0) non è trattata.\n"
    "\n"
    "Ipotesi:\n"
    "- Il muro è libero di traslare o di ruotare intorno al piede: l'equilibrio\n"
    "  limite di Mononobe e Okabe vale per un muro che può spostarsi (§7.11.6.2.1).\n"
    "  Un muro che non può spostarsi (di cantinato, contrastato in testa) ha una\n"
    "  spinta maggiore di quella attiva (C6.5.3.1.1) e non è trattato.\n"
    "- Sotto falda il terreno è impermeabile: l'acqua dei pori si muove con il\n"
    "  terreno (EN 1998-5, E.6); u resta idrostatica, senza termine idrodinamico.\n"
    "- Il muro è verticale e liscio (δ = 0).\n"
    "- Il piano campagna è orizzontale (β = 0).\n"
    "- Sopra falda la coesione è mantenuta nella forma 2c · √K_AE: un'estensione\n"
    "  oltre EN 1998-5, che tratta terreni privi di coesione.\n"
    "- L'incremento ΔS agisce a metà dell'altezza del terreno sostenuto H. Per un\n"
    "  muro libero di traslare o di ruotare intorno al piede il §7.11.6.2.1\n"
    "  consente di porlo nel punto della spinta statica, e negli altri casi lo vuole\n"
    "  a metà altezza: qui è preso a metà altezza, a favore di sicurezza dove la\n"
    "  spinta statica agisce più in basso, come per pressioni che crescono con la\n"
    "  profondità.\n";

std::string regola_sismica_di(const opzioni_di_calcolo& o) {
  std::string testo(regola_sismica);
  const auto sostituisci = [&testo](std::string_view da, std::string_view a) {
    testo.replace(testo.find(da), da.size(), a);
  };
  if (o.pi == pi_greco::esatto) {
    sostituisci("(π = 3.14) è il coefficiente", "(π esatto) è il coefficiente");
    sostituisci("Nelle tabelle θ e φ* sono in gradi con il valore esatto di π, non con 3.14.\n",
                "Nelle tabelle θ e φ* sono in gradi.\n");
  }
  if (o.fessure_piene)
    sostituisci(
        "L'incremento è ΔS = S_E − S, con S e il suo momento M quelli della spinta\n"
        "statica degli stessi strati; il momento rispetto alla base è\n"
        "M_E = M + ΔS · H / 2, con H l'altezza del terreno sostenuto, e l'altezza della\n"
        "risultante sulla base M_E / S_E. Dove in uno strato φ* < θ non c'è equilibrio\n"
        "limite: quel verso di quel caso non ha spinta sismica, e gli altri sono\n"
        "calcolati. La spinta sismica di uno strato non drenato (φ = 0) non è trattata.\n",
        "Le fessure sono piene d'acqua: S, la spinta statica degli stessi strati, con il\n"
        "suo momento M, comprende l'acqua W nelle zone di trazione delle pressioni\n"
        "statiche, e S_E l'acqua W_E nelle zone di trazione di σ_AE, per la stessa regola\n"
        "(γw · (z − z_t) dal tetto z_t di ogni zona, ½ · γw · d² a d/3 sopra il suo fondo).\n"
        "L'acqua non è un incremento sismico: l'incremento è quello del solo terreno,\n"
        "ΔS = (S_E − W_E) − (S − W), lo stesso che con le fessure asciutte, e il momento\n"
        "rispetto alla base è M_E = M − M_W + ΔS · H / 2 + M_W_E, con ogni acqua nel\n"
        "punto delle sue zone e H l'altezza del terreno sostenuto; l'altezza della\n"
        "risultante sulla base è M_E / S_E. Dove in uno strato φ* < θ non c'è\n"
        "equilibrio limite: quel verso di quel caso non ha spinta sismica, e gli altri\n"
        "sono calcolati. La spinta sismica di uno strato non drenato (φ = 0) non è\n"
        "trattata.\n");
  return testo;
}

std::string_view nome_verifica_sismica(verifica v) {
  switch (v) {
    case verifica::carico_limite:
      return "carico limite";
    case verifica::scorrimento:
      return "scorrimento";
    case verifica::ribaltamento:
      return "ribaltamento";
    case verifica::resistenza_a_valle:
      return "resistenza del terreno a valle";
    case verifica::strutturale:
    case verifica::stabilita_globale:
      break;  // not checks of Tab. 7.11.III
  }
  return "";
}

std::string_view nome_caso(caso_sismico_di di) {
  return di == caso_sismico_di::ribaltamento ? "ribaltamento" : "M1";
}

std::string titolo_caso(const dati_sismici& d, const std::optional<azione_del_sito>& azione,
                        caso_sismico_di di) {
  const auto [kh, kv] = coefficienti_stampati(d, azione, di);
  const std::string verifiche = di == caso_sismico_di::ribaltamento
                                    ? "Caso ribaltamento: verifica a ribaltamento"
                                    : "Caso M1: verifiche a scorrimento, di capacità portante e "
                                      "strutturali";
  return verifiche + "\nkh = " + kh + ", kv = ± " + kv + "\n";
}

std::string esito_dei_versi(const caso_sismico& piu, const caso_sismico& meno) {
  const sisma_muro* a = muro_di(piu);
  const sisma_muro* b = muro_di(meno);
  if (a != nullptr && b != nullptr) {
    if (d2(a->spinta) == d2(b->spinta)) return "I due versi danno la stessa S_E.\n";
    return std::string("Governa il verso s = ") + (a->spinta > b->spinta ? "+1" : "−1") +
           " (S_E maggiore).\n";
  }
  std::string testo;
  for (const caso_sismico* c : {&piu, &meno})
    if (const auto* r = std::get_if<sisma_rifiutato>(&c->esito))
      testo += "s = " + segno(c->s) + ": nessun equilibrio nello strato " +
               std::to_string(r->strato) + ", " + angoli_del_rifiuto(*r) + ".\n";
  if (a == nullptr && b == nullptr)
    return testo +
           "In nessuno dei due versi il terreno è in equilibrio: il caso non ha spinta\n"
           "sismica.\n";
  return testo +
         "La spinta sismica è data nel solo verso s = " + segno(a != nullptr ? piu.s : meno.s) +
         ".\n";
}

std::string non_calcolata(const sisma_rifiutato& r) {
  return "La spinta sismica non è calcolata: lo strato " + std::to_string(r.strato) +
         " ha angolo di attrito 0, è preso\n"
         "come non drenato, e per φ = 0 la regola di Mononobe e Okabe non dà K_AE.\n";
}

std::string sezione_spinta_sismica(const stratigrafia& caratteristici, const dati_sismici& dati,
                                   const figure_sismiche& figure, const opzioni_di_calcolo& o) {
  const esito_sismico& esito = figure.esito;
  const char* apertura = del_progettista(dati) != nullptr
                             ? "Coefficienti sismici dati dal progettista:\n"
                             : "Azione sismica dal sito (NTC 2018, §3.2.3 e §7.11.6.2.1):\n";
  std::string testo = titolo_sezione(titolo_spinta_sismica) + apertura + "\n" +
                      tabella_azione(righe_azione(dati, figure.coefficienti.azione));
  if (const std::string origine = origine_coefficienti(dati); !origine.empty())
    testo += "\n" + origine;
  if (const auto* r = std::get_if<sisma_rifiutato>(&esito)) return testo + "\n" + non_calcolata(*r);
  const auto& sisma = std::get<sisma_di_combinazione>(esito);
  if (const std::string ridotto =
          sovraccarico_ridotto(dati, caratteristici.sovraccarico, sisma.strati.sovraccarico);
      !ridotto.empty())
    testo += "\n" + ridotto;
  testo += "\n" + fattori_sismici(dati);
  if (!solo_spinta(dati)) testo += "\n" + tabella_resistenze();
  testo += "\n" + regola_sismica_di(o);
  for (std::size_t k = 0; k + 1 < sisma.casi.size(); k += 2)
    testo +=
        caso(dati, figure.coefficienti.azione, sisma.casi[k], sisma.casi[k + 1], o.fessure_piene);
  return testo;
}

std::vector<riga_csv_sezione> righe_csv_spinta_sismica(const dati_sismici& dati,
                                                       const figure_sismiche& figure) {
  std::vector<riga_csv_sezione> righe;
  const auto* sisma = std::get_if<sisma_di_combinazione>(&figure.esito);
  if (sisma == nullptr) return righe;
  const std::optional<azione_del_sito>& azione = figure.coefficienti.azione;
  for (const caso_sismico& c : sisma->casi) {
    riga_csv_sezione r{
        "sisma", std::string(nome_caso(c.di)) + (c.s == verso::piu ? "+" : "-"), "", "", "", {}};
    const auto [kh, kv] = coefficienti_csv(dati, c);
    r[colonna_aggiunta::kh] = kh;
    r[colonna_aggiunta::kv] = kv;
    r[colonna_aggiunta::psi2] = piu_breve(dati.psi2);
    if (azione) campi_del_sito(r, std::get<sito>(dati.origine), *azione, c.di);
    if (const sisma_muro* m = muro_di(c)) {
      r[colonna_aggiunta::delta_S] = testo_della_figura(m->incremento);
      r.spinta = testo_della_figura(m->spinta);
      r.momento = testo_della_figura(m->momento);
      if (m->altezza) r.altezza = testo_della_figura(*m->altezza);
    }
    righe.push_back(std::move(r));
  }
  return righe;
}

std::vector<std::string> avvisi_spinta_sismica(const esito_sismico& esito) {
  if (const auto* r = std::get_if<sisma_rifiutato>(&esito))
    return {"strato " + std::to_string(r->strato) +
            ": angolo di attrito 0: la spinta sismica di uno strato non drenato non è calcolata"};
  const auto& casi = std::get<sisma_di_combinazione>(esito).casi;
  const bool nessuno = std::none_of(casi.begin(), casi.end(),
                                    [](const caso_sismico& c) { return muro_di(c) != nullptr; });
  const std::string coda = nessuno
                               ? "il terreno non è in equilibrio, e in nessun altro caso: la "
                                 "relazione non dà spinta sismica"
                               : "il terreno non è in equilibrio, la relazione dà gli altri casi";
  std::vector<std::string> avvisi;
  for (const caso_sismico& c : casi)
    if (const auto* r = std::get_if<sisma_rifiutato>(&c.esito))
      avvisi.push_back("strato " + std::to_string(r->strato) + ": " + angoli_del_rifiuto(*r) +
                       " (" + std::string(nome_caso(c.di)) + ", s = " + segno(c.s) + "): " + coda);
  return avvisi;
}
