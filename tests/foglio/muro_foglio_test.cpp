// The workbook's sheet "Muro": every formula worked again here from the
// cells it names, and the checks' figures against the hand working of
// tests/model/verifiche_muro_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "foglio/contenuto.h"
#include "foglio/rankine.h"
#include "model/lavoro.h"
#include "relazione/relazione.h"
#include "tests/muro_prova.h"

namespace {

// The formulas' arithmetic: numbers, cells (A1, $A$1), + - * / and
// parentheses, SUM of a range or of values, MAX, ABS, TAN and PI(). A cell
// stands for its number or its formula's cached result; one that holds
// neither is an error. A cell holds a figure to seven significant digits, so
// each carries half a unit of its seventh digit, and every result carries the
// bound of what its operands carry.
struct stima {
  double v = 0;
  double e = 0;  // |v - the exact value| at most
};

class calcolo_formula {
 public:
  calcolo_formula(const std::map<std::string, double>& celle, const std::string& f)
      : celle_(celle), f_(f) {}

  stima valore() {
    if (f_.empty() || f_[0] != '=') throw std::runtime_error("not a formula: " + f_);
    p_ = 1;
    const stima v = somma();
    if (p_ != f_.size()) throw std::runtime_error("left over in " + f_);
    return v;
  }

 private:
  bool prendi(char c) {
    if (p_ < f_.size() && f_[p_] == c) return ++p_, true;
    return false;
  }
  void richiedi(char c) {
    if (!prendi(c)) throw std::runtime_error(std::string("expected ") + c + " in " + f_);
  }
  stima somma() {
    stima v = prodotto();
    for (;;) {
      if (prendi('+')) {
        const stima b = prodotto();
        v = {v.v + b.v, v.e + b.e};
      } else if (prendi('-')) {
        const stima b = prodotto();
        v = {v.v - b.v, v.e + b.e};
      } else {
        return v;
      }
    }
  }
  stima prodotto() {
    stima v = fattore();
    for (;;) {
      if (prendi('*')) {
        const stima b = fattore();
        v = {v.v * b.v, std::abs(v.v) * b.e + std::abs(b.v) * v.e + v.e * b.e};
      } else if (prendi('/')) {
        const stima b = fattore();
        const double basso = std::abs(b.v) - b.e;
        if (!(basso > 0)) throw std::runtime_error("a divisor that may be 0 in " + f_);
        v = {v.v / b.v, (std::abs(v.v) * b.e + std::abs(b.v) * v.e) / (std::abs(b.v) * basso)};
      } else {
        return v;
      }
    }
  }
  std::string parola() {
    std::string w;
    while (p_ < f_.size() &&
           (std::isalnum(static_cast<unsigned char>(f_[p_])) || f_[p_] == '$' || f_[p_] == '_'))
      if (f_[p_++] != '$') w += f_[p_ - 1];
    return w;
  }
  stima cella(const std::string& nome) const {
    const auto i = celle_.find(nome);
    if (i == celle_.end()) throw std::runtime_error("empty cell " + nome + " in " + f_);
    return {i->second, 5e-7 * std::abs(i->second)};
  }
  static std::pair<std::string, int> parti(const std::string& nome) {
    std::size_t k = 0;
    while (k < nome.size() && std::isalpha(static_cast<unsigned char>(nome[k]))) ++k;
    return {nome.substr(0, k), std::stoi(nome.substr(k))};
  }
  std::vector<stima> argomenti() {
    std::vector<stima> a;
    richiedi('(');
    if (prendi(')')) return a;
    do {
      const std::size_t inizio = p_;
      const std::string w = parola();
      if (!w.empty() && prendi(':')) {
        const auto [colonna, da] = parti(w);
        const auto [colonna_fine, a_riga] = parti(parola());
        if (colonna != colonna_fine) throw std::runtime_error("range across columns");
        for (int r = da; r <= a_riga; ++r) a.push_back(cella(colonna + std::to_string(r)));
      } else {
        p_ = inizio;
        a.push_back(somma());
      }
    } while (prendi(','));
    richiedi(')');
    return a;
  }
  static stima tangente(const stima& x) {
    // tan is increasing between -90° and 90°: its bound at the ends of x's
    const double t = std::tan(x.v);
    const double alto = std::tan(x.v + x.e), basso = std::tan(x.v - x.e);
    return {t, std::max(std::abs(alto - t), std::abs(t - basso))};
  }
  stima fattore() {
    if (prendi('-')) {
      const stima v = fattore();
      return {-v.v, v.e};
    }
    if (prendi('(')) {
      const stima v = somma();
      richiedi(')');
      return v;
    }
    if (p_ < f_.size() && (std::isdigit(static_cast<unsigned char>(f_[p_])) || f_[p_] == '.')) {
      std::size_t usati = 0;
      const double v = std::stod(f_.substr(p_), &usati);
      p_ += usati;
      return {v, 0};
    }
    const std::string w = parola();
    if (w == "SUM" || w == "MAX" || w == "ABS" || w == "TAN" || w == "PI") {
      const std::vector<stima> a = argomenti();
      if (w == "PI") return {std::acos(-1.0), 0};
      if (w == "ABS") return {std::abs(a.at(0).v), a.at(0).e};
      if (w == "TAN") return tangente(a.at(0));
      stima r = a.at(0);
      if (w == "MAX") {
        for (const stima& x : a)
          if (x.v > r.v) r.v = x.v;
        for (const stima& x : a) r.e = std::max(r.e, x.e);
        return r;
      }
      stima somma_di{0, 0};
      for (const stima& x : a) somma_di = {somma_di.v + x.v, somma_di.e + x.e};
      return somma_di;
    }
    if (w.empty()) throw std::runtime_error("unexpected text in " + f_);
    return cella(w);
  }

  const std::map<std::string, double>& celle_;
  const std::string& f_;
  std::size_t p_ = 0;
};

std::string nome(int riga, int colonna) {
  std::string lettere;
  for (int k = colonna + 1; k > 0; k = (k - 1) / 26)
    lettere.insert(lettere.begin(), static_cast<char>('A' + (k - 1) % 26));
  return lettere + std::to_string(riga + 1);
}

lavoro con_muro(const muro& m, const fondazione& f, const stratigrafia& s) {
  lavoro l =
      lavoro_di({}, std::get<stratigrafia>(strati_al_dorso(s, m, pi_greco::tre_e_quattordici)));
  l.muro = muro_del_lavoro{m, f};
  return l;
}

foglio foglio_del_muro(const lavoro& l) {
  const cartella c = componi_cartella(l, figure_della_relazione(l));
  const auto f = std::find_if(c.fogli.begin(), c.fogli.end(),
                              [](const foglio& x) { return x.nome == "Muro"; });
  if (f == c.fogli.end()) throw std::runtime_error("no sheet Muro");
  return *f;
}

// The cached number of the first cell of f whose formula is testo.
double cache_della_formula(const foglio& f, const std::string& testo) {
  for (const cella& c : f.celle)
    if (c.genere == genere_cella::formula && c.testo == testo) return c.numero;
  throw std::runtime_error("no formula " + testo);
}

// Every formula against its cached result; the cells by name, the workbook's
// π (in "Strati", TheWallsPiIsTheWorkbooksOne checks it) by the π row's.
std::map<std::string, double> verificato(const foglio& f) {
  std::map<std::string, double> celle;
  for (const cella& c : f.celle)
    if (c.genere != genere_cella::testo) celle[nome(c.riga, c.colonna)] = c.numero;
  celle[std::string(nome_pi)] = cache_della_formula(f, "=" + std::string(nome_pi));
  int formule = 0;
  for (const cella& c : f.celle) {
    if (c.genere != genere_cella::formula) continue;
    ++formule;
    calcolo_formula calcolo(celle, c.testo);
    const stima v = calcolo.valore();
    // the cached result is a figure to seven digits too
    EXPECT_NEAR(v.v, c.numero, v.e + 5e-7 * std::abs(c.numero) + 1e-12)
        << nome(c.riga, c.colonna) << " " << c.testo;
  }
  // B, H, the 6 x 5 formulas of the forces, 2 x 12 of the checks, 5 of the
  // resultant and the bearing ratios at least.
  EXPECT_GE(formule, 60);
  return celle;
}

// The value in column k of the row labelled etichetta.
double di(const foglio& f, const std::map<std::string, double>& celle, const std::string& etichetta,
          int k) {
  for (const cella& c : f.celle)
    if (c.colonna == 0 && c.testo == etichetta) return celle.at(nome(c.riga, k));
  throw std::runtime_error("no row " + etichetta);
}

// The wall's π is the workbook's named cell, which "Strati" holds with the
// request's value: 3.14, or π itself.
TEST(FoglioMuro, TheWallsPiIsTheWorkbooksOne) {
  for (const pi_greco pi : {pi_greco::tre_e_quattordici, pi_greco::esatto}) {
    lavoro l = con_muro(muro_di_prova(), sabbia_di_fondazione(), terreno_di_prova(10));
    l.calcolo.pi = pi;
    const cartella c = componi_cartella(l, figure_della_relazione(l));
    const double atteso = pi == pi_greco::esatto ? std::acos(-1.0) : 3.14;
    const auto muro = std::find_if(c.fogli.begin(), c.fogli.end(),
                                   [](const foglio& x) { return x.nome == "Muro"; });
    ASSERT_NE(muro, c.fogli.end());
    EXPECT_EQ(cache_della_formula(*muro, "=pi_greco"), atteso);
    const auto nome = std::find_if(c.nomi.begin(), c.nomi.end(),
                                   [](const nome_definito& n) { return n.nome == "pi_greco"; });
    ASSERT_NE(nome, c.nomi.end());
    ASSERT_EQ(c.fogli[1].nome, "Strati");
    bool trovato = false;
    for (const cella& x : c.fogli[1].celle) {
      const std::string assoluto = "Strati!$" + std::string(1, static_cast<char>('A' + x.colonna)) +
                                   "$" + std::to_string(x.riga + 1);
      if (assoluto != nome->cella) continue;
      EXPECT_EQ(x.numero, atteso);
      trovato = true;
    }
    EXPECT_TRUE(trovato) << nome->cella;
  }
}

TEST(FoglioMuro, TheDryWallsFormulasAndFigures) {
  const foglio f =
      foglio_del_muro(con_muro(muro_di_prova(), sabbia_di_fondazione(), terreno_di_prova(10)));
  const auto celle = verificato(f);
  EXPECT_NEAR(di(f, celle, "Larghezza della base B [m]", 1), 3.8, 1e-6);
  EXPECT_NEAR(di(f, celle, "fusto, rettangolo", 1), 37.5, 1e-5);
  EXPECT_NEAR(di(f, celle, "fusto, rettangolo", 2), 1.25, 1e-6);
  EXPECT_NEAR(di(f, celle, "terreno sul tallone", 3), 599.352, 1e-3);
  EXPECT_NEAR(di(f, celle, "sovraccarico sul tallone (Q)", 5), 0.0, 0.0);
  EXPECT_NEAR(di(f, celle, "N_d [kN/m]", 1), 343.77, 2e-5);
  EXPECT_NEAR(di(f, celle, "B' [m]", 2), 3.045188, 5e-6);
  EXPECT_NEAR(di(f, celle, "R_d/E_d scorrimento", 1), 1.561213, 5e-6);
  EXPECT_NEAR(di(f, celle, "R_d/E_d scorrimento", 2), 1.446677, 5e-6);
  EXPECT_NEAR(di(f, celle, "R_d/E_d ribaltamento", 1), 3.057134, 5e-6);
  EXPECT_NEAR(di(f, celle, "R_d/E_d ribaltamento", 2), 2.691221, 5e-6);
  EXPECT_NEAR(di(f, celle, "N [kN/m]", 1), 367.77, 2e-5);
  EXPECT_NEAR(di(f, celle, "x_R [m]", 1), 1.609587, 3e-6);  // sliding, on the effects
  EXPECT_NEAR(di(f, celle, "x_R dalla punta [m]", 1), 1.835282, 2e-6);
  EXPECT_NEAR(di(f, celle, "e = B/2 − x_R [m]", 1), 0.064718, 2e-6);
}

// The uplift of the water behind and in front, q 20: U = (3 + 21) 3.8 / 2
// = 45.6 at 2.375, sliding 0.899201 and 0.852241; and an undrained
// foundation soil, cu 40: R_d = B' cu / 1.1 = 117.060845 on the effects.
TEST(FoglioMuro, UpliftAndAnUndrainedFoundation) {
  muro m = muro_di_prova();
  m.falda_valle = 0.3f;
  fondazione suolo = sabbia_di_fondazione();
  suolo.gamma_saturo = 20.0f;
  const foglio f = foglio_del_muro(con_muro(m, suolo, terreno_di_prova(20, true)));
  const auto celle = verificato(f);
  EXPECT_NEAR(di(f, celle, "sottospinta U (verso l'alto)", 1), 45.6, 1e-5);
  EXPECT_NEAR(di(f, celle, "sottospinta U (verso l'alto)", 2), 2.375, 1e-6);
  EXPECT_NEAR(di(f, celle, "R_d/E_d scorrimento", 1), 0.899201, 5e-6);
  EXPECT_NEAR(di(f, celle, "R_d/E_d scorrimento", 2), 0.852241, 5e-6);

  fondazione argilla = sabbia_di_fondazione();
  argilla.phi = 0;
  argilla.c = 40;
  argilla.attrito_base.reset();
  const foglio u = foglio_del_muro(con_muro(muro_di_prova(), argilla, terreno_di_prova(10)));
  const auto celle_u = verificato(u);
  // the cell holds seven digits, 117.0609
  EXPECT_NEAR(di(u, celle_u, "R_d scorrimento [kN/m]", 1), 117.060845, 1e-4);
}

// A wall without one, or whose layers stop above H, has no sheet.
TEST(FoglioMuro, OnlyForAWall) {
  const lavoro senza = lavoro_di({}, terreno_di_prova(10));
  const cartella c = componi_cartella(senza, figure_della_relazione(senza));
  EXPECT_TRUE(std::none_of(c.fogli.begin(), c.fogli.end(),
                           [](const foglio& f) { return f.nome == "Muro"; }));
  lavoro corto = lavoro_di({}, terreno_di_prova(10));
  muro alto = muro_di_prova();
  alto.altezza = 6.0f;
  corto.muro = muro_del_lavoro{alto, sabbia_di_fondazione()};
  const cartella d = componi_cartella(corto, figure_della_relazione(corto));
  EXPECT_TRUE(std::none_of(d.fogli.begin(), d.fogli.end(),
                           [](const foglio& f) { return f.nome == "Muro"; }));
}

}  // namespace
