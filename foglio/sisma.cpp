#include "foglio/sisma.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foglio/compositore.h"
#include "foglio/rankine.h"
#include "numeri/piu_breve.h"
#include "relazione/diciture.h"
#include "relazione/spinta_sismica.h"

namespace {

// The cells of the table of the seismic action that its formulas refer to,
// by quantity.
using celle_azione = std::map<voce_azione, std::string>;

// The value of one row of the table of the seismic action, a formula over
// the cells of the rows above it where the report derives it.
void valore_azione(compositore& c, int riga, voce_azione voce, const dati_sismici& d,
                   const std::optional<azione_del_sito>& del_sito, const celle_azione& x) {
  const auto numero = [&](double v, aspetto a) { c.numero(riga, 1, v, a); };
  const auto dato = [&](double v, aspetto a) { c.dato(riga, 1, v, a); };
  const auto formula = [&](const std::string& f, double v, aspetto a) {
    c.formula(riga, 1, "=" + f, v, a);
  };
  if (voce == voce_azione::psi2) return dato(d.psi2, aspetto::generale);
  if (const auto* p = std::get_if<coefficienti_del_progettista>(&d.origine)) {
    const bool ribaltamento =
        voce == voce_azione::kh_ribaltamento || voce == voce_azione::kv_ribaltamento;
    const coefficienti_dati& k = ribaltamento ? *p->ribaltamento : p->muro;
    if (voce == voce_azione::kh || voce == voce_azione::kh_ribaltamento)
      return dato(k.kh, aspetto::generale);
    if (k.kv_dato) return dato(k.kv, aspetto::generale);
    const std::string& h =
        x.at(voce == voce_azione::kv ? voce_azione::kh : voce_azione::kh_ribaltamento);
    return formula(piu_breve(rapporto_kv_kh) + "*" + h, k.kv, aspetto::generale);
  }
  const sito& s = std::get<sito>(d.origine);
  const azione_del_sito& a = *del_sito;
  const espressione_ss& e = espressioni_ss[static_cast<std::size_t>(s.suolo)];
  switch (voce) {
    case voce_azione::vn:
      return dato(*s.vn, aspetto::generale);
    case voce_azione::vr:
      return formula("MAX(" + x.at(voce_azione::vn) + "*" +
                         piu_breve(coefficienti_uso[static_cast<std::size_t>(*s.classe)]) + "," +
                         piu_breve(periodo_minimo) + ")",
                     a.periodo->vr, aspetto::generale);
    case voce_azione::tr:
      return formula("-" + x.at(voce_azione::vr) + "/LN(1-" + piu_breve(a.periodo->pvr) + ")",
                     a.periodo->tr, aspetto::intero);
    case voce_azione::ag:
      return dato(s.ag, aspetto::generale);
    case voce_azione::f0:
      return dato(s.f0, aspetto::generale);
    case voce_azione::ss:
      return formula("MIN(MAX(" + piu_breve(e.costante) + "-" + piu_breve(e.coefficiente) + "*" +
                         x.at(voce_azione::f0) + "*" + x.at(voce_azione::ag) + "," +
                         piu_breve(e.minimo) + ")," + piu_breve(e.massimo) + ")",
                     a.ss, aspetto::coefficiente);
    case voce_azione::st:
      if (s.st) return dato(*s.st, aspetto::pressione);
      return numero(a.st, aspetto::pressione);
    case voce_azione::amax:
      return formula(
          x.at(voce_azione::ss) + "*" + x.at(voce_azione::st) + "*" + x.at(voce_azione::ag), a.amax,
          aspetto::coefficiente);
    case voce_azione::beta_m:
      return numero(a.muro.beta_m, aspetto::pressione);
    case voce_azione::kh_sito:
      return formula(x.at(voce_azione::beta_m) + "*" + x.at(voce_azione::amax), a.muro.kh,
                     aspetto::coefficiente);
    case voce_azione::kv_sito:
      return formula(piu_breve(rapporto_kv_kh) + "*" + x.at(voce_azione::kh_sito), a.muro.kv,
                     aspetto::coefficiente);
    case voce_azione::beta_m_ribaltamento:
      return formula("MIN(" + piu_breve(aumento_beta_m_ribaltamento) + "*" +
                         x.at(voce_azione::beta_m) + "," + piu_breve(massimo_beta_m) + ")",
                     a.ribaltamento->beta_m, aspetto::pressione);
    case voce_azione::kh_sito_ribaltamento:
      return formula(x.at(voce_azione::beta_m_ribaltamento) + "*" + x.at(voce_azione::amax),
                     a.ribaltamento->kh, aspetto::coefficiente);
    case voce_azione::kv_sito_ribaltamento:
      return formula(piu_breve(rapporto_kv_kh) + "*" + x.at(voce_azione::kh_sito_ribaltamento),
                     a.ribaltamento->kv, aspetto::coefficiente);
    default:
      break;
  }
}

// The table of the seismic action from riga, its text cells as the report's
// and its values by valore_azione; the row after it.
int azione(compositore& c, int riga, const dati_sismici& d,
           const std::optional<azione_del_sito>& del_sito, celle_azione& x) {
  for (std::size_t k = 0; k < teste_azione.size(); ++k)
    c.testo(riga, static_cast<int>(k), teste_azione[k], aspetto::intestazione);
  for (const riga_azione& r : righe_azione(d, del_sito)) {
    ++riga;
    c.testo(riga, 0, r.grandezza, aspetto::intestazione);
    if (r.voce == voce_azione::stato || r.voce == voce_azione::classe_uso ||
        r.voce == voce_azione::suolo || r.voce == voce_azione::topografia)
      c.testo(riga, 1, r.valore);
    else
      valore_azione(c, riga, r.voce, d, del_sito, x);
    c.testo(riga, 2, r.come, aspetto::nota);
    x[r.voce] = nome_cella(riga, 1);
  }
  return riga + 1;
}

// psi2 q and H, a label and its value in each row, formulas over psi2 and
// "Strati"; the cells every table of the cases reads.
celle_comuni carichi(compositore& c, int riga, float sovraccarico_ridotto, double altezza_muro,
                     const celle_azione& x, const dove_strati& strati) {
  c.testo(riga, 0, con_unita("ψ2 · q", "kPa"), aspetto::intestazione);
  c.formula(riga, 1, "=" + x.at(voce_azione::psi2) + "*" + strati.comuni.sovraccarico,
            sovraccarico_ridotto, aspetto::pressione);
  c.testo(riga + 1, 0, con_unita(std::string(voce_altezza_terreno) + " H", "m"),
          aspetto::intestazione);
  c.formula(riga + 1, 1, "=" + strati.comuni.altezza_muro, altezza_muro, aspetto::profondita);
  return {nome_cella(riga, 1, true), strati.comuni.pi, nome_cella(riga + 1, 1, true)};
}

// The layers of the seismic combination, under psi2 q: the live table of
// "Strati" with its inputs; where its layers and totals are.
struct tabella_sismica {
  int prima_riga = 0;
  totali_tabella totali;

  std::string cella(std::size_t strato, chiave_colonna k,
                    std::optional<faccia> f = std::nullopt) const {
    return nome_cella(prima_riga + static_cast<int>(strato), colonna_tabella(k, f));
  }
};

constexpr std::string_view titolo_strati_sismici = "Strati sotto ψ2 · q (combinazione sismica)";

tabella_sismica strati_sismici(compositore& c, int riga, const celle_comuni& comuni,
                               const stratigrafia& s, const parti_spinta& p,
                               const dove_strati& strati) {
  c.testo(riga, 0, titolo_strati_sismici, aspetto::titolo);
  std::vector<ingressi_strato> ingressi;
  for (std::size_t i = 0; i < s.strati.size(); ++i) {
    const terreno& t = s.strati[i];
    const auto da = [&](chiave_colonna k) { return "=" + strati.cella(i, k); };
    ingressi.push_back({{t.potenza, da(chiave_colonna::spessore)},
                        {t.gamma, da(chiave_colonna::gamma)},
                        {t.coesione, da(chiave_colonna::c)},
                        {t.attrito, da(chiave_colonna::phi)},
                        {static_cast<double>(t.sotto_falda), da(chiave_colonna::sotto_falda)}});
  }
  const totali_tabella t = tabella_viva(c, "Sisma", riga + 1, comuni, ingressi, s, p);
  return {riga + 2, t};
}

// The rows the table of strati_sismici takes, from its title to the
// resultant's height, and one after.
int righe_strati_sismici(const stratigrafia& s) {
  return 1 + 1 + static_cast<int>(s.strati.size()) + 2 + 1;
}

// The factors of Tab. 7.11.III from riga; the row after it.
int resistenze(compositore& c, int riga) {
  c.testo(riga, 0, teste_resistenze[0], aspetto::intestazione);
  c.testo(riga, 1, teste_resistenze[1], aspetto::intestazione);
  for (const verifica_servita& r : resistenze_slv) {
    ++riga;
    c.testo(riga, 0, nome_verifica_sismica(r.v));
    c.numero(riga, 1, r.gamma_r.value(), aspetto::pressione);
  }
  return riga + 1;
}

const sisma_muro* muro_di(const caso_sismico& c) { return std::get_if<sisma_muro>(&c.esito); }

// The cells of a case's kh and kv.
struct celle_k {
  std::string kh, kv;
};

celle_k coefficienti_del_caso(const celle_azione& x, caso_sismico_di di) {
  const bool muro = di == caso_sismico_di::muro;
  const voce_azione dati[] = {muro ? voce_azione::kh : voce_azione::kh_ribaltamento,
                              muro ? voce_azione::kv : voce_azione::kv_ribaltamento};
  const voce_azione sito[] = {muro ? voce_azione::kh_sito : voce_azione::kh_sito_ribaltamento,
                              muro ? voce_azione::kv_sito : voce_azione::kv_sito_ribaltamento};
  const auto& v = x.contains(dati[0]) ? dati : sito;
  return {x.at(v[0]), x.at(v[1])};
}

// 1 + s kv for direction k (0: s = +1, 1: s = -1).
std::string verticale(const celle_k& k, int verso_k) {
  return std::string("(1") + (verso_k == 0 ? "+" : "-") + k.kv + ")";
}

// Where a case's table of angles keeps phi*, and theta and K_AE of each
// direction, of layer i.
struct celle_angoli {
  int prima_riga = 0;
  std::string phi_star(std::size_t i) const { return nome_cella(riga(i), 1); }
  std::string theta(std::size_t i, int v) const { return nome_cella(riga(i), 2 + 2 * v); }
  std::string k_ae(std::size_t i, int v) const { return nome_cella(riga(i), 3 + 2 * v); }
  int riga(std::size_t i) const { return prima_riga + static_cast<int>(i); }
};

// phi* = asin((1 - ka) / (1 + ka)); theta = atan(kh / (1 + s kv)), with
// gamma / (gamma - gamma_w) under the water table; K_AE of Mononobe and
// Okabe over them, in degrees as the report shows them.
std::string formula_phi_star(const std::string& ka) {
  return "=ASIN((1-" + ka + ")/(1+" + ka + "))*180/PI()";
}

std::string formula_theta(const tabella_sismica& t, std::size_t i, const celle_k& k, int v) {
  const std::string g = t.cella(i, chiave_colonna::gamma);
  return "=ATAN(IF(" + t.cella(i, chiave_colonna::sotto_falda) + "<>0," + g + "/(" + g + "-" +
         piu_breve(gamma_acqua) + "),1)*" + k.kh + "/" + verticale(k, v) + ")*180/PI()";
}

std::string formula_k_ae(const std::string& phi_star, const std::string& theta) {
  const std::string p = "(" + phi_star + "*PI()/180)", t = "(" + theta + "*PI()/180)";
  return "=COS(" + p + "-" + t + ")^2/(COS(" + t + ")^2*(1+SQRT(SIN(" + p + ")*SIN(" + p + "-" + t +
         ")/COS(" + t + ")))^2)";
}

// A case's table of the angles per layer; the row after it.
int angoli(compositore& c, int riga, const caso_sismico& piu, const caso_sismico& meno,
           const tabella_sismica& t, const celle_k& k, celle_angoli& dove) {
  for (std::size_t j = 0; j < teste_angoli.size(); ++j)
    c.testo(riga, static_cast<int>(j), teste_angoli[j], aspetto::intestazione);
  const sisma_muro* muri[] = {muro_di(piu), muro_di(meno)};
  const sisma_muro& calcolato = muri[0] != nullptr ? *muri[0] : *muri[1];
  dove.prima_riga = riga + 1;
  for (std::size_t i = 0; i < calcolato.strati.size(); ++i) {
    const int r = dove.riga(i);
    c.numero(r, 0, static_cast<double>(i + 1), aspetto::intero);
    c.formula(r, 1, formula_phi_star(t.cella(i, chiave_colonna::ka)), calcolato.strati[i].phi_star,
              aspetto::pressione);
    for (int v = 0; v < 2; ++v) {
      if (muri[v] == nullptr) {
        c.testo(r, 2 + 2 * v, senza_valore);
        c.testo(r, 3 + 2 * v, senza_valore);
        continue;
      }
      c.formula(r, 2 + 2 * v, formula_theta(t, i, k, v), muri[v]->strati[i].theta,
                aspetto::pressione);
      c.formula(r, 3 + 2 * v, formula_k_ae(dove.phi_star(i), dove.theta(i, v)),
                muri[v]->strati[i].k_ae, aspetto::coefficiente);
    }
  }
  return riga + 1 + static_cast<int>(calcolato.strati.size());
}

// sigma_AE at a face: the static pressure plus what K_AE (1 + s kv) in
// place of ka adds on the effective stress, less what it adds to the
// cohesion's term above the water table.
std::string formula_sigma_ae(const tabella_sismica& t, std::size_t i, const std::string& k_ae,
                             const std::string& vert, faccia f) {
  const std::string ka = t.cella(i, chiave_colonna::ka);
  return "=" + t.cella(i, chiave_colonna::sigma_a, f) + "+(" + k_ae + "*" + vert + "-" + ka + ")*" +
         t.cella(i, chiave_colonna::sigma_v_eff, f) + "-IF(" +
         t.cella(i, chiave_colonna::sotto_falda) + "<>0,0,2*" + t.cella(i, chiave_colonna::c) +
         "*(SQRT(" + k_ae + ")-SQRT(" + ka + ")))";
}

// A case's table of the seismic pressures and thrusts, a row per direction
// and layer; the cells of each direction's thrusts (empty for a direction
// without equilibrium) and the row after the table.
struct pressioni_del_caso {
  std::string spinte[2];
  int dopo = 0;
};

pressioni_del_caso pressioni(compositore& c, int riga, const caso_sismico* casi[2],
                             const tabella_sismica& t, const celle_k& k,
                             const celle_angoli& angoli) {
  for (std::size_t j = 0; j < teste_pressioni_sismiche.size(); ++j)
    c.testo(riga, static_cast<int>(j), teste_pressioni_sismiche[j], aspetto::intestazione);
  pressioni_del_caso p;
  int r = riga + 1;
  for (int v = 0; v < 2; ++v) {
    const sisma_muro* m = muro_di(*casi[v]);
    if (m == nullptr) continue;
    const int prima = r;
    for (std::size_t i = 0; i < m->strati.size(); ++i, ++r) {
      const std::string vert = verticale(k, v);
      c.testo(r, 0, versi[static_cast<std::size_t>(v)]);
      c.numero(r, 1, static_cast<double>(i + 1), aspetto::intero);
      c.formula(r, 2, formula_sigma_ae(t, i, angoli.k_ae(i, v), vert, faccia::tetto),
                m->strati[i].sigma_tetto, aspetto::pressione);
      c.formula(r, 3, formula_sigma_ae(t, i, angoli.k_ae(i, v), vert, faccia::fondo),
                m->strati[i].sigma_fondo, aspetto::pressione);
      c.formula(r, 4,
                "=" + spinta_con_fessura(nome_cella(r, 2), nome_cella(r, 3),
                                         t.cella(i, chiave_colonna::spessore)),
                m->strati[i].parte.spinta, aspetto::pressione);
    }
    p.spinte[v] = "SUM(" + nome_cella(prima, 4) + ":" + nome_cella(r - 1, 4) + ")";
  }
  p.dopo = r;
  return p;
}

// The rows of a case's table of thrusts, in the order of righe_spinte_sismiche
// and then of righe_fessure_sismiche.
enum riga_spinte {
  statica,
  momento_statico,
  sismica,
  incremento,
  altezza,
  momento,
  fessure_statiche,
  fessure_sismiche
};

// With the cracks full, S and M hold the water in the static cracks, S_E
// that in the seismic ones (W and W_E, given as numbers in their rows):
// Delta S is that of the soil alone, (S_E - W_E) - (S - W), and M_E = M -
// M_W + Delta S H / 2 + M_W_E, each water at its own zones.
void spinte_con_fessure(compositore& c, int riga, int k, const sisma_muro& m,
                        const std::string& altezza_muro) {
  const auto in = [&](riga_spinte r) { return riga + 1 + r; };
  const auto x = [&](riga_spinte r) { return nome_cella(in(r), k); };
  c.numero(in(fessure_statiche), k, m.fessure_statiche.totale.spinta, aspetto::pressione);
  c.numero(in(fessure_sismiche), k, m.fessure.totale.spinta, aspetto::pressione);
  c.formula(in(incremento), k,
            "=(" + x(sismica) + "-" + x(fessure_sismiche) + ")-(" + x(statica) + "-" +
                x(fessure_statiche) + ")",
            m.incremento, aspetto::pressione);
  c.formula(in(altezza), k, formula_altezza(x(sismica), x(momento)), m.altezza.value_or(0),
            aspetto::altezza_risultante);
  c.formula(in(momento), k,
            "=" + x(momento_statico) + "-" + testo_della_figura(m.fessure_statiche.totale.momento) +
                "+" + x(incremento) + "*" + altezza_muro + "/2+" +
                testo_della_figura(m.fessure.totale.momento),
            m.momento, aspetto::pressione);
}

// One direction's column k of that table, headed in row riga; H in
// altezza_muro; S and M the static totals of t, S_E the sum spinta.
void colonna_spinte(compositore& c, int riga, int k, const caso_sismico& caso,
                    const std::string& altezza_muro, const tabella_sismica& t,
                    const std::string& spinta, bool fessure_piene) {
  const auto in = [&](riga_spinte r) { return riga + 1 + r; };
  const auto x = [&](riga_spinte r) { return nome_cella(in(r), k); };
  c.testo(riga, k, versi[static_cast<std::size_t>(k - 1)], aspetto::intestazione);
  const sisma_muro* m = muro_di(caso);
  if (m == nullptr) {
    for (const riga_spinte r : {statica, momento_statico, sismica, incremento, altezza, momento})
      c.testo(in(r), k, r == sismica ? nessun_equilibrio : senza_valore);
    if (fessure_piene)
      for (const riga_spinte r : {fessure_statiche, fessure_sismiche})
        c.testo(in(r), k, senza_valore);
    return;
  }
  c.formula(in(statica), k, "=" + t.totali.spinta, m->spinta_statica, aspetto::pressione);
  c.formula(in(momento_statico), k, "=" + t.totali.momento, m->momento_statico, aspetto::pressione);
  if (fessure_piene) {
    c.formula(in(sismica), k, "=" + spinta + "+" + x(fessure_sismiche), m->spinta,
              aspetto::pressione);
    spinte_con_fessure(c, riga, k, *m, altezza_muro);
    return;
  }
  c.formula(in(sismica), k, "=" + spinta, m->spinta, aspetto::pressione);
  c.formula(in(incremento), k, "=" + x(sismica) + "-" + x(statica), m->incremento,
            aspetto::pressione);
  c.formula(in(altezza), k, formula_altezza(x(sismica), x(momento)), m->altezza.value_or(0),
            aspetto::altezza_risultante);
  c.formula(in(momento), k,
            "=" + x(momento_statico) + "+" + x(incremento) + "*" + altezza_muro + "/2", m->momento,
            aspetto::pressione);
}

// A case, both directions, from riga; the row after it.
int caso(compositore& c, int riga, const dati_sismici& d,
         const std::optional<azione_del_sito>& azione, const caso_sismico& piu,
         const caso_sismico& meno, const std::string& altezza_muro, const tabella_sismica& t,
         const celle_azione& x, bool fessure_piene) {
  int r = c.note(riga, titolo_caso(d, azione, piu.di), aspetto::titolo) + 1;
  if (muro_di(piu) != nullptr || muro_di(meno) != nullptr) {
    const celle_k k = coefficienti_del_caso(x, piu.di);
    celle_angoli dove;
    r = angoli(c, r, piu, meno, t, k, dove) + 1;
    const caso_sismico* casi[2] = {&piu, &meno};
    const pressioni_del_caso p = pressioni(c, r, casi, t, k, dove);
    r = p.dopo + 1;
    std::vector<std::string_view> righe(righe_spinte_sismiche.begin(), righe_spinte_sismiche.end());
    if (fessure_piene)
      righe.insert(righe.end(), righe_fessure_sismiche.begin(), righe_fessure_sismiche.end());
    for (std::size_t j = 0; j < righe.size(); ++j)
      c.testo(r + 1 + static_cast<int>(j), 0, righe[j], aspetto::intestazione);
    colonna_spinte(c, r, 1, piu, altezza_muro, t, p.spinte[0], fessure_piene);
    colonna_spinte(c, r, 2, meno, altezza_muro, t, p.spinte[1], fessure_piene);
    r += 1 + static_cast<int>(righe.size());
  }
  return c.note(r, esito_dei_versi(piu, meno));
}

}  // namespace

foglio foglio_sisma(const dati_sismici& dati, const figure_sismiche& figure, float sovraccarico,
                    double altezza_muro, const dove_strati& strati,
                    const std::optional<parti_spinta>& parti, const opzioni_di_calcolo& o) {
  foglio f{"Sisma", {}, 0, 1, {}, {}};
  compositore c{f};
  c.testo(0, 0, titolo_spinta_sismica, aspetto::titolo);
  celle_azione x;
  int r = azione(c, 2, dati, figure.coefficienti.azione, x) + 1;
  if (const std::string origine = origine_coefficienti(dati); !origine.empty())
    r = c.note(r, origine) + 1;
  if (const auto* rifiuto = std::get_if<sisma_rifiutato>(&figure.esito)) {
    c.note(r, non_calcolata(*rifiuto));
    return finito(std::move(f));
  }
  const auto& sisma = std::get<sisma_di_combinazione>(figure.esito);
  const celle_comuni comuni = carichi(c, r, sisma.strati.sovraccarico, altezza_muro, x, strati);
  r += 3;
  if (const std::string ridotto =
          sovraccarico_ridotto(dati, sovraccarico, sisma.strati.sovraccarico);
      !ridotto.empty())
    r = c.note(r, ridotto) + 1;
  r = c.note(r, fattori_sismici(dati)) + 1;
  if (!solo_spinta(dati)) r = resistenze(c, r) + 1;
  r = c.note(r, regola_sismica_di(o)) + 1;
  if (o.fessure_piene) r = c.note(r, legenda_fessure_come_valore) + 1;
  const tabella_sismica t = strati_sismici(c, r, comuni, sisma.strati, parti.value(), strati);
  r += righe_strati_sismici(sisma.strati);
  for (std::size_t k = 0; k + 1 < sisma.casi.size(); k += 2)
    r = caso(c, r, dati, figure.coefficienti.azione, sisma.casi[k], sisma.casi[k + 1],
             comuni.altezza_muro, t, x, o.fessure_piene) +
        1;
  return finito(std::move(f));
}
