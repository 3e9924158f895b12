// The pressure diagram read back as a reader would: the texts and shapes of
// the SVG, and the pixels of its render by rsvg-convert, against figures
// worked out here from the layers' inputs.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "files/formato.h"
#include "model/lavoro.h"
#include "model/ricalcolo.h"
#include "model/statica.h"
#include "relazione/diagramma.h"
#include "tests/diagramma_prova.h"
#include "tests/processo.h"
#include "tests/strati_prova.h"
#include "tests/svg_prova.h"

namespace {

const identificazione chi{"spinta 1.0", "2026-01-01", "", "f.dat"};

struct poligono_svg {
  std::string classe;
  int strato;
  std::vector<std::pair<double, double>> punti;
  double area() const {  // the shoelace formula
    double a = 0;
    for (std::size_t i = 0; i < punti.size(); ++i) {
      const auto& [x1, y1] = punti[i];
      const auto& [x2, y2] = punti[(i + 1) % punti.size()];
      a += x1 * y2 - x2 * y1;
    }
    return std::abs(a) / 2;
  }
};

std::vector<poligono_svg> poligoni_di(const std::string& svg) {
  static const std::regex re("<polygon points=\"([^\"]*)\" class=\"(\\w+)\" id=\"\\w+-(\\d+)\"");
  std::vector<poligono_svg> p;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it) {
    poligono_svg g{(*it)[2], std::stoi((*it)[3]), {}};
    std::istringstream punti((*it)[1].str());
    double x, y;
    char virgola;
    while (punti >> x >> virgola >> y) g.punti.push_back({x, y});
    p.push_back(g);
  }
  return p;
}

// Random sets that the documents accept: two to eight layers of at least
// 0.8 m under walls up to 12 m, computed by calcola from plausible soils.
// The thicknesses differ, so that a 0.8 m layer stands beside thick ones in
// a tall wall, where its boundaries are closest on the figure.
std::vector<std::vector<terreno>> insiemi_casuali(int quanti, unsigned seme) {
  std::mt19937 g(seme);
  const auto tra = [&](double a, double b) {
    return static_cast<float>(std::uniform_real_distribution<double>(a, b)(g));
  };
  const auto caso = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(g) < p; };
  std::vector<std::vector<terreno>> insiemi;
  for (int k = 0; k < quanti; ++k) {
    const int n = std::uniform_int_distribution<int>(2, 8)(g);
    // each layer 0.8 m and a share of what the wall's height leaves
    const double resto = tra(0, 12 - 0.8 * n);
    std::vector<double> quote(static_cast<std::size_t>(n));
    double somma = 0;
    for (double& q : quote) somma += q = caso(0.5) ? 0 : tra(0, 1);
    std::vector<strato_prova> d;
    for (int i = 0; i < n; ++i) {
      const bool falda = caso(0.4);
      const double extra = somma > 0 ? resto * quote[static_cast<std::size_t>(i)] / somma : 0;
      d.push_back({static_cast<float>(0.8 + extra), tra(16, 22),
                   falda || caso(0.5) ? 0.0f : tra(0, 25), tra(18, 40), falda});
    }
    insiemi.push_back(calcolati(caso(0.3) ? 0.0f : tra(0, 30), d));
  }
  return insiemi;
}

std::vector<terreno> dal_file(const char* nome) {
  const std::string testo = leggi_tutto(std::filesystem::path(SPINTA_FILE) / nome);
  return leggi_file_strati(testo).strati;
}

std::vector<terreno> esempio_readme() {
  const std::string testo = leggi_tutto(std::filesystem::path(SPINTA_DOC) / "esempio.dat");
  return leggi_file_strati(testo).strati;
}

// 499 layers 0.1 thick of two sands in turn, submerged from layer 301 down.
std::vector<terreno> cinquecento() {
  std::vector<strato_prova> d;
  for (int i = 1; i <= massimo_strati; ++i)
    d.push_back({0.1f, 18, 0, i % 2 ? 30.0f : 34.0f, i > 300});
  return calcolati(0, d);
}

// The real wall: 1.5 m of γ 17, c 5, φ 26; 2.5 m of γ 18.5, φ 30; 2 m
// submerged of γ 20, φ 30, saved by the program under 10 and 20 kPa.
std::vector<std::vector<terreno>> insiemi_di_prova() {
  std::vector<std::vector<terreno>> s = insiemi_casuali(300, 22);
  s.push_back(dal_file("muro_reale_q10.dat"));
  s.push_back(dal_file("muro_reale_q20.dat"));
  s.push_back(esempio_readme());
  return s;
}

// The water pressure at each boundary worked out apart: 10 per metre below
// the top of the run of submerged layers above it.
std::vector<double> acqua_ai_confini(const std::vector<terreno>& s) {
  std::vector<double> u{0};
  double sommita = 0, z = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i].sotto_falda && (i == 0 || !s[i - 1].sotto_falda)) sommita = z;
    z += double{s[i].potenza};
    u.push_back(s[i].sotto_falda ? 10 * (z - sommita) : 0);
  }
  return u;
}

bool ha_testo_vicino(const std::vector<testo_svg>& t, const std::string& atteso, double y) {
  return std::any_of(t.begin(), t.end(), [&](const testo_svg& e) {
    return e.testo == atteso && std::abs(e.y - y) < 16;
  });
}

TEST(DiagrammaFigura, EveryBoundaryLabelledAndNoTextOverlaps) {
  for (const auto& s : insiemi_di_prova()) {
    const impaginazione d = impaginato(s, chi);
    const auto t = testi_di(esito_svg(s, chi).svg);
    const std::vector<double> u = acqua_ai_confini(s);
    double z = 0;
    for (std::size_t j = 0; j <= s.size(); ++j) {
      if (j > 0) z += double{s[j - 1].potenza};
      const double y = y_di(d, z);
      const std::string nome = "boundary " + std::to_string(j) + " of " + std::to_string(s.size());
      EXPECT_TRUE(ha_testo_vicino(t, decimali(z, 3), y)) << nome;
      if (j > 0) {
        EXPECT_TRUE(ha_testo_vicino(t, "σa = " + decimali(s[j - 1].sa2, 2), y)) << nome;
      }
      if (j < s.size()) {
        EXPECT_TRUE(ha_testo_vicino(t, "σa = " + decimali(s[j].sa1, 2), y)) << nome;
      }
      if (decimali(u[j], 2) != "0.00") {
        EXPECT_TRUE(ha_testo_vicino(t, "u = " + decimali(u[j], 2), y)) << nome;
      }
    }
    for (std::size_t i = 0; i < t.size(); ++i)
      for (std::size_t k = i + 1; k < t.size(); ++k) {
        const bool separati = t[i].destra() <= t[k].sinistra() ||
                              t[k].destra() <= t[i].sinistra() || t[i].basso() <= t[k].alto() ||
                              t[k].basso() <= t[i].alto();
        EXPECT_TRUE(separati) << "\"" << t[i].testo << "\" and \"" << t[k].testo << "\"";
      }
  }
}

TEST(DiagrammaFigura, NoExponentInAnyLabel) {
  const float grande = 1e38f;
  auto insiemi = insiemi_casuali(100, 7);
  insiemi.push_back(cinquecento());
  insiemi.push_back({memorizzato(grande, grande, grande, grande, 0.3f, grande, grande, grande, 0),
                     memorizzato(2, 18, 0, 30, 0.3f, grande, -grande, grande, 1)});
  const std::regex esponente("[0-9.][eE][-+]?[0-9]");
  for (const auto& s : insiemi) {
    const std::string svg = esito_svg(s, chi).svg;
    for (const testo_svg& t : testi_di(svg))
      EXPECT_FALSE(std::regex_search(t.testo, esponente)) << t.testo;
  }
  // the 1e38 thrust is a long label, placed whole
  const auto t = testi_di(esito_svg(insiemi.back(), chi).svg);
  const std::string lunga = "σa = " + decimali(grande, 2);  // 38 digits and 2 decimals
  EXPECT_TRUE(std::any_of(t.begin(), t.end(), [&](const testo_svg& e) { return e.testo == lunga; }))
      << lunga;
}

// The area drawn as counted, the earth band and the water band of each
// layer together, is the layer's thrust: within 0.5 % and the area of one
// pixel at the scale, coordinates being written with two decimals.
TEST(DiagrammaFigura, CountedAreaIsEachLayersThrust) {
  auto insiemi = insiemi_casuali(100, 5);
  insiemi.push_back(dal_file("muro_reale_q10.dat"));
  insiemi.push_back(dal_file("muro_reale_q20.dat"));
  insiemi.push_back(esempio_readme());
  insiemi.push_back(cinquecento());
  int con_fessura = 0;
  for (const auto& s : insiemi) {
    const impaginazione d = impaginato(s, chi);
    const double pixel = 1 / (d.pixel_per_pressione * d.pixel_per_profondita);
    std::vector<double> area(s.size() + 1, 0);
    for (const poligono_svg& p : poligoni_di(esito_svg(s, chi).svg))
      if (p.classe == "efficace" || p.classe == "acqua") area[p.strato] += p.area() * pixel;
    for (std::size_t i = 0; i < s.size(); ++i) {
      // the thrust worked out apart: the trapezoid, or below a crack the
      // triangle from z0 = H (-sa1) / (sa2 - sa1)
      const double h = s[i].potenza, sa1 = s[i].sa1, sa2 = s[i].sa2;
      double spinta = (sa1 + sa2) * h / 2;
      if (sa1 < 0) {
        ++con_fessura;
        spinta = sa2 <= 0 ? 0 : sa2 * (h - h * -sa1 / (sa2 - sa1)) / 2;
      }
      EXPECT_NEAR(area[i + 1], spinta, 0.005 * spinta + pixel) << "layer " << i + 1;
    }
  }
  EXPECT_GT(con_fessura, 20);
}

// Pictures checked by the real tools: rsvg-convert to draw them,
// ImageMagick's convert to read the pixels.

std::string esegui(const std::string& comando) {
  std::string uscita;
  FILE* p = ::popen((comando + " 2>&1").c_str(), "r");
  if (!p) return uscita;
  char blocco[4096];
  std::size_t n;
  while ((n = std::fread(blocco, 1, sizeof blocco, p)) > 0) uscita.append(blocco, n);
  const int stato = ::pclose(p);
  return WIFEXITED(stato) && WEXITSTATUS(stato) == 0 ? uscita : "ERRORE " + uscita;
}

bool strumenti_presenti() {
  return esegui("command -v rsvg-convert && command -v convert").find("ERRORE") ==
         std::string::npos;
}

#define RICHIEDE_STRUMENTI() \
  if (!strumenti_presenti()) \
  GTEST_SKIP() << "rsvg-convert or convert missing (packages librsvg2-bin, imagemagick)"

struct campione {
  double x, y;
  std::string colore;  // RRGGBB as ImageMagick writes it
  std::string cosa;
};

void controlla_pixel(const std::string& svg, const std::vector<campione>& campioni) {
  cartella_temporanea cartella;
  const auto file_svg = cartella.percorso() / "d.svg", file_png = cartella.percorso() / "d.png";
  scrivi_tutto(file_svg, svg);
  ASSERT_EQ(esegui("rsvg-convert -o '" + file_png.string() + "' '" + file_svg.string() + "'"), "");
  std::string formato;
  for (const campione& c : campioni)
    formato += "%[hex:p{" + std::to_string(static_cast<int>(std::floor(c.x))) + "," +
               std::to_string(static_cast<int>(std::floor(c.y))) + "}]\\n";
  std::istringstream righe(
      esegui("convert '" + file_png.string() + "' -format '" + formato + "' info:"));
  for (const campione& c : campioni) {
    std::string colore;
    righe >> colore;
    EXPECT_EQ(colore.substr(0, 6), c.colore) << c.cosa << " at " << c.x << "," << c.y;
  }
}

const std::string bianco = "FFFFFF", terra = "D9B26F", acqua = "6F9FD8", trazione = "F6D5D5",
                  muro = "EEEEEE";

// 3 m of dry sand (γ 18, φ 30) over 3 m of submerged sand (γ 20, φ 30): at
// depth z in the lower layer σ'a = ka (54 + 10 (z - 3)) and u = 10 (z - 3).
TEST(DiagrammaFigura, WaterApartFromEarth) {
  RICHIEDE_STRUMENTI();
  const auto s = calcolati(0, {{3, 18, 0, 30, 0}, {3, 20, 0, 30, 1}});
  const impaginazione d = impaginato(s, chi);
  const std::string svg = esito_svg(s, chi).svg;
  const double ka = s[1].ka;
  const auto efficace = [&](double z) { return ka * (54 + 10 * (z - 3)); };
  const auto u = [](double z) { return 10 * (z - 3); };
  // at the base the water band is u = 10 h_w = 30 wide, the earth band σ'a
  for (const poligono_svg& p : poligoni_di(svg)) {
    if (p.strato != 2) continue;
    const auto base = std::minmax_element(p.punti.begin(), p.punti.end(), [](auto a, auto b) {
      return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first);
    });
    const double sinistra = [&] {
      double x = 1e300;
      for (const auto& q : p.punti)
        if (std::abs(q.second - base.second->second) < 0.01) x = std::min(x, q.first);
      return x;
    }();
    const double larghezza = (base.second->first - sinistra) / d.pixel_per_pressione;
    EXPECT_NEAR(larghezza, p.classe == "acqua" ? 30 : efficace(6), 0.02) << p.classe;
  }
  std::vector<campione> c;
  for (double z : {3.5, 4.5, 5.8}) {
    const double y = y_di(d, z), xe = x_di(d, efficace(z)), xp = x_di(d, efficace(z) + u(z));
    c.push_back({(d.x_muro + xe) / 2, y, terra, "the effective pressure at " + std::to_string(z)});
    if (xp - xe > 6) c.push_back({(xe + xp) / 2, y, acqua, "the water at " + std::to_string(z)});
    c.push_back({xp + 6, y, bianco, "beyond the pressure at " + std::to_string(z)});
  }
  c.push_back({(d.x_muro + x_di(d, ka * 18 * 2.5)) / 2, y_di(d, 2.5), terra, "the dry sand"});
  controlla_pixel(svg, c);
  const auto t = testi_di(svg);
  EXPECT_TRUE(
      std::any_of(t.begin(), t.end(), [](auto& e) { return e.testo == "pressione dell'acqua"; }));
  EXPECT_TRUE(std::any_of(t.begin(), t.end(),
                          [](auto& e) { return e.testo == "pressione efficace del terreno"; }));
}

// 4 m of clay (γ 19, c 10, φ 20) with no surcharge: the crack at
// z0 = 2c / (γ √ka); the counted area starts at the wall's back face, the
// tension is drawn on the wall's side of it.
TEST(DiagrammaFigura, TheWallAtZeroWithACrackedTopLayer) {
  RICHIEDE_STRUMENTI();
  const auto s = calcolati(0, {{4, 19, 10, 20, 0}});
  const impaginazione d = impaginato(s, chi);
  const std::string svg = esito_svg(s, chi).svg;
  const double ka = s[0].ka, z0 = 2 * 10 / (19 * std::sqrt(ka));
  for (const poligono_svg& p : poligoni_di(svg))
    for (const auto& [x, y] : p.punti) {
      if (p.classe == "trazione") {
        EXPECT_LE(x, d.x_muro + 0.01);
      }
      if (p.classe == "efficace") {
        EXPECT_GE(x, d.x_muro - 0.01);
      }
    }
  const auto sa = [&](double z) { return 19 * z * ka - 2 * 10 * std::sqrt(ka); };
  std::vector<campione> c;
  for (double z : {z0 + 0.3, 2.5, 3.9}) {
    c.push_back({d.x_muro + 2, y_di(d, z), terra, "next to the wall below the crack"});
    c.push_back({x_di(d, sa(z)) + 4, y_di(d, z), bianco, "beyond the pressure"});
  }
  // a tension of more than a quarter of the largest pressure, cut at its
  // quarter of the plot
  ASSERT_GT(-sa(0), sa(4) / 4);
  c.push_back({(d.x_muro + d.x_limite_trazione) / 2, y_di(d, z0 / 4), trazione,
               "the tension over the wall"});
  c.push_back({d.x_limite_trazione - 4, y_di(d, z0 / 4), bianco, "the tension cut"});
  c.push_back({d.x_muro + 3, y_di(d, z0 / 4), bianco, "no counted pressure above the crack"});
  c.push_back({d.x_muro - d.larghezza_muro + 2, y_di(d, 3.5), muro, "the wall's body"});
  controlla_pixel(svg, c);
  const auto t = testi_di(svg);
  const std::string fessura =
      "z0 = " + decimali(z0, 3) + " m (profondità " + decimali(z0, 3) + " m)";
  EXPECT_TRUE(std::any_of(t.begin(), t.end(), [&](auto& e) { return e.testo == fessura; }))
      << fessura;
}

TEST(DiagrammaFigura, TheSurchargeDrawnWhenItIsThere) {
  const std::vector<strato_prova> sabbia{{3, 18, 0, 30, 0}};
  for (float q : {0.0f, 10.0f, 3000.0f}) {
    const std::string svg = esito_svg(calcolati(q, sabbia), chi).svg;
    const auto t = testi_di(svg);
    const bool etichetta =
        std::any_of(t.begin(), t.end(), [](auto& e) { return e.testo.starts_with("q = "); });
    const bool frecce = svg.find("<g class=\"sovraccarico\">") != std::string::npos;
    const std::string atteso = "q = " + decimali(q, 2) + " kPa";
    EXPECT_EQ(etichetta, q > 0) << q;
    EXPECT_EQ(frecce, q > 0) << q;
    if (q > 0) {
      EXPECT_TRUE(std::any_of(t.begin(), t.end(), [&](auto& e) { return e.testo == atteso; }))
          << atteso;
    }
  }
}

// The thrust of a layer from its pressures at its faces, worked out apart:
// the trapezoid, or below a crack the triangle from z0 = h (-sa1) / (sa2 - sa1).
double spinta_da_pressioni(double h, double sa1, double sa2) {
  if (!(sa1 < 0)) return (sa1 + sa2) * h / 2;
  return sa2 <= 0 ? 0 : sa2 * (h - h * -sa1 / (sa2 - sa1)) / 2;
}

double spinta_dei_calcolati(const std::vector<terreno>& s, std::size_t i) {
  return spinta_da_pressioni(s[i].potenza, s[i].sa1, s[i].sa2);
}

// The area drawn as counted (earth and water bands) per layer, in kN/m.
std::vector<double> aree_contate(const std::string& svg, const impaginazione& d,
                                 std::size_t strati) {
  const double pixel = 1 / (d.pixel_per_pressione * d.pixel_per_profondita);
  std::vector<double> area(strati + 1, 0);
  for (const poligono_svg& p : poligoni_di(svg))
    if (p.classe == "efficace" || p.classe == "acqua") area[p.strato] += p.area() * pixel;
  return area;
}

double somma(const std::vector<double>& v) {
  double t = 0;
  for (double x : v) t += x;
  return t;
}

bool ha_testo(const std::vector<testo_svg>& t, const std::string& atteso) {
  return std::any_of(t.begin(), t.end(), [&](const testo_svg& e) { return e.testo == atteso; });
}

bool contiene(const std::vector<testo_svg>& t, const std::string& parte) {
  return std::any_of(t.begin(), t.end(),
                     [&](const testo_svg& e) { return e.testo.find(parte) != std::string::npos; });
}

// 4 m of clay, γ 19, φ 20, under no surcharge: with c 24.18 the tension at
// the top, 2c √ka, is ten times the pressure at the base, γ H ka - 2c √ka;
// with c 1 it is a small part of it.
TEST(DiagrammaFigura, ALargeTensionCutAtAQuarterOfThePlot) {
  const auto forte = calcolati(0, {{4, 19, 24.18f, 20, 0}});
  const auto debole = calcolati(0, {{4, 19, 1, 20, 0}});
  ASSERT_NEAR(-forte[0].sa1 / forte[0].sa2, 10, 0.2);
  ASSERT_LT(-debole[0].sa1, debole[0].sa2 / 4);
  const impaginazione d = impaginato(forte, chi), r = impaginato(debole, chi);
  const std::string svg = esito_svg(forte, chi).svg, svg_debole = esito_svg(debole, chi).svg;
  // the scale is the pressures': the base's pressure fills the plot
  EXPECT_NEAR(x_di(d, forte[0].sa2) - d.x_muro, x_di(r, debole[0].sa2) - r.x_muro, 0.01);
  // the tension is cut at a quarter of the plot, 420 / 4 pixels from the wall
  EXPECT_NEAR(d.x_muro - d.x_limite_trazione, 105, 1e-9);
  EXPECT_LT(x_di(d, forte[0].sa1), d.x_limite_trazione - 100);
  double sinistra = 1e300;
  for (const poligono_svg& p : poligoni_di(svg))
    for (const auto& [x, y] : p.punti) sinistra = std::min(sinistra, x);
  EXPECT_NEAR(sinistra, d.x_limite_trazione, 0.01);
  EXPECT_NE(svg.find("<g class=\"interruzione\">"), std::string::npos);
  EXPECT_TRUE(ha_testo(testi_di(svg), decimali(forte[0].sa1, 2) + " kPa"))
      << decimali(forte[0].sa1, 2);
  // the wall's band keeps its width, and the figure is no wider than one
  // whose tension is drawn whole, but for the quarter of the plot
  EXPECT_EQ(d.larghezza_muro, spessore_muro);
  EXPECT_EQ(r.larghezza_muro, spessore_muro);
  EXPECT_LE(d.larghezza, r.larghezza + 105 + 20);
  // a small tension is whole, to scale, and without a break
  EXPECT_EQ(svg_debole.find("interruzione"), std::string::npos);
  EXPECT_NEAR(r.x_limite_trazione, x_di(r, debole[0].sa1), 1e-9);
  // the counted area is still the thrust
  EXPECT_NEAR(aree_contate(svg, d, 1)[1], spinta_dei_calcolati(forte, 0),
              0.005 * spinta_dei_calcolati(forte, 0) +
                  1 / (d.pixel_per_pressione * d.pixel_per_profondita));
}

// 2 m of dry sand, 3 m submerged, 2 m dry again: u is 0 at the top of the
// run and 30 at its bottom, and 0 at the top of the dry layer below, where
// both values are labelled, above and below the line; where u does not
// jump there is one label, or none when it is 0.
TEST(DiagrammaFigura, BothWaterPressuresWhereTheyJump) {
  const auto s = calcolati(0, {{2, 18, 0, 30, 0}, {3, 20, 0, 30, 1}, {2, 18, 0, 30, 0}});
  const impaginazione d = impaginato(s, chi);
  const auto t = testi_di(esito_svg(s, chi).svg);
  const auto vicini = [&](const std::string& testo, double y1, double y2) {
    return std::count_if(t.begin(), t.end(), [&](const testo_svg& e) {
      return e.testo == testo && e.y >= y1 && e.y <= y2;
    });
  };
  const double y2 = y_di(d, 2), y5 = y_di(d, 5);
  EXPECT_EQ(vicini("u = 30.00", y5 - 16, y5), 1) << "above the line at 5 m";
  EXPECT_EQ(vicini("u = 0.00", y5, y5 + 16), 1) << "below it";
  EXPECT_EQ(vicini("u = 30.00", y5, y5 + 16), 0);
  EXPECT_EQ(vicini("u = 0.00", y2 - 16, y2 + 16), 0) << "no jump at 2 m";
  // the units plainly in the heading
  EXPECT_TRUE(ha_testo(t,
                       "Unità: profondità in m, pressioni in kPa, spinte in kN/m per metro di "
                       "muro; peso di volume dell'acqua 10 kN/m³"));
}

// 1 m of sand, 3 m of clay (c 10), 2 m of submerged sand under 15 kPa.
std::vector<strato_prova> con_coesione() {
  return {{1, 18, 0, 30, 0}, {3, 19, 10, 22, 0}, {2, 20, 0, 32, 1}};
}
constexpr float q_progetto = 15;

// The design thrust of A1+M1 by both ways, worked out from the pressures of
// the layers computed under the surcharges each way takes: on the effects
// 1.3 S(0) + 1.5 (S(q) - S(0)) layer by layer, on the actions 1.3 times the
// thrust of the layers of c / 1.3 under 1.5 q / 1.3.
struct attese_progetto {
  std::vector<double> effetti, azioni;
};

attese_progetto spinte_di_progetto(float q, const std::vector<strato_prova>& d) {
  std::vector<strato_prova> azioni = d;
  for (strato_prova& s : azioni) s.coesione = static_cast<float>(double{s.coesione} / 1.3);
  const auto sq = calcolati(q, d), s0 = calcolati(0, d);
  const auto sa = calcolati(static_cast<float>(1.5 * double{q} / 1.3), azioni);
  attese_progetto a;
  for (std::size_t i = 0; i < d.size(); ++i) {
    const double q_i = spinta_dei_calcolati(sq, i), zero = spinta_dei_calcolati(s0, i);
    a.effetti.push_back(1.3 * zero + 1.5 * (q_i - zero));
    a.azioni.push_back(1.3 * spinta_dei_calcolati(sa, i));
  }
  return a;
}

TEST(DiagrammaFigura, DesignAreasAreTheDesignThrusts) {
  const auto caratteristici = stratigrafia_del_file(calcolati(q_progetto, con_coesione()));
  const attese_progetto attese = spinte_di_progetto(q_progetto, con_coesione());
  for (via v : {via::effetti, via::azioni}) {
    const figure_diagramma f = figure_di_progetto(caratteristici, v);
    const impaginazione d = impagina_diagramma(caratteristici, f, chi);
    const std::string svg = svg_del_diagramma(caratteristici, f, chi);
    const std::vector<double> area = aree_contate(svg, d, 3);
    const std::vector<double>& atteso = v == via::effetti ? attese.effetti : attese.azioni;
    const double pixel = 1 / (d.pixel_per_pressione * d.pixel_per_profondita);
    const char* nome = v == via::effetti ? "effects" : "actions";
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(area[i + 1], atteso[i], 0.005 * atteso[i] + pixel) << nome << " layer " << i + 1;
    EXPECT_NEAR(f.statica.spinta_totale, somma(atteso), 1e-3 * somma(atteso)) << nome;
    // the water's band is the water's thrust times γG1: 1.3 · 10 · 2² / 2
    double area_acqua = 0;
    for (const poligono_svg& p : poligoni_di(svg))
      if (p.classe == "acqua") area_acqua += p.area() * pixel;
    EXPECT_NEAR(area_acqua, 26, 0.005 * 26 + pixel) << nome;
    EXPECT_TRUE(contiene(testi_di(svg), "R = " + decimali(f.statica.spinta_totale, 2) + " kN/m"))
        << nome;
  }
  // the clay's crack under q is shallower than without it: on the effects
  // the pressure bends where the latter ends
  const figure_diagramma e = figure_di_progetto(caratteristici, via::effetti);
  ASSERT_TRUE(e.pressioni[1].piega);
  const auto s0 = calcolati(0, con_coesione());
  const double z0 = 3 * -s0[1].sa1 / (s0[1].sa2 - s0[1].sa1);
  EXPECT_NEAR(e.pressioni[1].piega->profondita, 1 + z0, 1e-6);
}

// The command's diagram: the way with the larger thrust, the actions' where
// a layer has cohesion (its favourable term is not factored there), named
// in the title, with the characteristic pressures dashed beside it.
TEST(DiagrammaFigura, TheDesignDiagramOfTheLargerWay) {
  lavoro l = lavoro_di(chi, stratigrafia_del_file(calcolati(q_progetto, con_coesione())));
  l.sezioni.ntc = true;
  const attese_progetto attese = spinte_di_progetto(q_progetto, con_coesione());
  ASSERT_GT(somma(attese.azioni), somma(attese.effetti));
  const esito_diagramma e = diagramma_svg(l);
  ASSERT_EQ(e.errore, "");
  const impaginazione d = impagina_diagramma(l.strati, figure_del_diagramma(l), chi);
  EXPECT_NEAR(somma(aree_contate(e.svg, d, 3)), somma(attese.azioni), 0.005 * somma(attese.azioni));
  const auto t = testi_di(e.svg);
  EXPECT_TRUE(contiene(t, "Diagramma delle pressioni di progetto A1+M1 sul muro, sulle azioni"));
  EXPECT_TRUE(ha_testo(t, "pressioni caratteristiche statiche"));
  EXPECT_NE(e.svg.find("<title>Diagramma delle pressioni di progetto A1+M1: f.dat</title>"),
            std::string::npos);
  // one dashed stroke per layer, the counted part of its characteristic pressure
  std::size_t tratteggi = 0;
  for (std::size_t p = 0; (p = e.svg.find("class=\"caratteristica\"", p)) != std::string::npos; ++p)
    ++tratteggi;
  EXPECT_EQ(tratteggi, 3u);
}

// K_AE of Mononobe and Okabe for a smooth vertical wall under horizontal
// ground, from the friction angle the stored ka stands for.
double k_ae(double ka, double theta) {
  const double phi = std::asin((1 - ka) / (1 + ka));
  const auto k = [phi](double t) {
    const double r = 1 + std::sqrt(std::sin(phi) * std::sin(phi - t) / std::cos(t));
    return std::pow(std::cos(phi - t), 2) / (std::pow(std::cos(t), 2) * r * r);
  };
  return k(theta);
}

// S_E of the layers s (c 0) under kh and kv in the direction segno: above
// the water table K_AE (1 + s kv) σv, below it K_AE (1 + s kv) (σv - u) + u,
// with θ = atan(kh / (1 + s kv)), below the water table times γ / (γ - 10).
std::vector<double> spinte_sismiche(const std::vector<terreno>& s, float q, double kh, double kv,
                                    int segno) {
  std::vector<double> spinte;
  double sv = q, u = 0;
  for (const terreno& t : s) {
    const double f = 1 + segno * kv, h = t.potenza, sv2 = sv + double{t.gamma} * h;
    const bool falda = t.sotto_falda != 0;
    const double u1 = falda ? u : 0, u2 = falda ? u1 + 10 * h : 0;
    const double theta =
        std::atan((falda ? double{t.gamma} / (double{t.gamma} - 10) : 1.0) * kh / f);
    const double k = k_ae(t.ka, theta);
    spinte.push_back(h / 2 * (k * f * (sv - u1) + u1 + k * f * (sv2 - u2) + u2));
    sv = sv2;
    u = u2;
  }
  return spinte;
}

TEST(DiagrammaFigura, SeismicAreaIsTheLargerDirectionsThrust) {
  const float q = 10;
  const auto s = calcolati(q, {{3, 18, 0, 30, 0}, {3, 20, 0, 34, 1}});
  lavoro l = lavoro_di(chi, stratigrafia_del_file(s));
  for (const auto& [kh, kv] : {std::pair{0.1f, 0.05f}, std::pair{0.25f, 0.2f}}) {
    l.sezioni.sisma = dati_sismici{coefficienti_del_progettista{{kh, kv, true}, std::nullopt}};
    const std::vector<double> piu = spinte_sismiche(s, q, kh, kv, 1);
    const std::vector<double> meno = spinte_sismiche(s, q, kh, kv, -1);
    const bool governa_piu = somma(piu) >= somma(meno);
    const std::vector<double>& atteso = governa_piu ? piu : meno;
    const esito_diagramma e = diagramma_svg(l);
    ASSERT_EQ(e.errore, "");
    const impaginazione d = impagina_diagramma(l.strati, figure_del_diagramma(l), chi);
    const std::vector<double> area = aree_contate(e.svg, d, 2);
    const double pixel = 1 / (d.pixel_per_pressione * d.pixel_per_profondita);
    for (std::size_t i = 0; i < 2; ++i)
      EXPECT_NEAR(area[i + 1], atteso[i], 0.005 * atteso[i] + pixel) << kh << " layer " << i + 1;
    const auto t = testi_di(e.svg);
    EXPECT_TRUE(contiene(t, std::string("s = ") + (governa_piu ? "+1" : "−1"))) << kh;
    EXPECT_TRUE(contiene(t, "Diagramma delle pressioni sismiche sul muro")) << kh;
    EXPECT_TRUE(contiene(t, "R = " + decimali(somma(atteso), 2) + " kN/m")) << kh;
    EXPECT_TRUE(ha_testo(t, "pressioni caratteristiche statiche")) << kh;
  }
}

TEST(DiagrammaFigura, TheSeismicDiagramOnlyOfADirectionInEquilibrium) {
  lavoro l = lavoro_di(chi, stratigrafia_del_file(calcolati(0, {{3, 18, 0, 20, 0}})));
  // tan θ = 0.9 / (1 ± 0.1): θ above 39°, φ* 20°, in both directions
  l.sezioni.sisma = dati_sismici{coefficienti_del_progettista{{0.9, 0.1, true}, std::nullopt}};
  const esito_diagramma e = diagramma_svg(l);
  EXPECT_EQ(e.svg, "");
  EXPECT_NE(e.errore.find("nessuna spinta sismica"), std::string::npos) << e.errore;
  // φ 10 (φ* 10.04°) at kh 0.17, kv 0.085: tan θ = 0.17 / 1.085 = 0.1567 below
  // tan φ* = 0.1771 with s = +1, 0.17 / 0.915 = 0.1858 above it with s = −1
  l = lavoro_di(chi, stratigrafia_del_file(calcolati(0, {{3, 18, 5, 10, 0}})));
  l.sezioni.sisma = dati_sismici{coefficienti_del_progettista{{0.17, 0.085, true}, std::nullopt}};
  const esito_diagramma uno = diagramma_svg(l);
  ASSERT_EQ(uno.errore, "");
  EXPECT_TRUE(contiene(testi_di(uno.svg), "s = +1, il solo verso in equilibrio"));
}

// With the cracks full of water each tension zone holds the water's
// triangle, 10 per metre below the zone's top, whose area is its thrust
// 1/2 · 10 · d²: one zone in a clay under no surcharge, and one through a
// layer wholly in tension into the crack of the next.
TEST(DiagrammaFigura, TheWaterInTheCracksDrawnWhenTheyAreFull) {
  const std::vector<std::vector<terreno>> insiemi = {
      calcolati(0, {{4, 19, 10, 20, 0}}),
      calcolati(0, {{1, 18, 20, 20, 0}, {3, 19, 10, 20, 0}, {2, 18, 0, 30, 0}})};
  const std::vector<double> profondita = {
      4 * -insiemi[0][0].sa1 / (insiemi[0][0].sa2 - insiemi[0][0].sa1),
      1 + 3 * -insiemi[1][1].sa1 / (insiemi[1][1].sa2 - insiemi[1][1].sa1)};
  ASSERT_LE(insiemi[1][0].sa2, 0);  // the first layer wholly in tension
  for (std::size_t k = 0; k < insiemi.size(); ++k) {
    lavoro l = lavoro_di(chi, stratigrafia_del_file(insiemi[k]));
    EXPECT_EQ(diagramma_svg(l).svg.find("class=\"fessure\""), std::string::npos);
    l.calcolo.fessure_piene = true;
    const std::string svg = diagramma_svg(l).svg;
    const impaginazione d = impagina_diagramma(l.strati, figure_del_diagramma(l), chi);
    const double pixel = 1 / (d.pixel_per_pressione * d.pixel_per_profondita);
    double area = 0;
    int zone = 0;
    for (const poligono_svg& p : poligoni_di(svg))
      if (p.classe == "fessure") {
        area += p.area() * pixel;
        ++zone;
        for (const auto& [x, y] : p.punti) EXPECT_GE(x, d.x_muro - 0.01);
      }
    const double atteso = 5 * profondita[k] * profondita[k];
    EXPECT_EQ(zone, 1) << k;
    EXPECT_NEAR(area, atteso, 0.005 * atteso + pixel) << k;
    EXPECT_TRUE(ha_testo(testi_di(svg), "acqua nelle fessure")) << k;
  }
}

}  // namespace
