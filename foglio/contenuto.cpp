#include "foglio/contenuto.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "foglio/compositore.h"
#include "foglio/dati_lavoro.h"
#include "foglio/muro.h"
#include "foglio/muro_sisma.h"
#include "foglio/progetto.h"
#include "foglio/sisma.h"
#include "model/parti.h"
#include "numeri/piu_breve.h"
#include "relazione/colonne.h"
#include "relazione/diciture.h"
#include "relazione/intestazione.h"
#include "relazione/sezioni.h"

namespace {

// The look of a column of the report's table: its decimals; with trattino a
// 0 shows "-", as the report shows what a layer does not have.
aspetto aspetto_di(const colonna& c, bool trattino = false) {
  switch (c.decimali) {
    case 2:
      return trattino ? aspetto::pressione_o_trattino : aspetto::pressione;
    case 3:
      return trattino ? aspetto::profondita_o_trattino : aspetto::profondita;
    case 4:
      return aspetto::coefficiente;
    default:
      return aspetto::intero;  // a flag as 0 or 1
  }
}

// A column of a sheet's table of the layers: a column of the report's table,
// at one face for a per_faccia column.
struct colonna_foglio {
  const colonna* c;
  std::optional<faccia> f;
};

std::string testa(const colonna_foglio& k) {
  std::string t(k.c->intestazione);
  if (k.f) t += *k.f == faccia::tetto ? " al tetto" : " al fondo";
  return k.c->decimali == si_no ? t + " (0/1)" : con_unita(t, k.c->unita);
}

// The report's table of the columns of chiavi, one sheet column per face.
std::vector<colonna_foglio> colonne_di(std::span<const chiave_colonna> chiavi) {
  std::vector<colonna_foglio> v;
  for (chiave_colonna k : chiavi) {
    const colonna& c = colonna_di(k);
    if (!c.per_faccia) {
      v.push_back({&c, std::nullopt});
      continue;
    }
    v.push_back({&c, faccia::tetto});
    v.push_back({&c, faccia::fondo});
  }
  return v;
}

// Column 0 holds the layer's number, the table's columns follow.
int indice(const std::vector<colonna_foglio>& v, chiave_colonna chiave,
           std::optional<faccia> f = std::nullopt) {
  const auto k = std::ranges::find_if(
      v, [&](const colonna_foglio& x) { return x.c->chiave == chiave && x.f == f; });
  if (k == v.end()) throw std::logic_error("il foglio non ha la colonna cercata");
  return 1 + static_cast<int>(k - v.begin());
}

// The heads of a table of the layers in row riga.
void teste(compositore& c, int riga, const std::vector<colonna_foglio>& v) {
  c.testo(riga, 0, "strato", aspetto::intestazione);
  for (std::size_t k = 0; k < v.size(); ++k)
    c.testo(riga, 1 + static_cast<int>(k), testa(v[k]), aspetto::intestazione);
}

// The sheet "Dati".

int intestazione_dati(compositore& c, const lavoro& l, const parti_spinta& p) {
  const identificazione& id = l.id;
  const stratigrafia& s = l.strati;
  c.testo(0, 0, titolo_relazione, aspetto::titolo);
  int riga = 1;
  for (const auto& [etichetta, valore] : voci_intestazione(id)) {
    c.testo(riga, 0, etichetta, aspetto::intestazione);
    c.testo(riga++, 1, valore);
  }
  ++riga;
  if (l.dichiarato) {
    riga = voci_dichiarate_nel_foglio(c, riga, l);
  } else if (!s.strati.empty()) {
    c.testo(riga, 0, con_unita(voce_sovraccarico, "kPa"), aspetto::intestazione);
    c.numero(riga, 1, s.sovraccarico, aspetto::pressione);
    c.testo(riga++, 2, origine_sovraccarico, aspetto::nota);
  } else {
    c.testo(riga, 0, con_unita(voce_sovraccarico, "kPa"), aspetto::intestazione);
    c.testo(riga++, 1, sovraccarico_indeterminato, aspetto::nota);
  }
  c.testo(riga, 0, voce_numero_strati, aspetto::intestazione);
  c.numero(riga++, 1, static_cast<double>(s.strati.size()), aspetto::intero);
  c.testo(riga, 0, con_unita(voce_altezza_terreno, "m"), aspetto::intestazione);
  c.numero(riga++, 1, p.altezza_muro, aspetto::profondita);
  return riga + 1;
}

foglio foglio_dati(const lavoro& l, const parti_spinta& p) {
  const std::vector<terreno>& strati = l.strati.strati;
  foglio f{"Dati", {}, 0, 1, {}};
  compositore c{f};
  const int riga_teste = intestazione_dati(c, l, p);
  const std::vector<colonna_foglio> v = colonne_di(colonne_dati());
  teste(c, riga_teste, v);
  f.righe_bloccate = riga_teste + 1;
  for (std::size_t i = 0; i < strati.size(); ++i) {
    const int r = riga_teste + 1 + static_cast<int>(i);
    const riga_strato dati{strati[i], p.strati[i]};
    c.numero(r, 0, static_cast<double>(i + 1), aspetto::intero);
    for (std::size_t k = 0; k < v.size(); ++k)
      if (const auto x = v[k].c->valore(dati, faccia::tetto))
        c.numero(r, 1 + static_cast<int>(k), *x, aspetto_di(*v[k].c));
  }
  const int dopo = c.note(riga_teste + 2 + static_cast<int>(strati.size()), legenda_dati);
  if (l.dichiarato) dichiarato_nel_foglio(c, dopo + 1, l);
  return finito(std::move(f));
}

// The sheet "Strati": the report's tables of the results side by side, after
// the layer's thickness.

std::vector<colonna_foglio> colonne_strati() {
  std::vector<colonna_foglio> v = colonne_di(std::array{chiave_colonna::spessore});
  for (const auto& nomi : {colonne_facce(), colonne_strato()}) {
    const std::vector<colonna_foglio> altre = colonne_di(nomi);
    v.insert(v.end(), altre.begin(), altre.end());
  }
  return v;
}

constexpr int riga_altezza = 1;  // the height of the retained soil, in column A
constexpr int riga_teste = 2;
constexpr int prima_riga_strato = riga_teste + 1;

// The cells of row r that the thrust report's rule works over.
struct celle_strato {
  std::string h, tetto, sa1, sa2, z0, spinta, y, altezza_muro;
};

celle_strato celle(const std::vector<colonna_foglio>& v, int r) {
  const auto x = [&](chiave_colonna k, std::optional<faccia> f = std::nullopt) {
    return nome_cella(r, indice(v, k, f));
  };
  using k = chiave_colonna;
  return {x(k::spessore),
          x(k::profondita, faccia::tetto),
          x(k::sigma_a, faccia::tetto),
          x(k::sigma_a, faccia::fondo),
          x(k::z0),
          x(k::spinta),
          x(k::altezza),
          nome_cella(riga_altezza, 0, true)};
}

// The columns of "Strati" that are formulas over the row's own cells, with
// the rule of the thrust report; trattino: the layer may have none (no
// crack, no point of application), which shows "-".
struct regola {
  chiave_colonna chiave;
  std::string (*formula)(const celle_strato&);
  bool trattino;
};

constexpr regola regole[] = {
    {chiave_colonna::z0,
     [](const celle_strato& x) {
       return "=IF(" + x.sa1 + "<0,IF(" + x.sa2 + "<=0," + x.h + "," + x.h + "*(-" + x.sa1 + ")/(" +
              x.sa2 + "-" + x.sa1 + ")),0)";
     },
     true},
    {chiave_colonna::z0_dal_piano,
     [](const celle_strato& x) { return "=IF(" + x.sa1 + "<0," + x.tetto + "+" + x.z0 + ",0)"; },
     true},
    {chiave_colonna::spinta,
     [](const celle_strato& x) {
       return "=IF(" + x.sa1 + ">=0,(" + x.sa1 + "+" + x.sa2 + ")*" + x.h + "/2,IF(" + x.sa2 +
              "<=0,0," + x.sa2 + "*(" + x.h + "-" + x.z0 + ")/2))";
     },
     false},
    {chiave_colonna::altezza,
     [](const celle_strato& x) {
       return "=IF(" + x.spinta + "=0,\"-\"," + x.altezza_muro + "-(" + x.tetto + "+IF(" + x.sa1 +
              "<0," + x.z0 + "+2*(" + x.h + "-" + x.z0 + ")/3," + x.h + "*(" + x.sa1 + "+2*" +
              x.sa2 + ")/(3*(" + x.sa1 + "+" + x.sa2 + ")))))";
     },
     true},
    {chiave_colonna::momento,
     [](const celle_strato& x) { return "=IF(" + x.spinta + "=0,0," + x.spinta + "*" + x.y + ")"; },
     true},
};

void riga_di_strato(compositore& c, const std::vector<colonna_foglio>& v, int r, int numero,
                    const riga_strato& dati) {
  const celle_strato x = celle(v, r);
  c.numero(r, 0, numero, aspetto::intero);
  for (std::size_t k = 0; k < v.size(); ++k) {
    const colonna& col = *v[k].c;
    const int colonna = 1 + static_cast<int>(k);
    const std::optional<double> valore = col.valore(dati, v[k].f.value_or(faccia::tetto));
    const auto* q = std::ranges::find(regole, col.chiave, &regola::chiave);
    if (q != std::end(regole))
      c.formula(r, colonna, q->formula(x), valore.value_or(0), aspetto_di(col, q->trattino));
    else if (valore)
      c.numero(r, colonna, *valore, aspetto_di(col));
  }
}

// Where the totals of "Strati" are, for "Spinta" to point at.
struct totali_strati {
  std::string spinta, momento, altezza;
};

std::string somma(int colonna, int strati) {
  return "=SUM(" + nome_cella(prima_riga_strato, colonna) + ":" +
         nome_cella(prima_riga_strato + strati - 1, colonna) + ")";
}

// The sum of column colonna's layers in row r, column k; without layers a
// SUM's range would run back over the head.
void somma_o_zero(compositore& c, int r, int k, int colonna, int strati, double valore, aspetto a) {
  if (strati == 0)
    c.numero(r, k, 0, a);
  else
    c.formula(r, k, somma(colonna, strati), valore, a);
}

// With the cracks full of water, the water in them is part of the total:
// added to the sum of the layers, as the number it is.
void somma_con_fessure(compositore& c, int r, int k, int colonna, int strati, double valore,
                       double fessure, bool piene) {
  if (!piene || strati == 0) {
    somma_o_zero(c, r, k, colonna, strati, valore, aspetto::pressione);
    return;
  }
  c.formula(r, k, somma(colonna, strati) + "+" + piu_breve(fessure), valore, aspetto::pressione);
}

totali_strati totali(compositore& c, const std::vector<colonna_foglio>& v, int strati,
                     const forza& totale, const acqua_fessure& fessure) {
  const bool piene = !fessure.zone.empty();
  const int r = prima_riga_strato + strati;
  const int ks = indice(v, chiave_colonna::spinta), km = indice(v, chiave_colonna::momento),
            ky = indice(v, chiave_colonna::altezza);
  c.testo(r, 0, "totale", aspetto::intestazione);
  somma_con_fessure(c, r, ks, ks, strati, totale.spinta, fessure.totale.spinta, piene);
  somma_con_fessure(c, r, km, km, strati, totale.momento, fessure.totale.momento, piene);
  c.testo(r + 1, 0, con_unita(voce_altezza_risultante, "m"), aspetto::titolo);
  const std::string s = nome_cella(r, ks), mo = nome_cella(r, km);
  c.formula(r + 1, ky, formula_altezza(s, mo), totale.altezza.value_or(0),
            aspetto::altezza_risultante);
  return {"Strati!" + s, "Strati!" + mo, "Strati!" + nome_cella(r + 1, ky)};
}

foglio foglio_strati(std::span<const terreno> strati, const parti_spinta& p, totali_strati& dove) {
  foglio f{"Strati", {}, riga_teste + 1, 1, {}};
  compositore c{f};
  const std::vector<colonna_foglio> v = colonne_strati();
  const int n = static_cast<int>(strati.size());
  c.testo(0, 0, con_unita(voce_altezza_terreno, "m"), aspetto::titolo);
  // under its label, in the narrow column of the layers' numbers
  somma_o_zero(c, riga_altezza, 0, indice(v, chiave_colonna::spessore), n, p.altezza_muro,
               aspetto::profondita);
  teste(c, riga_teste, v);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    riga_di_strato(c, v, prima_riga_strato + i, i + 1, {strati[k], p.strati[k]});
  }
  dove = totali(c, v, n, p.totale, p.fessure);
  c.note(prima_riga_strato + n + 3, legenda_risultati);
  return finito(std::move(f));
}

// The sheet "Spinta": the report's "Spinta sul muro".

// A part of the thrust, as values: the sheet does not hold the computations
// again under no surcharge that they come from.
void riga_parte(compositore& c, int r, std::string_view nome, const forza& f) {
  c.testo(r, 0, nome, aspetto::intestazione);
  c.numero(r, 1, f.spinta, aspetto::pressione);
  if (altezza_mostrata(f.altezza, f.spinta))
    c.numero(r, 2, *f.altezza, aspetto::profondita);
  else
    c.testo(r, 2, non_definita);
  c.numero(r, 3, f.momento, aspetto::pressione);
}

foglio foglio_spinta(const parti_spinta& p, const totali_strati& dove,
                     const opzioni_di_calcolo& o) {
  foglio f{"Spinta", {}, 1, 1, {}};
  compositore c{f};
  c.testo(0, 1, con_unita(testa_spinta, unita_spinta), aspetto::intestazione);
  c.testo(0, 2, con_unita(testa_altezza, unita_altezza), aspetto::intestazione);
  c.testo(0, 3, con_unita(testa_momento, unita_momento), aspetto::intestazione);
  riga_parte(c, 1, nome_terreno, p.terreno);
  riga_parte(c, 2, nome_sovraccarico, p.sovraccarico);
  riga_parte(c, 3, nome_acqua, p.acqua);
  c.testo(4, 0, nome_totale, aspetto::intestazione);
  c.formula(4, 1, "=" + dove.spinta, p.totale.spinta, aspetto::pressione);
  c.formula(4, 2, "=" + dove.altezza, p.totale.altezza.value_or(0), aspetto::altezza_risultante);
  c.formula(4, 3, "=" + dove.momento, p.totale.momento, aspetto::pressione);
  int r = c.note(6, legenda_della_spinta(o)) + 1;
  c.testo(r, 0, con_unita(voce_senza_sovraccarico, unita_spinta), aspetto::intestazione);
  c.numero(r++, 1, p.senza_sovraccarico.spinta, aspetto::pressione);
  c.testo(r, 0, con_unita(voce_altezza_risultante, unita_altezza), aspetto::intestazione);
  c.formula(r++, 1, "=" + dove.altezza, p.totale.altezza.value_or(0), aspetto::altezza_risultante);
  c.testo(r, 0, con_unita(voce_momento_ribaltante, unita_momento), aspetto::intestazione);
  c.formula(r, 1, "=" + dove.momento, p.totale.momento, aspetto::pressione);
  c.note(r + 2, valori_caratteristici);
  return finito(std::move(f));
}

}  // namespace

cartella componi_cartella(const lavoro& l, const figure_relazione& f) {
  const identificazione& id = l.id;
  const stratigrafia& s = l.strati;
  const parti_spinta& p = f.parti;
  totali_strati dove;
  cartella c;
  c.titolo = id.titolo.empty() ? std::string(titolo_relazione) + " - " + id.file : id.titolo;
  c.fogli.push_back(foglio_dati(l, p));
  c.fogli.push_back(foglio_strati(s.strati, p, dove));
  c.fogli.push_back(foglio_spinta(p, dove, l.calcolo));
  if (f.progetto) c.fogli.push_back(foglio_ntc(s, *f.progetto, l.calcolo));
  if (f.sisma)
    c.fogli.push_back(foglio_sisma(*l.sezioni.sisma, *f.sisma, s.sovraccarico, p.altezza_muro,
                                   "Strati!" + nome_cella(riga_altezza, 0, true), l.calcolo));
  if (const auto* m = f.muro ? std::get_if<figure_muro>(&*f.muro) : nullptr)
    c.fogli.push_back(
        foglio_muro(*l.muro, l.natura_sovraccarico, l.calcolo.pi, s.sovraccarico, *m));
  if (f.sisma_muro && l.muro && l.sezioni.sisma)
    c.fogli.push_back(foglio_muro_sisma(*f.sisma_muro, *l.sezioni.sisma, l.muro->geometria));
  return c;
}
