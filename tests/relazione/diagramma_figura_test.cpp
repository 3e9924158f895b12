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
#include "model/ricalcolo.h"
#include "model/statica.h"
#include "relazione/diagramma.h"
#include "tests/diagramma_prova.h"
#include "tests/processo.h"
#include "tests/strati_prova.h"

namespace {

const identificazione chi{"spinta 1.0", "2026-01-01", "", "f.dat"};

std::string decimali(double v, int n) {
  char testo[512];
  std::snprintf(testo, sizeof testo, "%.*f", n, v);
  return testo;
}

// Advance widths of DejaVu Sans and DejaVu Sans Bold in units of 1/2048 em,
// for the printable ASCII characters from the blank on, then the few others
// the figure writes; read from the fonts' hmtx tables by
// tests/avanzamenti_dejavu.py.
constexpr int normale[] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};
constexpr int grassetto[] = {
    713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,  778,  748,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,  1716, 1716, 1716, 1188,
    2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762,  762,  1587, 1305, 2038, 1714, 1741,
    1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485, 936,  748,  936,  1716, 1024,
    1024, 1382, 1466, 1214, 1466, 1389, 891,  1466, 1458, 702,  702,  1362, 702,  2134, 1458, 1407,
    1466, 1466, 1010, 1219, 979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716};
struct altro {
  char32_t codice;
  int normale, grassetto;
};
constexpr altro altri[] = {{0x3B3, 1212, 1395}, {0x3C6, 1351, 1602}, {0x3C3, 1298, 1595},
                           {0xE0, 1255, 1382},  {0xE8, 1260, 1389},  {0xE9, 1260, 1389},
                           {0xEC, 569, 702},    {0xF2, 1253, 1407},  {0xF9, 1298, 1458},
                           {0xB3, 821, 897},    {0xB7, 651, 778},    {0xC8, 1294, 1399}};

std::u32string codici(const std::string& utf8) {
  std::u32string c;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t v = n == 1 ? b : b & (0x3F >> (n - 1));
    for (int k = 1; k < n; ++k) v = v << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    c += v;
    i += n;
  }
  return c;
}

// The drawn width at 12 pixels; a character outside the table counts as 1 em.
double larghezza_dejavu(const std::string& testo, bool bold) {
  int unita = 0;
  for (char32_t c : codici(testo)) {
    int a = 2048;
    if (c >= 0x20 && c < 0x7F) a = bold ? grassetto[c - 0x20] : normale[c - 0x20];
    for (const altro& o : altri)
      if (o.codice == c) a = bold ? o.grassetto : o.normale;
    unita += a;
  }
  return unita * 12.0 / 2048;
}

struct testo_svg {
  double x, y;
  std::string ancora, testo;
  bool bold;
  // The box of its glyphs: the font's ascent 1901/2048 and descent 483/2048.
  double sinistra() const {
    const double l = larghezza_dejavu(testo, bold);
    return ancora == "middle" ? x - l / 2 : ancora == "end" ? x - l : x;
  }
  double destra() const { return sinistra() + larghezza_dejavu(testo, bold); }
  double alto() const { return y - 12.0 * 1901 / 2048; }
  double basso() const { return y + 12.0 * 483 / 2048; }
};

std::string senza_entita(std::string s) {
  const std::pair<const char*, const char*> entita[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [e, c] : entita)
    for (std::size_t p; (p = s.find(e)) != std::string::npos;) s.replace(p, std::strlen(e), c);
  return s;
}

std::vector<testo_svg> testi_di(const std::string& svg) {
  static const std::regex re(
      "<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" text-anchor=\"(\\w+)\"( font-weight=\"bold\")?>"
      "([^<]*)</text>");
  std::vector<testo_svg> t;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it)
    t.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3], senza_entita((*it)[5]),
                 (*it)[4].matched});
  return t;
}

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

}  // namespace
