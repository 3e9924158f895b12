#include "foglio/progetto.h"

#include <array>
#include <string>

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

// The characteristic and the design parameters of each layer, and the
// cohesion of the actions' way; the row after the table.
int tabella_parametri(compositore& c, int riga, const std::vector<terreno>& strati,
                      const spinta_di_progetto& d) {
  for (std::size_t k = 0; k < teste_parametri.size(); ++k)
    c.testo(riga, static_cast<int>(k), teste_parametri[k], aspetto::intestazione);
  for (std::size_t i = 0; i < strati.size(); ++i) {
    const int r = riga + 1 + static_cast<int>(i);
    c.numero(r, 0, static_cast<double>(i + 1), aspetto::intero);
    c.numero(r, 1, strati[i].attrito, aspetto::pressione);
    c.numero(r, 2, d.strati.strati[i].attrito, aspetto::pressione);
    c.numero(r, 3, strati[i].coesione, aspetto::pressione);
    c.numero(r, 4, d.strati.strati[i].coesione, aspetto::pressione);
    c.numero(r, 5, strati[i].ka, aspetto::coefficiente);
    c.numero(r, 6, d.strati.strati[i].ka, aspetto::coefficiente);
    c.numero(r, 7, d.strati_azioni.strati[i].coesione, aspetto::pressione);
  }
  return riga + 1 + static_cast<int>(strati.size());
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

void colonna_spinte(compositore& c, const tabella_fattori& t, int riga, via v,
                    const spinta_per_via& s) {
  const int k = v == via::effetti ? 1 : 2;
  const auto in = [&](riga_spinte r) { return riga + 1 + r; };
  c.testo(riga, k, teste_vie[static_cast<std::size_t>(k - 1)], aspetto::intestazione);
  const parti_spinta& p = s.parti;
  c.numero(in(terreno_d), k, p.terreno.spinta, aspetto::pressione);
  c.numero(in(sovraccarico_d), k, p.sovraccarico.spinta, aspetto::pressione);
  c.numero(in(acqua_d), k, p.acqua.spinta, aspetto::pressione);
  c.formula(in(spinta_d), k, somma_di_progetto(t, v, riga, k, terreno_d, sovraccarico_d, acqua_d),
            s.spinta, aspetto::pressione);
  c.numero(in(m_terreno_d), k, p.terreno.momento, aspetto::pressione);
  c.numero(in(m_sovraccarico_d), k, p.sovraccarico.momento, aspetto::pressione);
  c.numero(in(m_acqua_d), k, p.acqua.momento, aspetto::pressione);
  c.formula(in(momento_d), k,
            somma_di_progetto(t, v, riga, k, m_terreno_d, m_sovraccarico_d, m_acqua_d), s.momento,
            aspetto::pressione);
  c.formula(in(altezza_d), k,
            formula_altezza(nome_cella(in(spinta_d), k), nome_cella(in(momento_d), k)),
            s.altezza.value_or(0), aspetto::altezza_risultante);
}

// The table of the design thrust, a column per way; the row after.
int spinte(compositore& c, const tabella_fattori& t, int riga, const spinta_di_progetto& d) {
  int r = riga + 1;
  for (std::string_view nome : righe_spinte_progetto) c.testo(r++, 0, nome, aspetto::intestazione);
  colonna_spinte(c, t, riga, via::effetti, d.effetti);
  colonna_spinte(c, t, riga, via::azioni, d.azioni);
  return r;
}

}  // namespace

foglio foglio_ntc(const stratigrafia& s, const spinta_di_progetto& d, const opzioni_di_calcolo& o) {
  foglio f{"NTC 2018", {}, 0, 1, {}};
  compositore c{f};
  c.testo(0, 0, titolo_valori_di_progetto, aspetto::titolo);
  int r = c.note(2, apertura_progetto) + 1;
  const tabella_fattori t = fattori(c, r);
  r = tabella_verifiche(c, r + 1 + static_cast<int>(righe_coefficienti.size()) + 1) + 1;
  r = c.note(r, una_spinta) + 1;
  r = c.note(r, regola_parametri_di(o.pi)) + 1;
  r = tabella_parametri(c, r, s.strati, d) + 1;
  r = c.note(r, regola_vie_di(o)) + 1;
  r = c.note(r, sovraccarico_sulle_azioni(d)) + 1;
  r = spinte(c, t, r, d) + 1;
  r = c.note(r, spinta_maggiore(d)) + 1;
  c.note(r, sovraccarico_permanente());
  return finito(std::move(f));
}
