#include "foglio/progetto.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foglio/compositore.h"
#include "model/fattori.h"
#include "model/progetto.h"
#include "relazione/valori_progetto.h"

namespace {

// The rows of righe_coefficienti that the design thrust takes its factors
// from.
constexpr int riga_g1_sfavorevole = 0, riga_q_sfavorevole = 4;
static_assert(righe_coefficienti[riga_g1_sfavorevole] == "γG1 sfavorevole" &&
              righe_coefficienti[riga_q_sfavorevole] == "γQ sfavorevole");
// And those the design parameters take theirs from.
constexpr int riga_phi = 6, riga_c = 7, riga_cu = 8;
static_assert(righe_coefficienti[riga_phi] == "γφ' (tan φ'k)" &&
              righe_coefficienti[riga_c] == "γc' (c'k)" &&
              righe_coefficienti[riga_cu] == "γcu (cu)");

constexpr std::string_view nome_foglio = "'NTC 2018'";

// Where the table of the factors is: its head row, a row per factor after
// it, a column per combination after the labels.
struct tabella_fattori {
  int testa;

  // The absolute name of a factor's cell, of the combination of approccio_2.
  std::string fattore(int riga_fattore) const {
    return nome_cella(testa + 1 + riga_fattore, 1, true);
  }
};

tabella_fattori fattori(compositore& c, int riga) {
  for (std::size_t k = 0; k < righe_coefficienti.size(); ++k)
    c.testo(riga + 1 + static_cast<int>(k), 0, righe_coefficienti[k], aspetto::intestazione);
  for (std::size_t j = 0; j < combinazioni_muro.size(); ++j) {
    const combinazione_muro& m = combinazioni_muro[j];
    const int k = 1 + static_cast<int>(j);
    c.testo(riga, k, m.nome, aspetto::intestazione);
    const auto valori = coefficienti_di(m);
    for (std::size_t i = 0; i < std::size(valori); ++i)
      c.numero(riga + 1 + static_cast<int>(i), k, valori[i], aspetto::pressione);
  }
  static_assert(&combinazioni_muro[0] == &approccio_2);
  return {riga};
}

// The checks of each combination with their γR; the row after the table.
int tabella_verifiche(compositore& c, int riga) {
  for (std::size_t k = 0; k < teste_verifiche.size(); ++k)
    c.testo(riga, static_cast<int>(k), teste_verifiche[k], aspetto::intestazione);
  int r = riga + 1;
  for (const combinazione_muro& m : combinazioni_muro)
    for (const verifica_servita& v : m.verifiche) {
      c.testo(r, 0, m.nome, aspetto::intestazione);
      c.testo(r, 1, nome_verifica(v.v));
      if (v.gamma_r)
        c.numero(r, 2, *v.gamma_r, aspetto::pressione);
      else
        c.testo(r, 2, "-");
      ++r;
    }
  return r;
}

// The cells of the parameters' table of layer i that the design tables
// read: phi'd, c'd and c'd / gamma_G1.
struct celle_parametri {
  std::string attrito, coesione, coesione_azioni;
};

// The characteristic and the design parameters of each layer, and the
// cohesion of the actions' way, as formulas over the inputs of "Strati":
// tan phi'd = tan phi'k / gamma_phi', c'd = c'k / gamma_c', or c / gamma_cu
// for a layer with phi 0; ka and ka_d are those of the tables that compute
// with them (in the rows riga_effetti of the effects' design table). The
// cells per layer.
std::vector<celle_parametri> tabella_parametri(compositore& c, int riga, const tabella_fattori& t,
                                               const std::vector<terreno>& strati,
                                               const spinta_di_progetto& d, const dove_strati& x,
                                               int riga_effetti) {
  for (std::size_t k = 0; k < teste_parametri.size(); ++k)
    c.testo(riga, static_cast<int>(k), teste_parametri[k], aspetto::intestazione);
  std::vector<celle_parametri> celle;
  for (std::size_t i = 0; i < strati.size(); ++i) {
    const int r = riga + 1 + static_cast<int>(i);
    const std::string phi = x.cella(i, chiave_colonna::phi), coes = x.cella(i, chiave_colonna::c);
    const std::string& pi = x.comuni.pi;
    c.numero(r, 0, static_cast<double>(i + 1), aspetto::intero);
    c.formula(r, 1, "=" + phi, strati[i].attrito, aspetto::pressione);
    c.formula(r, 2, "=ATAN(TAN(" + phi + "*" + pi + "/180)/" + t.fattore(riga_phi) + ")*180/" + pi,
              d.strati.strati[i].attrito, aspetto::pressione);
    c.formula(r, 3, "=" + coes, strati[i].coesione, aspetto::pressione);
    c.formula(r, 4,
              "=IF(" + phi + "=0," + coes + "/" + t.fattore(riga_cu) + "," + coes + "/" +
                  t.fattore(riga_c) + ")",
              d.strati.strati[i].coesione, aspetto::pressione);
    c.formula(r, 5, "=" + x.cella(i, chiave_colonna::ka), strati[i].ka, aspetto::coefficiente);
    c.formula(
        r, 6,
        "=" + nome_cella(riga_effetti + static_cast<int>(i), colonna_tabella(chiave_colonna::ka)),
        d.strati.strati[i].ka, aspetto::coefficiente);
    c.formula(r, 7, "=" + nome_cella(r, 4) + "/" + t.fattore(riga_g1_sfavorevole),
              d.strati_azioni.strati[i].coesione, aspetto::pressione);
    celle.push_back({nome_cella(r, 2), nome_cella(r, 4), nome_cella(r, 7)});
  }
  return celle;
}

// The rows of the table of the design thrust, as righe_spinte_progetto.
enum riga_spinte {
  terreno_d,
  sovraccarico_d,
  acqua_d,
  spinta_d,
  m_terreno_d,
  m_sovraccarico_d,
  m_acqua_d,
  momento_d,
  altezza_d
};

// The design thrust of way v over the parts in the rows terreno,
// sovraccarico and acqua of column k: on the effects γG1 · (soil + water) +
// γQ · surcharge, on the actions γG1 · (soil + surcharge + water).
std::string somma_di_progetto(const tabella_fattori& t, via v, int riga, int k, riga_spinte terreno,
                              riga_spinte sovraccarico, riga_spinte acqua) {
  const auto x = [&](riga_spinte r) { return nome_cella(riga + 1 + r, k); };
  const std::string g1 = t.fattore(riga_g1_sfavorevole);
  if (v == via::azioni)
    return "=" + g1 + "*(" + x(terreno) + "+" + x(sovraccarico) + "+" + x(acqua) + ")";
  return "=" + g1 + "*(" + x(terreno) + "+" + x(acqua) + ")+" + t.fattore(riga_q_sfavorevole) +
         "*" + x(sovraccarico);
}

// The parts of a way's thrust over the totals of its design table:
// S_terreno = S(0) - Sw, S_sovraccarico = S(q) - S(0), S_acqua = Sw, and
// their moments alike; with the cracks full, S(q) less and S_acqua with the
// water in the cracks.
void colonna_spinte(compositore& c, const tabella_fattori& t, int riga, via v,
                    const spinta_per_via& s, const totali_tabella& x) {
  const int k = v == via::effetti ? 1 : 2;
  const auto in = [&](riga_spinte r) { return riga + 1 + r; };
  c.testo(riga, k, teste_vie[static_cast<std::size_t>(k - 1)], aspetto::intestazione);
  const parti_spinta& p = s.parti;
  c.formula(in(terreno_d), k, "=" + x.spinta_0 + "-" + x.acqua, p.terreno.spinta,
            aspetto::pressione);
  c.formula(in(sovraccarico_d), k, "=" + x.spinta_strati() + "-" + x.spinta_0,
            p.sovraccarico.spinta, aspetto::pressione);
  c.formula(in(acqua_d), k, "=" + x.parte_acqua(), p.acqua.spinta, aspetto::pressione);
  c.formula(in(spinta_d), k, somma_di_progetto(t, v, riga, k, terreno_d, sovraccarico_d, acqua_d),
            s.spinta, aspetto::pressione);
  c.formula(in(m_terreno_d), k, "=" + x.momento_0 + "-" + x.momento_acqua, p.terreno.momento,
            aspetto::pressione);
  c.formula(in(m_sovraccarico_d), k, "=" + x.momento_strati() + "-" + x.momento_0,
            p.sovraccarico.momento, aspetto::pressione);
  c.formula(in(m_acqua_d), k, "=" + x.momento_parte_acqua(), p.acqua.momento, aspetto::pressione);
  c.formula(in(momento_d), k,
            somma_di_progetto(t, v, riga, k, m_terreno_d, m_sovraccarico_d, m_acqua_d), s.momento,
            aspetto::pressione);
  c.formula(in(altezza_d), k,
            formula_altezza(nome_cella(in(spinta_d), k), nome_cella(in(momento_d), k)),
            s.altezza.value_or(0), aspetto::altezza_risultante);
}

// The table of the design thrust, a column per way; the row after.
int spinte(compositore& c, const tabella_fattori& t, int riga, const spinta_di_progetto& d,
           const totali_tabella& effetti, const totali_tabella& azioni) {
  int r = riga + 1;
  for (std::string_view nome : righe_spinte_progetto) c.testo(r++, 0, nome, aspetto::intestazione);
  colonna_spinte(c, t, riga, via::effetti, d.effetti, effetti);
  colonna_spinte(c, t, riga, via::azioni, d.azioni, azioni);
  return r;
}

// The inputs of a way's design layers: thickness, unit weight and flag of
// "Strati", the design angle and the cohesion of the parameters' table.
std::vector<ingressi_strato> ingressi_di_progetto(const stratigrafia& progetto,
                                                  const std::vector<celle_parametri>& parametri,
                                                  const dove_strati& x, bool azioni) {
  std::vector<ingressi_strato> v;
  for (std::size_t i = 0; i < progetto.strati.size(); ++i) {
    const terreno& t = progetto.strati[i];
    const celle_parametri& p = parametri[i];
    v.push_back(
        {{t.potenza, "=" + x.cella(i, chiave_colonna::spessore)},
         {t.gamma, "=" + x.cella(i, chiave_colonna::gamma)},
         {t.coesione, "=" + (azioni ? p.coesione_azioni : p.coesione)},
         {t.attrito, "=" + p.attrito},
         {static_cast<double>(t.sotto_falda), "=" + x.cella(i, chiave_colonna::sotto_falda)}});
  }
  return v;
}

// Where a way's design table goes: a title, the surcharge under it, the
// table's heads.
constexpr int colonna_sovraccarico = 3;
constexpr int righe_sopra_tabella = 2;

// A way's design table from riga: its title, its surcharge (the cell
// sovraccarico, given by formula), then the live table of its layers.
totali_tabella tabella_di_via(compositore& c, int riga, std::string_view titolo,
                              const std::string& sovraccarico, double q,
                              const stratigrafia& progetto, const parti_spinta& parti,
                              const std::vector<ingressi_strato>& ingressi, const dove_strati& x) {
  c.testo(riga, 0, titolo, aspetto::titolo);
  c.testo(riga + 1, 0, con_unita("Sovraccarico q", "kPa"), aspetto::titolo);
  c.formula(riga + 1, colonna_sovraccarico, sovraccarico, q, aspetto::pressione);
  const celle_comuni comuni{nome_cella(riga + 1, colonna_sovraccarico, true), x.comuni.pi,
                            x.comuni.altezza_muro};
  return tabella_viva(c, std::string(nome_foglio), riga + righe_sopra_tabella, comuni, ingressi,
                      progetto, parti);
}

// The rows a way's design table takes, from its title to its resultant's
// height, and a row between.
int righe_di_via(const stratigrafia& s) {
  return righe_sopra_tabella + 1 + static_cast<int>(s.strati.size()) + 2 + 1;
}

}  // namespace

foglio foglio_ntc(const stratigrafia& s, const spinta_di_progetto& d, const dove_strati& x,
                  const opzioni_di_calcolo& o) {
  foglio f{"NTC 2018", {}, 0, 1, {}, {}};
  compositore c{f};
  c.testo(0, 0, titolo_valori_di_progetto, aspetto::titolo);
  int r = c.note(2, apertura_progetto) + 1;
  const tabella_fattori t = fattori(c, r);
  r = tabella_verifiche(c, r + 1 + static_cast<int>(righe_coefficienti.size()) + 1) + 1;
  r = c.note(r, una_spinta) + 1;
  r = c.note(r, regola_parametri_di(o.pi)) + 1;
  const int riga_parametri = r;
  r += 1 + static_cast<int>(s.strati.size()) + 1;
  r = c.note(r, regola_vie_di(o)) + 1;
  r = c.note(r, sovraccarico_sulle_azioni(d)) + 1;
  const int riga_spinte = r;
  r += 1 + static_cast<int>(righe_spinte_progetto.size()) + 1;
  r = c.note(r, spinta_maggiore(d)) + 1;
  r = c.note(r, sovraccarico_permanente()) + 1;
  // the design layers of each way, which the parameters and the parts read
  const int riga_effetti = r, riga_azioni = r + righe_di_via(s);
  const std::vector<celle_parametri> parametri = tabella_parametri(
      c, riga_parametri, t, s.strati, d, x, riga_effetti + righe_sopra_tabella + 1);
  const totali_tabella effetti =
      tabella_di_via(c, riga_effetti, "Strati di progetto, via sugli effetti (6.2.2b)",
                     "=" + x.comuni.sovraccarico, d.strati.sovraccarico, d.strati, d.effetti.parti,
                     ingressi_di_progetto(d.strati, parametri, x, false), x);
  const totali_tabella azioni =
      tabella_di_via(c, riga_azioni, "Strati di progetto, via sulle azioni (6.2.2a)",
                     "=" + t.fattore(riga_q_sfavorevole) + "*" + x.comuni.sovraccarico + "/" +
                         t.fattore(riga_g1_sfavorevole),
                     d.strati_azioni.sovraccarico, d.strati_azioni, d.azioni.parti,
                     ingressi_di_progetto(d.strati_azioni, parametri, x, true), x);
  spinte(c, t, riga_spinte, d, effetti, azioni);
  if (!effetti.fessure.empty() || !azioni.fessure.empty())
    c.note(riga_azioni + righe_di_via(s), legenda_fessure_come_valore);
  return finito(std::move(f));
}
