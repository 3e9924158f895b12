// The wall's cross-section read back as a reader would: its texts, shapes
// and render against the wall's inputs and forces worked out here by hand.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "model/pressione.h"
#include "model/ricalcolo.h"
#include "relazione/sezione_muro_svg.h"
#include "tests/muro_prova.h"
#include "tests/processo.h"
#include "tests/strumenti_prova.h"
#include "tests/svg_prova.h"

namespace {

const identificazione chi{"spinta 1.0", "2026-01-01", "", "muro.toml"};

// The request of a wall on the retained soil under q (1.2 m γ 18
// φ 28, 2.3 m γ 19 c 10 φ 24, 3.0 m γ 20.5 φ 35; with falda the last under
// the water table, 3.5 m down), its layers cut at H and computed again.
lavoro lavoro_del_muro(const muro& m, float q, bool falda = false) {
  const stratigrafia tutti = terreno_di_prova(q, falda);
  auto cut = std::get<std::vector<terreno>>(strati_fino_a(tutti.strati, altezza_dorso(m)));
  calcola_strati(cut, q);
  lavoro l = lavoro_di(chi, stratigrafia{q, cut});
  l.muro = muro_del_lavoro{m, sabbia_di_fondazione()};
  return l;
}

muro con_acqua_davanti() {
  muro m = muro_di_prova();
  m.falda_valle = 0.3f;
  return m;
}

// The two walls: dry, and with water behind at 3.5 m and in front
// 0.3 m below the ground there.
lavoro asciutto() { return lavoro_del_muro(muro_di_prova(), 10); }
lavoro bagnato() { return lavoro_del_muro(con_acqua_davanti(), 10, true); }

// ---- the wall by hand, from the inputs alone ----

struct strato_a_mano {
  double h, gamma, c, phi;
  bool falda;
};

const std::vector<strato_a_mano> terreno_a_mano(bool falda) {
  return {{1.2, 18, 0, 28, false}, {2.3, 19, 10, 24, false}, {3.0, 20.5, 0, 35, falda}};
}

std::vector<strato_a_mano> fino_a(const std::vector<strato_a_mano>& s, double z) {
  std::vector<strato_a_mano> r;
  double tetto = 0;
  for (const strato_a_mano& t : s) {
    if (tetto >= z - 1e-9) break;
    r.push_back(t);
    r.back().h = std::min(t.h, z - tetto);
    tetto += t.h;
  }
  return r;
}

// Rankine with the degrees turned into radians by 3.14, the documents' pi:
// σa = ka σ'v − 2 c √ka + u, u from the top of the submerged run; no layer
// here is cracked. The thrust and its height above the layers' bottom.
struct spinta_a_mano {
  double s = 0, y = 0;
};

spinta_a_mano rankine(const std::vector<strato_a_mano>& strati, double q, double pi = 3.14) {
  double altezza = 0;
  for (const strato_a_mano& t : strati) altezza += t.h;
  double sv = q, u = 0, fondo = altezza, s = 0, m = 0;
  for (const strato_a_mano& t : strati) {
    const double ka = std::pow(std::tan(pi / 4 - t.phi * pi / 360), 2);
    const double sv2 = sv + t.gamma * t.h, u2 = t.falda ? u + 10 * t.h : 0;
    const double a1 = ka * (sv - u) - 2 * t.c * std::sqrt(ka) + u;
    const double a2 = ka * (sv2 - u2) - 2 * t.c * std::sqrt(ka) + u2;
    EXPECT_GE(a1, 0);  // no crack
    fondo -= t.h;
    const double si = (a1 + a2) / 2 * t.h;
    s += si;
    m += si * (fondo + t.h * (2 * a1 + a2) / (3 * (a1 + a2)));
    sv = sv2;
    u = u2;
  }
  return {s, m / s};
}

struct forza_a_mano {
  std::string nome;
  double valore, x, y;
};

struct muro_a_mano {
  double punta, sb, st, tallone, sf, altezza, q;
  bool falda_monte;
  std::optional<double> falda_valle;
  double b() const { return punta + sb + tallone; }
  double h() const { return altezza + sf; }
  spinta_a_mano spinta() const { return rankine(fino_a(terreno_a_mano(falda_monte), h()), q); }
  double terreno_sul_tallone() const {
    double gh = 0;
    for (const strato_a_mano& t : fino_a(terreno_a_mano(falda_monte), altezza)) gh += t.gamma * t.h;
    return tallone * gh;
  }
  // The weights and the surcharge over the heel, where they act.
  std::vector<forza_a_mano> verticali() const {
    const double xt = punta + sb + tallone / 2;
    return {{"W1", 25 * st * altezza, punta + sb - st / 2, sf + altezza / 2},
            {"W2", 25 * (sb - st) * altezza / 2, punta + 2 * (sb - st) / 3, sf + altezza / 3},
            {"W3", 25 * b() * sf, b() / 2, sf / 2},
            {"W4", terreno_sul_tallone(), xt, 0},
            {"Q", q * tallone, xt, h()}};
  }
  // u_B at H behind (the table 3.5 m down), u_T = 10 (interramento 0.6 −
  // falda_valle) in front; U and its centroid from the toe.
  std::pair<double, double> sottospinta() const {
    const double ub = falda_monte ? 10 * (h() - 3.5) : 0;
    const double ut = falda_valle ? std::max(0.0, 10 * (sf - *falda_valle)) : 0;
    if (ub + ut == 0) return {0, 0};
    return {(ub + ut) * b() / 2, b() * (ut + 2 * ub) / (3 * (ut + ub))};
  }
  // N and its eccentricity e = B/2 − x_R, > 0 towards the toe.
  std::pair<double, double> risultante() const {
    double n = 0, m = 0;
    for (const forza_a_mano& f : verticali()) {
      n += f.valore;
      m += f.valore * f.x;
    }
    const auto [u, xu] = sottospinta();
    const spinta_a_mano s = spinta();
    n -= u;
    m -= u * xu + s.s * s.y;
    return {n, b() / 2 - m / n};
  }
};

const muro_a_mano asciutto_a_mano{0.8, 0.6, 0.3, 2.4, 0.6, 5.0, 10, false, std::nullopt};
const muro_a_mano bagnato_a_mano{0.8, 0.6, 0.3, 2.4, 0.6, 5.0, 10, true, 0.3};

// ---- the SVG read back ----

std::vector<std::pair<double, double>> punti_di(const std::string& svg, const std::string& classe) {
  const std::regex re("<polygon points=\"([^\"]*)\" class=\"" + classe + "\"");
  std::smatch m;
  std::vector<std::pair<double, double>> p;
  if (!std::regex_search(svg, m, re)) return p;
  std::istringstream punti(m[1].str());
  double x, y;
  char virgola;
  while (punti >> x >> virgola >> y) p.push_back({x, y});
  return p;
}

struct linea_svg {
  double x1, y1, x2, y2;
  std::string resto;
};

std::vector<linea_svg> linee_di(const std::string& svg) {
  static const std::regex re(
      "<line (?:class=\"\\w+\" )?x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" x2=\"([-0-9.]+)\" "
      "y2=\"([-0-9.]+)\" ([^/]*)/>");
  std::vector<linea_svg> l;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it)
    l.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                 (*it)[5]});
  return l;
}

// A text equal to atteso with its centre within dx across and dy down of (x, y).
bool c_e_testo(const std::vector<testo_svg>& t, const std::string& atteso, double x, double y,
               double dx, double dy) {
  return std::any_of(t.begin(), t.end(), [&](const testo_svg& e) {
    return e.testo == atteso && std::abs(e.centro() - x) <= dx && std::abs(e.mezzo() - y) <= dy;
  });
}

bool c_e(const std::vector<testo_svg>& t, const std::string& atteso) {
  return std::any_of(t.begin(), t.end(), [&](const testo_svg& e) { return e.testo == atteso; });
}

TEST(SezioneMuro, RefusedWithoutAWallOrWithLayersShortOfTheBase) {
  lavoro senza = asciutto();
  senza.muro.reset();
  const esito_diagramma e = sezione_muro_svg(senza);
  EXPECT_EQ(e.svg, "");
  EXPECT_EQ(e.errore, "il file non descrive un muro");
  // 4.0 m of layers under a virtual back of 5.0 + 0.6 m
  lavoro corto = asciutto();
  corto.strati = immessa(10, {{1.2f, 18, 0, 28, 0}, {2.8f, 19, 10, 24, 0}});
  const esito_diagramma c = sezione_muro_svg(corto);
  EXPECT_EQ(c.svg, "");
  EXPECT_EQ(c.errore,
            "gli strati arrivano a 4.000 m, meno dell'altezza del dorso virtuale 5.600 m");
}

// Every dimension of the input, its line between the input's points at the
// picture's scale and its value written beside it.
TEST(SezioneMuro, TheDimensionsAreTheInputs) {
  struct attesa {
    bool orizzontale;
    double da, a;  // m: along x from the toe, or heights above the base
    const char* testo;
  };
  for (const bool acqua : {false, true}) {
    const lavoro l = acqua ? bagnato() : asciutto();
    const esito_diagramma e = sezione_muro_svg(l);
    ASSERT_EQ(e.errore, "");
    const impaginazione_sezione d = impagina_sezione(
        l.muro->geometria, l.natura_sovraccarico,
        {std::get<forze_muro>(calcola_forze(l.muro->geometria, l.strati)), {}, std::nullopt}, chi);
    const auto t = testi_di(e.svg);
    std::vector<attesa> attese = {
        {true, 0, 0.8, "0.800"},     // punta
        {true, 0.8, 1.4, "0.600"},   // spessore_base
        {true, 1.4, 3.8, "2.400"},   // tallone
        {true, 0, 3.8, "3.800"},     // B
        {true, 1.1, 1.4, "0.300"},   // spessore_testa
        {false, 0, 0.6, "0.600"},    // spessore_fondazione, and the interramento it defaults to
        {false, 0.6, 5.6, "5.000"},  // altezza
        {false, 0, 5.6, "5.600"},    // H
        {false, 4.4, 5.6, "1.200"},  // the layers behind: 1.2 m, 2.3 m, and 2.1 m down to H
        {false, 2.1, 4.4, "2.300"}, {false, 0, 2.1, "2.100"},
    };
    if (acqua) attese.push_back({false, 0.3, 0.6, "0.300"});  // falda_valle
    for (const attesa& a : attese) {
      const auto in_px = [&](double v) {
        return a.orizzontale ? x_sezione(d, v) : y_sezione(d, v);
      };
      const auto q = std::find_if(d.quote.begin(), d.quote.end(), [&](const quota_sezione& k) {
        return k.orizzontale == a.orizzontale &&
               std::abs(std::min(k.inizio, k.fine) - std::min(in_px(a.da), in_px(a.a))) < 0.01 &&
               std::abs(std::max(k.inizio, k.fine) - std::max(in_px(a.da), in_px(a.a))) < 0.01;
      });
      ASSERT_NE(q, d.quote.end()) << a.testo << " from " << a.da << " to " << a.a;
      EXPECT_NEAR(q->valore, a.a - a.da, 1e-6) << a.testo;
      const double mezzo = (q->inizio + q->fine) / 2;
      const bool scritta = a.orizzontale ? c_e_testo(t, a.testo, mezzo, q->posizione, 60, 16)
                                         : c_e_testo(t, a.testo, q->posizione, mezzo, 50, 40);
      EXPECT_TRUE(scritta) << a.testo << (a.orizzontale ? " across" : " down");
    }
  }
}

// The wall's outline at one scale across and down, read from the SVG alone:
// its eight corners from the inputs, the virtual back dashed at x = B, the
// water tables at their heights.
TEST(SezioneMuro, DrawnToOneScale) {
  const esito_diagramma e = sezione_muro_svg(bagnato());
  const auto p = punti_di(e.svg, "muro");
  const double attesi[][2] = {{0, 0},     {3.8, 0},   {3.8, 0.6}, {1.4, 0.6},
                              {1.4, 5.6}, {1.1, 5.6}, {0.8, 0.6}, {0, 0.6}};
  ASSERT_EQ(p.size(), 8u);
  const double x0 = p[0].first, y0 = p[0].second;
  const double across = (p[1].first - x0) / 3.8, down = (y0 - p[4].second) / 5.6;
  EXPECT_GT(across, 20);
  EXPECT_NEAR(across, down, 0.01);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR((p[i].first - x0) / across, attesi[i][0], 0.001) << "corner " << i;
    EXPECT_NEAR((y0 - p[i].second) / across, attesi[i][1], 0.001) << "corner " << i;
  }
  // the layers as the job gives them, below H, draw the same figure
  lavoro intero = bagnato();
  intero.strati = terreno_di_prova(10, true);
  EXPECT_EQ(sezione_muro_svg(intero).svg, e.svg);
  const auto linee = linee_di(e.svg);
  const auto c_e_linea = [&](auto prova) { return std::any_of(linee.begin(), linee.end(), prova); };
  EXPECT_TRUE(c_e_linea([&](const linea_svg& l) {
    return l.resto.find("stroke-dasharray") != std::string::npos &&
           std::abs(l.x1 - (x0 + 3.8 * across)) < 0.01 && std::abs(l.x2 - l.x1) < 0.01 &&
           std::abs(std::max(l.y1, l.y2) - y0) < 0.01 &&
           std::abs(std::min(l.y1, l.y2) - (y0 - 5.6 * across)) < 0.01;
  })) << "the virtual back";
  for (const double altezza : {5.6 - 3.5, 0.6 - 0.3})  // behind 3.5 m down, in front 0.3 m
    EXPECT_TRUE(c_e_linea([&](const linea_svg& l) {
      return l.resto.find("#1f5fbf") != std::string::npos && std::abs(l.y1 - l.y2) < 0.01 &&
             std::abs(l.y1 - (y0 - altezza * across)) < 0.01;
    })) << "the water table "
        << altezza << " m above the base";
}

// Each force's value by hand and its arrow's head where it acts: W1 =
// 25·0.30·5.0 = 37.5, W2 = 25·0.30·5.0/2 = 18.75, W3 = 25·3.8·0.6 = 57,
// W4 = 2.4·(18·1.2 + 19·2.3 + 20.5·1.5) = 230.52, Q = 10·2.4 = 24; the
// thrust at its height on the virtual back; with water, U = (21 + 3)·3.8/2
// = 45.6 at 3.8·(3 + 42)/(3·24) = 2.375 from the toe.
TEST(SezioneMuro, TheForcesByHand) {
  for (const bool acqua : {false, true}) {
    const lavoro l = acqua ? bagnato() : asciutto();
    const muro_a_mano& a = acqua ? bagnato_a_mano : asciutto_a_mano;
    const esito_diagramma e = sezione_muro_svg(l);
    const auto t = testi_di(e.svg);
    const forze_muro f = std::get<forze_muro>(calcola_forze(l.muro->geometria, l.strati));
    const impaginazione_sezione d =
        impagina_sezione(l.muro->geometria, l.natura_sovraccarico, {f, {}, std::nullopt}, chi);
    const auto punta_a = [&](double x, double y) {
      return std::any_of(d.frecce.begin(), d.frecce.end(), [&](const freccia_sezione& r) {
        return std::abs(r.x_punta - x_sezione(d, x)) < 0.01 &&
               std::abs(r.y_punta - y_sezione(d, y)) < 0.01;
      });
    };
    std::vector<forza_a_mano> attese = a.verticali();
    EXPECT_NEAR(attese[0].valore, 37.5, 1e-9);
    EXPECT_NEAR(attese[3].valore, 230.52, 1e-9);
    for (const forza_a_mano& w : attese) {
      EXPECT_TRUE(c_e(t, w.nome + " = " + decimali(w.valore, 2))) << w.nome;
      if (w.nome != "W4") {
        EXPECT_TRUE(punta_a(w.x, w.y)) << w.nome;
      }
    }
    const spinta_a_mano s = a.spinta();
    // over and under the thrust's arrow
    const double xs = x_sezione(d, 3.8) + 40, ys = y_sezione(d, s.y);
    EXPECT_TRUE(c_e_testo(t, "S = " + decimali(s.s, 2), xs, ys - 10, 40, 8)) << decimali(s.s, 2);
    EXPECT_TRUE(c_e_testo(t, "y = " + decimali(s.y, 3), xs, ys + 10, 40, 8)) << decimali(s.y, 3);
    EXPECT_TRUE(punta_a(3.8, s.y));
    const auto [u, xu] = a.sottospinta();
    EXPECT_EQ(c_e(t, "U = " + decimali(45.6, 2)), acqua);
    if (acqua) {
      EXPECT_NEAR(u, 45.6, 1e-9);
      EXPECT_TRUE(punta_a(xu, 0));
    }
    EXPECT_EQ(std::any_of(t.begin(), t.end(), [](auto& x) { return x.testo.starts_with("U "); }),
              acqua);
  }
}

// The picture's thrust is the report's: with pi itself the layers, cut at
// H, are those of pi itself (Rankine by hand with std::numbers::pi).
TEST(SezioneMuro, TheThrustTakesTheRequestsPi) {
  lavoro l = asciutto();
  l.calcolo.pi = pi_greco::esatto;
  l.strati = strati_con_il_pi(l.strati, pi_greco::esatto);
  const auto t = testi_di(sezione_muro_svg(l).svg);
  const spinta_a_mano esatta =
      rankine(fino_a(terreno_a_mano(false), asciutto_a_mano.h()), 10, std::numbers::pi);
  const spinta_a_mano vecchia = asciutto_a_mano.spinta();
  ASSERT_NE(decimali(esatta.s, 2), decimali(vecchia.s, 2));
  EXPECT_TRUE(c_e(t, "S = " + decimali(esatta.s, 2))) << decimali(esatta.s, 2);
  EXPECT_FALSE(c_e(t, "S = " + decimali(vecchia.s, 2)));
}

// A permanent surcharge over the heel is named G2, a variable one Q.
TEST(SezioneMuro, TheSurchargesNameIsItsNature) {
  lavoro l = asciutto();
  l.natura_sovraccarico = natura_carico::permanente;
  const auto t = testi_di(sezione_muro_svg(l).svg);
  EXPECT_TRUE(c_e(t, "G2 = 24.00"));
  EXPECT_TRUE(c_e(t, "G2 sovraccarico permanente sul tallone"));
  EXPECT_FALSE(c_e(t, "Q = 24.00"));
  EXPECT_TRUE(c_e(testi_di(sezione_muro_svg(asciutto()).svg), "Q = 24.00"));
}

// The characteristic contact pressures by hand, N/B·(1 ± 6e/B) within the
// middle third and the triangle 2N/(3(B/2 − |e|)) over 3(B/2 − |e|) beyond
// it (the heel 1.0 long: e = 0.446 > B/6 = 0.4), drawn to their scale under
// the base and labelled at their ends.
TEST(SezioneMuro, TheContactPressuresByHand) {
  muro corto = muro_di_prova();
  corto.tallone = 1.0f;
  muro_a_mano corto_a_mano = asciutto_a_mano;
  corto_a_mano.tallone = 1.0;
  const struct {
    lavoro l;
    const muro_a_mano& a;
  } casi[] = {{asciutto(), asciutto_a_mano},
              {bagnato(), bagnato_a_mano},
              {lavoro_del_muro(corto, 10), corto_a_mano}};
  for (const auto& c : casi) {
    const double b = c.a.b();
    const auto [n, e] = c.a.risultante();
    const bool terzo_medio = std::abs(e) <= b / 6;
    double x1 = 0, x2 = b, p1 = n / b * (1 + 6 * e / b), p2 = n / b * (1 - 6 * e / b);
    if (!terzo_medio) {
      ASSERT_GT(e, 0);
      x2 = 3 * (b / 2 - e);
      p1 = 2 * n / x2;
      p2 = 0;
    }
    const esito_diagramma svg = sezione_muro_svg(c.l);
    const auto t = testi_di(svg.svg);
    const forze_muro f = std::get<forze_muro>(calcola_forze(c.l.muro->geometria, c.l.strati));
    const pressione_lineare contatto{x1, x2, p1, p2};
    risultante_base a_mano;
    a_mano.n = n;
    a_mano.x = b / 2 - e;
    a_mano.e = e;
    a_mano.nel_terzo_medio = terzo_medio;
    const impaginazione_sezione d =
        impagina_sezione(c.l.muro->geometria, c.l.natura_sovraccarico, {f, a_mano, contatto}, chi);
    const auto p = punti_di(svg.svg, "contatto");
    ASSERT_EQ(p.size(), 4u) << b;
    const double attesi[][2] = {{x1, 0}, {x1, p1}, {x2, p2}, {x2, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(p[i].first, x_sezione(d, attesi[i][0]), 0.01) << b << " point " << i;
      EXPECT_NEAR(p[i].second, y_pressione(d, attesi[i][1]), 0.01) << b << " point " << i;
    }
    EXPECT_TRUE(
        c_e_testo(t, "σ = " + decimali(p1, 2), x_sezione(d, x1) + 30, y_pressione(d, p1), 40, 24))
        << decimali(p1, 2);
    EXPECT_EQ(c_e(t, "σ = " + decimali(p2, 2)), terzo_medio) << decimali(p2, 2);
    const std::string forma =
        terzo_medio ? "nel terzo medio (trapezio)"
                    : "fuori dal terzo medio (triangolo largo " + decimali(x2, 3) + ")";
    const std::string riga = "N = " + decimali(n, 2) + " a x = " + decimali(b / 2 - e, 3) +
                             " dalla punta, e = " + decimali(e, 3) + ": " + forma;
    EXPECT_TRUE(c_e(t, riga)) << riga;
    // N's arrow onto the base drawn again, at x_R
    EXPECT_TRUE(std::any_of(d.frecce.begin(), d.frecce.end(), [&](const freccia_sezione& r) {
      return std::abs(r.x_punta - x_sezione(d, b / 2 - e)) < 0.01 &&
             std::abs(r.y_punta - d.y_pressioni) < 0.01;
    })) << b;
  }
}

// Walls from the squat to the slender, with and without water and
// surcharge: no two texts overlap in the drawn font, every text lies inside
// the picture.
TEST(SezioneMuro, NoTextsOverlap) {
  const struct {
    float altezza, testa, base, punta, tallone, fondazione, q;
    bool acqua;
  } casi[] = {
      {5.0f, 0.30f, 0.60f, 0.80f, 2.40f, 0.60f, 10, false},
      {5.0f, 0.30f, 0.60f, 0.80f, 2.40f, 0.60f, 10, true},
      {5.0f, 0.30f, 0.60f, 0.80f, 1.00f, 0.60f, 0, false},
      {2.0f, 0.25f, 0.25f, 0.00f, 1.20f, 0.40f, 5, false},
      {5.5f, 0.40f, 0.90f, 1.50f, 4.00f, 0.90f, 40, true},
      {3.0f, 0.20f, 0.35f, 0.30f, 6.00f, 0.40f, 200, false},
      {5.9f, 0.30f, 0.30f, 0.10f, 0.50f, 0.50f, 0, true},
  };
  for (const auto& c : casi) {
    muro m = muro_di_prova();
    m.altezza = c.altezza;
    m.spessore_testa = c.testa;
    m.spessore_base = c.base;
    m.punta = c.punta;
    m.tallone = c.tallone;
    m.spessore_fondazione = c.fondazione;
    if (c.acqua) m.falda_valle = 0.1f;
    const esito_diagramma e = sezione_muro_svg(lavoro_del_muro(m, c.q, c.acqua));
    ASSERT_EQ(e.errore, "");
    const std::string nome = "wall " + decimali(c.altezza, 2) + " on " + decimali(c.tallone, 2);
    std::smatch dimensioni;
    ASSERT_TRUE(std::regex_search(e.svg, dimensioni,
                                  std::regex("width=\"([0-9.]+)\" height=\"([0-9.]+)\"")));
    const double larghezza = std::stod(dimensioni[1]), altezza = std::stod(dimensioni[2]);
    const auto t = testi_di(e.svg);
    EXPECT_GT(t.size(), 20u) << nome;
    for (std::size_t i = 0; i < t.size(); ++i) {
      EXPECT_TRUE(t[i].sinistra() >= 0 && t[i].destra() <= larghezza && t[i].alto() >= 0 &&
                  t[i].basso() <= altezza)
          << nome << ": \"" << t[i].testo << "\" outside";
      for (std::size_t k = i + 1; k < t.size(); ++k) {
        const bool separati = t[i].destra() <= t[k].sinistra() ||
                              t[k].destra() <= t[i].sinistra() || t[i].basso() <= t[k].alto() ||
                              t[k].basso() <= t[i].alto();
        EXPECT_TRUE(separati) << nome << ": \"" << t[i].testo << "\" and \"" << t[k].testo << "\"";
      }
    }
    // every dimension drawn has its value beside it
    const lavoro l = lavoro_del_muro(m, c.q, c.acqua);
    const impaginazione_sezione d =
        impagina_sezione(m, l.natura_sovraccarico,
                         {std::get<forze_muro>(calcola_forze(m, l.strati)), {}, std::nullopt}, chi);
    EXPECT_GE(d.quote.size(), 10u) << nome;
    for (const quota_sezione& q : d.quote) {
      const double mezzo = (q.inizio + q.fine) / 2;
      EXPECT_TRUE(q.orizzontale ? c_e_testo(t, decimali(q.valore, 3), mezzo, q.posizione, 60, 16)
                                : c_e_testo(t, decimali(q.valore, 3), q.posizione, mezzo, 50, 40))
          << nome << ": " << q.valore;
    }
  }
}

// A title of 4096 characters is cut at the picture's width, which stays
// what it is without one; the SVG's own title keeps it whole.
TEST(SezioneMuro, ALongTitleDoesNotWidenThePicture) {
  const auto larghezza = [](const std::string& svg) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(svg, m, std::regex("width=\"([0-9.]+)\"")));
    return std::stod(m[1]);
  };
  lavoro l = asciutto();
  const double senza = larghezza(sezione_muro_svg(l).svg);
  l.id.titolo = std::string(4096, 'M');
  const std::string svg = sezione_muro_svg(l).svg;
  EXPECT_EQ(larghezza(svg), senza);
  EXPECT_NE(svg.find("<title>" + l.id.titolo + " · "), std::string::npos);
  const auto t = testi_di(svg);
  EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const testo_svg& e) {
    return e.bold && e.testo.starts_with("Sezione del muro") && e.testo.ends_with("M…");
  }));
}

// ---- checked by the real tools: xmllint, rsvg-convert, ImageMagick ----

// Valid XML with a title and name full of markup, drawn by rsvg-convert, its pixels where the wall,
// the soil behind, the contact pressures and the white around them are.
TEST(SezioneMuro, ValidAndRendered) {
  RICHIEDE_STRUMENTI();
  lavoro l = bagnato();
  l.id.titolo = "Muro <A> & \"B\" di via Roma";  // escaped, or xmllint refuses it
  l.id.file = "a<b>&c.toml";
  const esito_diagramma e = sezione_muro_svg(l);
  const forze_muro f = std::get<forze_muro>(calcola_forze(l.muro->geometria, l.strati));
  const auto [n, ecc] = bagnato_a_mano.risultante();
  const pressione_lineare contatto{0, 3.8, n / 3.8 * (1 + 6 * ecc / 3.8),
                                   n / 3.8 * (1 - 6 * ecc / 3.8)};
  const impaginazione_sezione d =
      impagina_sezione(l.muro->geometria, l.natura_sovraccarico, {f, {}, contatto}, chi);
  cartella_temporanea cartella;
  const auto svg = cartella.percorso() / "s.svg", png = cartella.percorso() / "s.png";
  scrivi_tutto(svg, e.svg);
  const esito_comando xml = esegui("xmllint --noout '" + svg.string() + "'");
  EXPECT_EQ(xml.stato, 0) << xml.uscita;
  const esito_comando disegno =
      esegui("rsvg-convert -o '" + png.string() + "' '" + svg.string() + "'");
  ASSERT_EQ(disegno.stato, 0) << disegno.uscita;
  const struct {
    double x, y;
    const char* colore;
    const char* cosa;
  } campioni[] = {
      {x_sezione(d, 1.3), y_sezione(d, 1.0), "C8C8C8", "the stem"},
      {x_sezione(d, 0.2), y_sezione(d, 0.1), "C8C8C8", "the toe"},
      {x_sezione(d, 3.6), y_sezione(d, 4.8), "F1E4C8", "the soil over the heel"},
      {x_sezione(d, 4.1), y_sezione(d, 0.2), "F1E4C8", "the soil beyond the virtual back"},
      {x_sezione(d, 0.8), y_sezione(d, 3.0), "FFFFFF", "in front of the stem"},
      {x_sezione(d, 1.0), y_pressione(d, contatto.p_fine / 2), "D9B26F", "the contact pressure"},
      {x_sezione(d, 3.7), y_pressione(d, contatto.p_fine) + 4, "FFFFFF", "below it at the heel"},
  };
  std::string formato;
  for (const auto& c : campioni)
    formato += "%[hex:p{" + std::to_string(static_cast<int>(c.x)) + "," +
               std::to_string(static_cast<int>(c.y)) + "}]\\n";
  const esito_comando pixel =
      esegui("convert '" + png.string() + "' -format '" + formato + "' info:");
  ASSERT_EQ(pixel.stato, 0) << pixel.uscita;
  std::istringstream righe(pixel.uscita);
  for (const auto& c : campioni) {
    std::string colore;
    righe >> colore;
    EXPECT_EQ(colore.substr(0, 6), c.colore) << c.cosa;
  }
}

}  // namespace
