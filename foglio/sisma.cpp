#include "foglio/sisma.h"

#include <map>
#include <string_view>

#include "foglio/compositore.h"
#include "numeri/piu_breve.h"
#include "relazione/diciture.h"
#include "relazione/spinta_sismica.h"

namespace {

// A given value as its shortest text reads: 0.18 rather than the float's
// 0.18000000715255737.
double come_dato(float x) { return std::stod(piu_breve(x)); }

// The cells of the table of the seismic action that its formulas refer to,
// by quantity.
using celle_azione = std::map<voce_azione, std::string>;

// The value of one row of the table of the seismic action, a formula over
// the cells of the rows above it where the report derives it.
void valore_azione(compositore& c, int riga, voce_azione voce, const dati_sismici& d,
                   const std::optional<azione_del_sito>& del_sito, const celle_azione& x) {
  const auto numero = [&](double v, aspetto a) { c.numero(riga, 1, v, a); };
  const auto formula = [&](const std::string& f, double v, aspetto a) {
    c.formula(riga, 1, "=" + f, v, a);
  };
  if (voce == voce_azione::psi2) return numero(come_dato(d.psi2), aspetto::generale);
  if (const auto* p = std::get_if<coefficienti_del_progettista>(&d.origine)) {
    const bool ribaltamento =
        voce == voce_azione::kh_ribaltamento || voce == voce_azione::kv_ribaltamento;
    const coefficienti_dati& k = ribaltamento ? *p->ribaltamento : p->muro;
    if (voce == voce_azione::kh || voce == voce_azione::kh_ribaltamento)
      return numero(come_dato(k.kh), aspetto::generale);
    if (k.kv_dato) return numero(come_dato(k.kv), aspetto::generale);
    const std::string& h =
        x.at(voce == voce_azione::kv ? voce_azione::kh : voce_azione::kh_ribaltamento);
    return formula(piu_breve(rapporto_kv_kh) + "*" + h, double{k.kv}, aspetto::generale);
  }
  const sito& s = std::get<sito>(d.origine);
  const azione_del_sito& a = *del_sito;
  const espressione_ss& e = espressioni_ss[static_cast<std::size_t>(s.suolo)];
  switch (voce) {
    case voce_azione::vn:
      return numero(come_dato(*s.vn), aspetto::generale);
    case voce_azione::vr:
      return formula("MAX(" + x.at(voce_azione::vn) + "*" +
                         piu_breve(coefficienti_uso[static_cast<std::size_t>(*s.classe)]) + "," +
                         piu_breve(periodo_minimo) + ")",
                     a.periodo->vr, aspetto::generale);
    case voce_azione::tr:
      return formula("-" + x.at(voce_azione::vr) + "/LN(1-" + piu_breve(a.periodo->pvr) + ")",
                     a.periodo->tr, aspetto::intero);
    case voce_azione::ag:
      return numero(come_dato(s.ag), aspetto::generale);
    case voce_azione::f0:
      return numero(come_dato(s.f0), aspetto::generale);
    case voce_azione::ss:
      return formula("MIN(MAX(" + piu_breve(e.costante) + "-" + piu_breve(e.coefficiente) + "*" +
                         x.at(voce_azione::f0) + "*" + x.at(voce_azione::ag) + "," +
                         piu_breve(e.minimo) + ")," + piu_breve(e.massimo) + ")",
                     a.ss, aspetto::coefficiente);
    case voce_azione::st:
      return numero(s.st ? come_dato(*s.st) : a.st, aspetto::pressione);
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
           const std::optional<azione_del_sito>& del_sito) {
  for (std::size_t k = 0; k < teste_azione.size(); ++k)
    c.testo(riga, static_cast<int>(k), teste_azione[k], aspetto::intestazione);
  celle_azione x;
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

// psi2 q and H, a label and its value in each row; the cell of H.
std::string carichi(compositore& c, int riga, float sovraccarico_ridotto, double altezza_muro,
                    const std::string& cella_altezza_muro) {
  c.testo(riga, 0, con_unita("ψ2 · q", "kPa"), aspetto::intestazione);
  c.numero(riga, 1, sovraccarico_ridotto, aspetto::pressione);
  c.testo(riga + 1, 0, con_unita(std::string(voce_altezza_terreno) + " H", "m"),
          aspetto::intestazione);
  c.formula(riga + 1, 1, "=" + cella_altezza_muro, altezza_muro, aspetto::profondita);
  return nome_cella(riga + 1, 1, true);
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

// A case's table of the angles per layer; the row after it.
int angoli(compositore& c, int riga, const caso_sismico& piu, const caso_sismico& meno) {
  for (std::size_t k = 0; k < teste_angoli.size(); ++k)
    c.testo(riga, static_cast<int>(k), teste_angoli[k], aspetto::intestazione);
  const sisma_muro* muri[] = {muro_di(piu), muro_di(meno)};
  const sisma_muro& calcolato = muri[0] != nullptr ? *muri[0] : *muri[1];
  for (std::size_t i = 0; i < calcolato.strati.size(); ++i) {
    const int r = riga + 1 + static_cast<int>(i);
    c.numero(r, 0, static_cast<double>(i + 1), aspetto::intero);
    c.numero(r, 1, calcolato.strati[i].phi_star, aspetto::pressione);
    for (int v = 0; v < 2; ++v) {
      if (muri[v] == nullptr) {
        c.testo(r, 2 + 2 * v, senza_valore);
        c.testo(r, 3 + 2 * v, senza_valore);
        continue;
      }
      c.numero(r, 2 + 2 * v, muri[v]->strati[i].theta, aspetto::pressione);
      c.numero(r, 3 + 2 * v, muri[v]->strati[i].k_ae, aspetto::coefficiente);
    }
  }
  return riga + 1 + static_cast<int>(calcolato.strati.size());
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

// With the cracks full, Delta S and M_E are not S_E - S and M + Delta S H / 2
// of the cells above, which hold the water too: they are given as values,
// with W and W_E below them.
void spinte_con_fessure(compositore& c, int riga, int k, const sisma_muro& m,
                        const std::string& x_sismica, const std::string& x_momento) {
  const auto in = [&](riga_spinte r) { return riga + 1 + r; };
  c.numero(in(incremento), k, m.incremento, aspetto::pressione);
  c.formula(in(altezza), k, formula_altezza(x_sismica, x_momento), m.altezza.value_or(0),
            aspetto::altezza_risultante);
  c.numero(in(momento), k, m.momento, aspetto::pressione);
  c.numero(in(fessure_statiche), k, m.fessure_statiche.totale.spinta, aspetto::pressione);
  c.numero(in(fessure_sismiche), k, m.fessure.totale.spinta, aspetto::pressione);
}

// One direction's column k of that table, headed in row riga; H in altezza_muro.
void colonna_spinte(compositore& c, int riga, int k, const caso_sismico& caso,
                    const std::string& altezza_muro, bool fessure_piene) {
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
  c.numero(in(statica), k, m->spinta_statica, aspetto::pressione);
  c.numero(in(momento_statico), k, m->momento_statico, aspetto::pressione);
  c.numero(in(sismica), k, m->spinta, aspetto::pressione);
  if (fessure_piene) {
    spinte_con_fessure(c, riga, k, *m, x(sismica), x(momento));
    return;
  }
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
         const caso_sismico& meno, const std::string& altezza_muro, bool fessure_piene) {
  int r = c.note(riga, titolo_caso(d, azione, piu.di), aspetto::titolo) + 1;
  if (muro_di(piu) != nullptr || muro_di(meno) != nullptr) {
    r = angoli(c, r, piu, meno) + 1;
    std::vector<std::string_view> righe(righe_spinte_sismiche.begin(), righe_spinte_sismiche.end());
    if (fessure_piene)
      righe.insert(righe.end(), righe_fessure_sismiche.begin(), righe_fessure_sismiche.end());
    for (std::size_t k = 0; k < righe.size(); ++k)
      c.testo(r + 1 + static_cast<int>(k), 0, righe[k], aspetto::intestazione);
    colonna_spinte(c, r, 1, piu, altezza_muro, fessure_piene);
    colonna_spinte(c, r, 2, meno, altezza_muro, fessure_piene);
    r += 1 + static_cast<int>(righe.size());
  }
  return c.note(r, esito_dei_versi(piu, meno));
}

}  // namespace

foglio foglio_sisma(const dati_sismici& dati, const figure_sismiche& figure, float sovraccarico,
                    double altezza_muro, const std::string& cella_altezza_muro,
                    const opzioni_di_calcolo& o) {
  foglio f{"Sisma", {}, 0, 1, {}};
  compositore c{f};
  c.testo(0, 0, titolo_spinta_sismica, aspetto::titolo);
  int r = azione(c, 2, dati, figure.coefficienti.azione) + 1;
  if (const std::string origine = origine_coefficienti(dati); !origine.empty())
    r = c.note(r, origine) + 1;
  if (const auto* rifiuto = std::get_if<sisma_rifiutato>(&figure.esito)) {
    c.note(r, non_calcolata(*rifiuto));
    return finito(std::move(f));
  }
  const auto& sisma = std::get<sisma_di_combinazione>(figure.esito);
  const std::string h = carichi(c, r, sisma.strati.sovraccarico, altezza_muro, cella_altezza_muro);
  r += 3;
  if (const std::string ridotto =
          sovraccarico_ridotto(dati, sovraccarico, sisma.strati.sovraccarico);
      !ridotto.empty())
    r = c.note(r, ridotto) + 1;
  r = c.note(r, fattori_sismici(dati)) + 1;
  if (!solo_spinta(dati)) r = resistenze(c, r) + 1;
  r = c.note(r, regola_sismica_di(o)) + 1;
  for (std::size_t k = 0; k + 1 < sisma.casi.size(); k += 2)
    r = caso(c, r, dati, figure.coefficienti.azione, sisma.casi[k], sisma.casi[k + 1], h,
             o.fessure_piene) +
        1;
  return finito(std::move(f));
}
