#include "foglio/rankine.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <stdexcept>

#include "numeri/piu_breve.h"
#include "relazione/diciture.h"

namespace {

using k = chiave_colonna;

constexpr std::array ingressi_tabella = {k::spessore, k::gamma, k::c, k::phi, k::sotto_falda};

void aggiungi(std::vector<colonna_foglio>& v, std::span<const chiave_colonna> chiavi) {
  for (chiave_colonna x : chiavi) {
    const colonna& c = colonna_di(x);
    if (!c.per_faccia) {
      v.push_back({&c, std::nullopt});
      continue;
    }
    v.push_back({&c, faccia::tetto});
    v.push_back({&c, faccia::fondo});
  }
}

// The names of the cells of one row of the table that its formulas read, and
// of the row above (empty in the first row, which lies under the surface).
struct nomi_riga {
  std::string h, g, c, phi, f;
  std::string tetto, fondo, sv1, sv2, u1, u2, sve1, sve2, ka, sa1, sa2, z0, spinta, sw, y;
  std::string a01, a02, s0;
  std::string fondo_sopra, sv2_sopra, u2_sopra, f_sopra;
  celle_comuni comuni;
};

nomi_riga nomi(int r, const celle_comuni& comuni) {
  const auto x = [&](int riga, chiave_colonna chiave, std::optional<faccia> f = std::nullopt) {
    return nome_cella(riga, colonna_tabella(chiave, f));
  };
  const auto agg = [&](aggiunta a, std::optional<faccia> f = std::nullopt) {
    return nome_cella(r, colonna_tabella(a, f));
  };
  const faccia t = faccia::tetto, b = faccia::fondo;
  nomi_riga n{x(r, k::spessore),
              x(r, k::gamma),
              x(r, k::c),
              x(r, k::phi),
              x(r, k::sotto_falda),
              x(r, k::profondita, t),
              x(r, k::profondita, b),
              x(r, k::sigma_v, t),
              x(r, k::sigma_v, b),
              x(r, k::u, t),
              x(r, k::u, b),
              x(r, k::sigma_v_eff, t),
              x(r, k::sigma_v_eff, b),
              x(r, k::ka),
              x(r, k::sigma_a, t),
              x(r, k::sigma_a, b),
              x(r, k::z0),
              x(r, k::spinta),
              x(r, k::spinta_acqua),
              x(r, k::altezza),
              agg(aggiunta::sigma_a_senza_q, t),
              agg(aggiunta::sigma_a_senza_q, b),
              agg(aggiunta::spinta_senza_q),
              {},
              {},
              {},
              {},
              comuni};
  return n;
}

// The crack rule of the thrust report over a layer h thick whose pressure
// goes from a1 at its top to a2 at its bottom: the crack's depth below the
// top, the thrust, and the depth of its point of application below the top
// when the crack lies z0 down.
std::string fessura(const std::string& a1, const std::string& a2, const std::string& h) {
  return "IF(" + a2 + "<=0," + h + "," + h + "*(-" + a1 + ")/(" + a2 + "-" + a1 + "))";
}

std::string spinta_di(const std::string& a1, const std::string& a2, const std::string& h,
                      const std::string& z0) {
  return "IF(" + a1 + ">=0,(" + a1 + "+" + a2 + ")*" + h + "/2,IF(" + a2 + "<=0,0," + a2 + "*(" +
         h + "-" + z0 + ")/2))";
}

std::string applicazione(const std::string& a1, const std::string& a2, const std::string& h,
                         const std::string& z0) {
  return "IF(" + a1 + "<0," + z0 + "+2*(" + h + "-" + z0 + ")/3," + h + "*(" + a1 + "+2*" + a2 +
         ")/(3*(" + a1 + "+" + a2 + ")))";
}

// The pore pressure at the bottom of the crack, where the water starts to push.
std::string u_z0(const nomi_riga& x) {
  return "(" + x.u1 + "+(" + x.u2 + "-" + x.u1 + ")*" + x.z0 + "/" + x.h + ")";
}

// The active pressure at a face: under the water table u in full and ka on
// the effective stress, no cohesion; above it ka σv - 2 c √ka.
std::string sigma_a(const nomi_riga& x, const std::string& sv, const std::string& sve,
                    const std::string& u) {
  return "=IF(" + x.f + "<>0," + sve + "*" + x.ka + "+" + u + "," + sv + "*" + x.ka + "-2*" + x.c +
         "*SQRT(" + x.ka + "))";
}

// The formula of a column of the report's table; empty for a plain 0 (the
// top of the first layer, at the surface, dry above).
std::string formula_colonna(const colonna_foglio& col, const nomi_riga& x, bool primo) {
  const bool tetto = col.f == faccia::tetto;
  const std::string& q = x.comuni.sovraccarico;
  const std::string& pi = x.comuni.pi;
  const std::string& H = x.comuni.altezza_muro;
  switch (col.c->chiave) {
    case k::profondita:
      if (tetto) return primo ? "" : "=" + x.fondo_sopra;
      return "=" + x.tetto + "+" + x.h;
    case k::sigma_v:
      if (tetto) return "=" + (primo ? q : x.sv2_sopra);
      return "=" + x.sv1 + "+" + x.h + "*" + x.g;
    case k::u:
      if (tetto)
        return primo ? "" : "=IF(AND(" + x.f + "<>0," + x.f_sopra + "<>0)," + x.u2_sopra + ",0)";
      return "=IF(" + x.f + "<>0," + x.u1 + "+" + piu_breve(gamma_acqua) + "*" + x.h + ",0)";
    case k::sigma_v_eff:
      return tetto ? "=" + x.sv1 + "-" + x.u1 : "=" + x.sv2 + "-" + x.u2;
    case k::ka:
      return "=TAN(" + pi + "/4-" + x.phi + "*" + pi + "/360)^2";
    case k::sigma_a:
      return tetto ? sigma_a(x, x.sv1, x.sve1, x.u1) : sigma_a(x, x.sv2, x.sve2, x.u2);
    case k::sigma_a_eff:
      return tetto ? "=" + x.sa1 + "-" + x.u1 : "=" + x.sa2 + "-" + x.u2;
    case k::z0:
      return "=IF(" + x.sa1 + "<0," + fessura(x.sa1, x.sa2, x.h) + ",0)";
    case k::z0_dal_piano:
      return "=IF(" + x.sa1 + "<0," + x.tetto + "+" + x.z0 + ",0)";
    case k::spinta:
      return "=" + spinta_di(x.sa1, x.sa2, x.h, x.z0);
    case k::spinta_efficace:
      return "=" + x.spinta + "-" + x.sw;
    case k::spinta_acqua:
      return "=(" + u_z0(x) + "+" + x.u2 + ")*(" + x.h + "-" + x.z0 + ")/2";
    case k::altezza:
      return "=IF(" + x.spinta + "=0,\"-\"," + H + "-(" + x.tetto + "+" +
             applicazione(x.sa1, x.sa2, x.h, x.z0) + "))";
    case k::momento:
      return "=IF(" + x.spinta + "=0,0," + x.spinta + "*" + x.y + ")";
    default:
      break;
  }
  throw std::logic_error("colonna senza formula");
}

std::string formula_aggiunta(const colonna_foglio& col, const nomi_riga& x) {
  const std::string& H = x.comuni.altezza_muro;
  switch (col.a) {
    case aggiunta::momento_acqua:
      return "=IF(" + x.sw + "=0,0," + x.sw + "*(" + H + "-(" + x.tetto + "+" + x.z0 + "+(" + x.h +
             "-" + x.z0 + ")*(" + u_z0(x) + "+2*" + x.u2 + ")/(3*(" + u_z0(x) + "+" + x.u2 +
             ")))))";
    case aggiunta::sigma_a_senza_q:
      return "=" + (col.f == faccia::tetto ? x.sa1 : x.sa2) + "-" + x.comuni.sovraccarico + "*" +
             x.ka;
    case aggiunta::spinta_senza_q:
      return "=" + spinta_con_fessura(x.a01, x.a02, x.h);
    case aggiunta::momento_senza_q:
      return "=IF(" + x.s0 + "=0,0," + x.s0 + "*(" + H + "-(" + x.tetto + "+" +
             applicazione(x.a01, x.a02, x.h, fessura(x.a01, x.a02, x.h)) + ")))";
    case aggiunta::nessuna:
      break;
  }
  throw std::logic_error("colonna senza formula");
}

// The columns that are formulas and may have nothing to show, as "-".
bool con_trattino(const colonna_foglio& col) {
  if (col.c == nullptr) return false;
  const chiave_colonna x = col.c->chiave;
  return x == k::z0 || x == k::z0_dal_piano || x == k::altezza || x == k::momento;
}

// The program's figure of a column of layer r, which its formula carries.
double valore_di(const colonna_foglio& col, const riga_strato& r) {
  switch (col.a) {
    case aggiunta::momento_acqua:
      return r.parte.acqua.momento;
    case aggiunta::sigma_a_senza_q:
      return col.f == faccia::tetto ? r.parte.sigma_a_tetto_senza_q : r.parte.sigma_a_fondo_senza_q;
    case aggiunta::spinta_senza_q:
      return r.parte.senza_sovraccarico.spinta;
    case aggiunta::momento_senza_q:
      return r.parte.senza_sovraccarico.momento;
    case aggiunta::nessuna:
      break;
  }
  return col.c->valore(r, col.f.value_or(faccia::tetto)).value_or(0);
}

const dato_di_ingresso* ingresso_di(const colonna_foglio& col, const ingressi_strato& in) {
  if (col.c == nullptr) return nullptr;
  switch (col.c->chiave) {
    case k::spessore:
      return &in.spessore;
    case k::gamma:
      return &in.gamma;
    case k::c:
      return &in.coesione;
    case k::phi:
      return &in.attrito;
    case k::sotto_falda:
      return &in.sotto_falda;
    default:
      return nullptr;
  }
}

aspetto aspetto_colonna(const colonna_foglio& col) {
  if (col.c == nullptr) return aspetto::pressione;
  return aspetto_di(*col.c, con_trattino(col));
}

void riga_di_strato(compositore& c, const std::vector<colonna_foglio>& v, int r, int numero,
                    const nomi_riga& x, const ingressi_strato& in, const riga_strato& figure) {
  c.numero(r, 0, numero, aspetto::intero);
  for (std::size_t j = 0; j < v.size(); ++j) {
    const colonna_foglio& col = v[j];
    const int kc = 1 + static_cast<int>(j);
    const aspetto a = aspetto_colonna(col);
    if (const dato_di_ingresso* i = ingresso_di(col, in)) {
      if (i->formula.empty())
        c.numero(r, kc, i->valore, a);
      else
        c.formula(r, kc, i->formula, i->valore, a);
      continue;
    }
    const std::string f =
        col.c == nullptr ? formula_aggiunta(col, x) : formula_colonna(col, x, numero == 1);
    const double valore = valore_di(col, figure);
    if (f.empty())
      c.numero(r, kc, valore, a);
    else
      c.formula(r, kc, f, valore, a);
  }
}

std::string somma(int prima, int strati, int colonna) {
  return "=SUM(" + nome_cella(prima, colonna) + ":" + nome_cella(prima + strati - 1, colonna) + ")";
}

// The sum of a column's layers in row r, and aggiunta after it (a number,
// or empty); without layers a SUM's range would run back over the head.
std::string totale(compositore& c, const std::string& foglio, int prima, int strati, int r,
                   int colonna, double valore, const std::string& aggiunta = {}) {
  if (strati == 0)
    c.numero(r, colonna, 0, aspetto::pressione);
  else
    c.formula(r, colonna, somma(prima, strati, colonna) + (aggiunta.empty() ? "" : "+" + aggiunta),
              valore, aspetto::pressione);
  return foglio + "!" + nome_cella(r, colonna, true);
}

}  // namespace

std::string spinta_con_fessura(const std::string& a1, const std::string& a2, const std::string& h) {
  return spinta_di(a1, a2, h, fessura(a1, a2, h));
}

std::vector<colonna_foglio> colonne_tabella() {
  std::vector<colonna_foglio> v;
  aggiungi(v, ingressi_tabella);
  aggiungi(v, colonne_facce());
  aggiungi(v, colonne_strato());
  v.push_back({nullptr, std::nullopt, aggiunta::momento_acqua});
  v.push_back({nullptr, faccia::tetto, aggiunta::sigma_a_senza_q});
  v.push_back({nullptr, faccia::fondo, aggiunta::sigma_a_senza_q});
  v.push_back({nullptr, std::nullopt, aggiunta::spinta_senza_q});
  v.push_back({nullptr, std::nullopt, aggiunta::momento_senza_q});
  return v;
}

int colonna_tabella(chiave_colonna chiave, std::optional<faccia> f) {
  static const std::vector<colonna_foglio> v = colonne_tabella();
  const auto x = std::ranges::find_if(v, [&](const colonna_foglio& c) {
    return c.c != nullptr && c.c->chiave == chiave && c.f == f;
  });
  if (x == v.end()) throw std::logic_error("la tabella non ha la colonna cercata");
  return 1 + static_cast<int>(x - v.begin());
}

int colonna_tabella(aggiunta a, std::optional<faccia> f) {
  static const std::vector<colonna_foglio> v = colonne_tabella();
  const auto x =
      std::ranges::find_if(v, [&](const colonna_foglio& c) { return c.a == a && c.f == f; });
  if (x == v.end()) throw std::logic_error("la tabella non ha la colonna cercata");
  return 1 + static_cast<int>(x - v.begin());
}

std::string testa(const colonna_foglio& k) {
  std::string t;
  std::string_view unita = "kPa";
  switch (k.a) {
    case aggiunta::nessuna:
      t = k.c->intestazione;
      unita = k.c->unita;
      break;
    case aggiunta::momento_acqua:
      t = "Mw";
      unita = "kN·m/m";
      break;
    case aggiunta::sigma_a_senza_q:
      t = "σa con q = 0";
      break;
    case aggiunta::spinta_senza_q:
      t = "S con q = 0";
      unita = "kN/m";
      break;
    case aggiunta::momento_senza_q:
      t = "M con q = 0";
      unita = "kN·m/m";
      break;
  }
  if (k.f) t += *k.f == faccia::tetto ? " al tetto" : " al fondo";
  if (k.c != nullptr && k.c->decimali == si_no) return t + " (0/1)";
  return con_unita(t, unita);
}

aspetto aspetto_di(const colonna& c, bool trattino) {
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

totali_tabella tabella_viva(compositore& c, const std::string& foglio, int riga_teste,
                            const celle_comuni& comuni, std::span<const ingressi_strato> ingressi,
                            const stratigrafia& s, const parti_spinta& p) {
  const std::vector<colonna_foglio> v = colonne_tabella();
  c.testo(riga_teste, 0, "strato", aspetto::intestazione);
  for (std::size_t j = 0; j < v.size(); ++j)
    c.testo(riga_teste, 1 + static_cast<int>(j), testa(v[j]), aspetto::intestazione);
  const int prima = riga_teste + 1;
  const int n = static_cast<int>(s.strati.size());
  for (int i = 0; i < n; ++i) {
    const auto j = static_cast<std::size_t>(i);
    nomi_riga x = nomi(prima + i, comuni);
    if (i > 0) {
      const nomi_riga sopra = nomi(prima + i - 1, comuni);
      x.fondo_sopra = sopra.fondo;
      x.sv2_sopra = sopra.sv2;
      x.u2_sopra = sopra.u2;
      x.f_sopra = sopra.f;
    }
    riga_di_strato(c, v, prima + i, i + 1, x, ingressi[j], {s.strati[j], p.strati[j]});
  }
  const int r = prima + n;
  c.testo(r, 0, "totale", aspetto::intestazione);
  const auto somma_di = [&](int colonna, double valore, const std::string& aggiunta = {}) {
    return totale(c, foglio, prima, n, r, colonna, valore, aggiunta);
  };
  totali_tabella t;
  const forza& w = p.fessure.totale;
  if (!p.fessure.zone.empty() && n > 0) {
    t.fessure = testo_della_figura(w.spinta);
    t.momento_fessure = testo_della_figura(w.momento);
  }
  t.spinta = somma_di(colonna_tabella(k::spinta), p.totale.spinta, t.fessure);
  t.momento = somma_di(colonna_tabella(k::momento), p.totale.momento, t.momento_fessure);
  t.acqua = somma_di(colonna_tabella(k::spinta_acqua), p.acqua.spinta - w.spinta);
  t.momento_acqua = somma_di(colonna_tabella(aggiunta::momento_acqua), p.acqua.momento - w.momento);
  t.spinta_0 = somma_di(colonna_tabella(aggiunta::spinta_senza_q), p.senza_sovraccarico.spinta);
  t.momento_0 = somma_di(colonna_tabella(aggiunta::momento_senza_q), p.senza_sovraccarico.momento);
  c.testo(r + 1, 0, con_unita(voce_altezza_risultante, "m"), aspetto::titolo);
  const int ky = colonna_tabella(k::altezza);
  c.formula(r + 1, ky,
            formula_altezza(nome_cella(r, colonna_tabella(k::spinta)),
                            nome_cella(r, colonna_tabella(k::momento))),
            p.totale.altezza.value_or(0), aspetto::altezza_risultante);
  t.altezza = foglio + "!" + nome_cella(r + 1, ky, true);
  return t;
}
