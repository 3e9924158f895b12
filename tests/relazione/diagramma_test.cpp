/*
 * Checks the drawing of the pressures on a wall at two levels. The Diagramma tests read the
 * layout's boxes, boundary lists and SVG text directly, while the Disegno tests turn an SVG into a
 * PNG with outside programs and look at its pixels. For a pixel test, the layout from impaginato
 * and the picture from esito_svg must come from the same layers and the same identification,
 * because x_di and y_di of that layout say where to sample the picture. The wall builders at the
 * top are shared by both groups, so changing a layer there also changes the expected texts, counts
 * and sample points.
 */
#include "relazione/diagramma.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <sstream>

#include "model/lavoro.h"
#include "model/ricalcolo.h"
#include "model/statica.h"
#include "numeri/testo.h"
#include "tests/diagramma_prova.h"
#include "tests/processo.h"
#include "tests/strati_prova.h"
#include "tests/strumenti_prova.h"

namespace {

// The program name and date are fixed, so a picture depends on nothing but the layers and the file
// name given here.
identificazione chi(const char* file) { return {"spinta 1.0", "2026-01-01", "", file}; }

// The wall of the single-layer case: 4 of dry sand, no surcharge.
std::vector<terreno> un_strato() { return calcolati(0, {{4, 18, 0, 30, 0}}); }

// Sand, a cohesive layer with a crack, a submerged sand.
std::vector<terreno> fessura_e_falda() {
  // The pressure in layer 2 runs from -5.18 to 13.43 over 2 m, so it crosses zero 5.18 / 18.61 * 2
  // = 0.557 m below the layer's top. Layer 3 is the submerged one: its 40.57 at the base includes
  // 20.00 of water.
  return calcolati(0, {{1, 18, 0, 30, 0}, {2, 19, 10, 20, 0}, {2, 20, 0, 35, 1}});
}

// 499 layers 0.1 thick of two sands in turn, submerged from layer 301 down.
std::vector<terreno> cinquecento() {
  // Odd layers get 30 degrees and even ones 34, so the pressure jumps at each boundary instead of
  // following one smooth line.
  std::vector<strato_prova> d;
  for (int i = 1; i <= massimo_strati; ++i)
    d.push_back({0.1f, 18, 0, i % 2 ? 30.0f : 34.0f, i > 300});
  return calcolati(0, d);
}

// Labels come first, then symbols: in a failure message a box number below etichette.size() is a
// label, and the rest count on into simboli.
std::vector<riquadro> ingombri(const impaginazione& d) {
  std::vector<riquadro> r;
  for (const etichetta& e : d.etichette) r.push_back(e.ingombro);
  for (const simbolo& s : d.simboli) r.push_back(s.ingombro);
  return r;
}

// Thickness, sa1 and sa2 must be finite, since the picture's geometry rests on them. The reason
// names the layer counting from 1, so a bad value in the second element reads "strato 2".
TEST(Diagramma, RefusesWhatCannotBeDrawn) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const terreno buono = memorizzato(1, 18, 0, 30, 0.33f, 18, 0, 6, 0);
  const struct {
    std::vector<terreno> strati;
    const char* motivo;
  } casi[] = {
      {{}, "nessuno strato"},
      {{buono, memorizzato(nan, 18, 0, 30, 0.33f, 18, 0, 6, 0)},
       "strato 2: valore non finito di potenza"},
      {{memorizzato(1, 18, 0, 30, 0.33f, 18, -inf, 6, 0)}, "strato 1: valore non finito di sa1"},
      {{buono, buono, memorizzato(1, 18, 0, 30, 0.33f, 18, 0, inf, 0)},
       "strato 3: valore non finito di sa2"},
  };
  for (const auto& c : casi) {
    // The whole reason is compared, so rewording a message means changing the table too. A refusal
    // must also leave the SVG empty, not half written.
    const esito_diagramma e = esito_svg(c.strati, chi("f.dat"));
    EXPECT_EQ(e.errore, c.motivo);
    EXPECT_EQ(e.svg, "");
  }
  // what only the report needs may be anything
  const float sporchi[] = {nan, inf};
  // v fills the five arguments between the thickness and sa1; an empty reason means the layer is
  // accepted.
  for (float v : sporchi)
    EXPECT_EQ(motivo_rifiuto_diagramma(std::vector{memorizzato(1, v, v, v, v, v, 0, 6, 0)}), "");
}

TEST(Diagramma, NoTwoLabelsOverlapAndAllFitThePicture) {
  // Close to the largest float, about 3.4e38: adding two of these in float already gives infinity,
  // so the layout has to keep its coordinates finite by other means.
  const float grande = 3e38f;
  // Thicknesses run from 0.02 to 0.08, with 0.3 more on each eleventh layer; one layer in four has
  // cohesion. Water comes in runs of 20 layers followed by 30 dry ones, which makes ten runs in
  // 499 layers. The differing periods mix thick, cracked and submerged layers in many
  // combinations.
  std::vector<strato_prova> varie;
  for (int i = 0; i < massimo_strati; ++i)
    varie.push_back({0.02f + 0.3f * static_cast<float>(i % 11 == 0) + 0.01f * (i % 7), 18,
                     i % 4 == 0 ? 12.0f : 0.0f, 28.0f + static_cast<float>(i % 5), i % 50 < 20});
  // Finite values are enough to be drawn, so negative thickness, zero pressure and pure tension
  // belong here and not among the refusals.
  const struct {
    const char* nome;
    std::vector<terreno> strati;
  } casi[] = {
      {"one layer", un_strato()},
      {"crack and water table", fessura_e_falda()},
      {"499 layers", cinquecento()},
      {"499 layers of every thickness, cracks and runs of water", calcolati(2, varie)},
      {"negative thickness",
       {memorizzato(2, 18, 0, 30, 0.3f, 36, 0, 10, 0),
        memorizzato(-3, 18, 0, 30, 0.3f, -18, 10, -5, 1)}},
      {"no pressure at all", {memorizzato(1, 0, 0, 90, 0, 0, 0, 0, 0)}},
      {"all in tension", {memorizzato(2, 1, 20, 30, 0.25f, 2, -20, -19.5f, 0)}},
      {"largest values",
       {memorizzato(grande, grande, grande, grande, grande, grande, -grande, grande, 1),
        memorizzato(grande, 1, 1, 1, 1, 1, grande, -grande, 0)}},
  };
  for (const auto& c : casi) {
    const impaginazione d = impaginato(c.strati, chi("un nome di file piuttosto lungo.dat"));
    const auto r = ingombri(d);
    // Compares each pair once, labels against symbols as well as against each other. The index k
    // starts after i because a box would overlap itself.
    for (std::size_t i = 0; i < r.size(); ++i) {
      EXPECT_GE(r[i].x, 0) << c.nome << " box " << i;
      EXPECT_GE(r[i].y, 0) << c.nome << " box " << i;
      EXPECT_LE(r[i].x + r[i].larghezza, d.larghezza) << c.nome << " box " << i;
      EXPECT_LE(r[i].y + r[i].altezza, d.altezza) << c.nome << " box " << i;
      for (std::size_t k = i + 1; k < r.size(); ++k)
        EXPECT_FALSE(si_sovrappongono(r[i], r[k]))
            << c.nome << ": boxes " << i << " and " << k << " " << r[i].x << "," << r[i].y << " "
            << r[k].x << "," << r[k].y;
    }
  }
}

// The design, the seismic and the crack water's pictures keep every label
// apart and inside.
TEST(Diagramma, EveryCaseKeepsItsLabelsApart) {
  // The fourth wall is there for its deep crack: with cohesion 24.18 the pressure stays negative
  // for about 3.6 of its 4 m, leaving little height for the labels of the part that pushes.
  const std::vector<terreno> insiemi[] = {un_strato(), fessura_e_falda(), cinquecento(),
                                          calcolati(0, {{4, 19, 24.18f, 20, 0}})};
  for (const auto& strati : insiemi)
    for (int caso = 0; caso < 3; ++caso) {
      // A new lavoro on each pass keeps the settings of one case from leaking into the next. Case
      // 0 is the design, 1 the seismic and 2 the crack water; ntc is switched off explicitly in
      // the last two.
      lavoro l = lavoro_di(chi("f.dat"), stratigrafia_del_file(strati));
      l.sezioni.ntc = caso == 0;
      if (caso == 1)
        l.sezioni.sisma =
            dati_sismici{coefficienti_del_progettista{{0.1, 0.05, true}, std::nullopt}};
      l.calcolo.fessure_piene = caso == 2;
      const figure_diagramma f = figure_del_diagramma(l);
      // Stops the test here, because the layout below would otherwise be built from refused
      // figures.
      ASSERT_EQ(f.rifiuto, "");
      const impaginazione d = impagina_diagramma(l.strati, f, l.id);
      const auto r = ingombri(d);
      const std::string nome =
          std::to_string(strati.size()) + " layers, case " + std::to_string(caso);
      for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_GE(r[i].x, 0) << nome;
        EXPECT_GE(r[i].y, 0) << nome;
        EXPECT_LE(r[i].x + r[i].larghezza, d.larghezza) << nome;
        EXPECT_LE(r[i].y + r[i].altezza, d.altezza) << nome;
        for (std::size_t k = i + 1; k < r.size(); ++k)
          EXPECT_FALSE(si_sovrappongono(r[i], r[k])) << nome << ": boxes " << i << ", " << k;
      }
    }
}

// Boundary j lies under layer j, with 0 the top of the wall. The water starts at layer 301, so its
// boundary is 300, itself a tenth, and needs no exception in the check below.
TEST(Diagramma, ThinLayersLeftOutEveryTenthBoundaryKept) {
  const impaginazione d = impaginato(cinquecento(), chi("f.dat"));
  const auto& e = d.confini_etichettati;
  EXPECT_NE(std::find(e.begin(), e.end(), 0), e.end());
  EXPECT_NE(std::find(e.begin(), e.end(), massimo_strati), e.end());
  int decine = 0;
  for (int j : e) {
    // The two ends are labelled whatever their number; 499 is not a multiple of ten and would fail
    // the check.
    if (j == 0 || j == massimo_strati) continue;
    EXPECT_EQ(j % 10, 0) << "boundary " << j;
    ++decine;
  }
  // of the 49 inner tenths, at most one by the base gives way: the
  // resultant's label no longer takes a boundary's room
  EXPECT_GE(decine, 48);
  // A layer's own label reads like "1: γ 18.00"; layers 0.1 thick in a wall of 49.9 have no room
  // for one.
  for (const etichetta& t : d.etichette)
    EXPECT_EQ(t.testo.find(": γ "), std::string::npos) << t.testo;
}

// The resultant leaves the tension out: 3.00 from layer 1, 9.69 from the part of layer 2 below the
// crack and 55.73 from layer 3 give about 68.4. Subtracting the tension would lower it by some
// 1.4.
TEST(Diagramma, EachLayerLabelledWhereItHasRoom) {
  const impaginazione d = impaginato(fessura_e_falda(), chi("f.dat"));
  // A set keeps one copy of each text, so the count below tells whether a text is present, not how
  // often it is drawn.
  std::set<std::string> testi;
  for (const etichetta& t : d.etichette) testi.insert(t.testo);
  for (const char* atteso :
       {"1: γ 18.00, c 0.00, φ 30.00", "2: γ 19.00, c 10.00, φ 20.00",
        "3: γ 20.00, c 0.00, φ 35.00, sotto falda", "z0 = 0.557 m (profondità 1.557 m)",
        "R = 68.41 kN/m a 1.232 m dalla base", "σa = 0.00", "σa = 5.99", "σa = -5.18", "σa = 13.43",
        "σa = 15.16", "σa = 40.57", "u = 20.00", "0.000", "1.000", "3.000", "5.000", "5.000 m"})
    EXPECT_EQ(testi.count(atteso), 1u) << atteso;
  // the top and the base, then where the run of submerged layers starts
  EXPECT_EQ(d.confini_etichettati, (std::vector<int>{0, 3, 2, 1}));
}

// falde holds the index, from 0, of the first layer of each submerged run. With flags 0, 1, 1, 0,
// 1 the runs start at 1 and 4; once layer 0 is submerged too, the first run starts at 0 and index
// 1 drops out.
TEST(Diagramma, WaterTableMarkedAtTheTopOfEachRun) {
  std::vector<terreno> s;
  for (int falda : {0, 1, 1, 0, 1}) s.push_back(memorizzato(1, 18, 0, 30, 0.3f, 0, 1, 2, falda));
  EXPECT_EQ(impaginato(s, chi("f.dat")).falde, (std::vector<int>{1, 4}));
  s[0].sotto_falda = 7;  // any value but 0 is under the water table
  EXPECT_EQ(impaginato(s, chi("f.dat")).falde, (std::vector<int>{0, 4}));
}

TEST(Diagramma, NoResultantArrowWithoutAPositiveTotal) {
  const std::vector<terreno> s{memorizzato(2, 1, 20, 30, 0.25f, 2, -20, -19.5f, 0)};
  const esito_diagramma e = esito_svg(s, chi("f.dat"));
  EXPECT_EQ(e.svg.find("R = "), std::string::npos);
  // The search includes the closing bracket and the end tag, so it matches a complete text element
  // and not a phrase inside a longer one.
  EXPECT_NE(e.svg.find(">spinta totale nulla: nessuna risultante sul muro</text>"),
            std::string::npos);
  // the legend names only what is drawn: the tension, nothing pushing
  EXPECT_NE(e.svg.find(">trazione non considerata</text>"), std::string::npos);
  EXPECT_EQ(e.svg.find(">pressione efficace del terreno</text>"), std::string::npos);
  EXPECT_EQ(e.svg.find(">pressione dell'acqua</text>"), std::string::npos);
  EXPECT_EQ(e.svg.find(">falda</text>"), std::string::npos);
  // The counter-check: a wall that does push shows "R = ", so its absence above is not due to a
  // changed wording.
  EXPECT_NE(esito_svg(un_strato(), chi("f.dat")).svg.find("R = "), std::string::npos);
}

TEST(Diagramma, SelfContainedWithTheTextEscaped) {
  const std::string svg = esito_svg(un_strato(), chi("a<b>&\"c\xff.dat")).svg;
  // rfind with position 0 can match at the very start only, so nothing may come before the XML
  // declaration.
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  for (const char* vietato : {"<script", "href", "url(", "@import", "<image", "<b>", "\xff"})
    EXPECT_EQ(svg.find(vietato), std::string::npos) << vietato;
  // The byte FF cannot occur in UTF-8; it must come out as U+FFFD, the three bytes EF BF BD, or
  // the XML would be malformed.
  EXPECT_NE(svg.find("a&lt;b&gt;&amp;&quot;c\xEF\xBF\xBD.dat"), std::string::npos);
  // The same family and size are used to measure the drawn text in EstimatedBoxesHoldTheDrawnText;
  // if the picture's font changes, that test must follow.
  EXPECT_NE(svg.find(std::string("font-family=\"") + famiglia_carattere + "\" font-size=\"12"),
            std::string::npos);
}

// Pictures checked by the real tools: xmllint for the XML, rsvg-convert to
// draw it, ImageMagick's convert to read the pixels.

// Checks the SVG with xmllint and draws it; the path of the PNG.
std::string disegnato(const cartella_temporanea& cartella, const std::string& svg,
                      const std::string& nome) {
  // The PNG lies inside cartella, so the caller keeps that object alive while using the returned
  // path.
  const auto file_svg = cartella.percorso() / (nome + ".svg");
  const auto file_png = cartella.percorso() / (nome + ".png");
  scrivi_tutto(file_svg, svg);
  const esito_comando xml = esegui("xmllint --noout '" + file_svg.string() + "'");
  // EXPECT and not ASSERT, because gtest's fatal checks cannot be used in a function that returns
  // a value. After a failure the path is still returned, and reading the missing picture then
  // fails in controlla_pixel.
  EXPECT_EQ(xml.stato, 0) << xml.uscita;
  const esito_comando png =
      esegui("rsvg-convert -o '" + file_png.string() + "' '" + file_svg.string() + "'");
  EXPECT_EQ(png.stato, 0) << png.uscita;
  return file_png.string();
}

struct campione {
  double x, y;
  std::string colore;  // RRGGBB as ImageMagick writes it
  std::string cosa;
};

// Builds one format string with an entry per sample, so convert runs once and prints one colour a
// line, in the order of campioni. Coordinates are rounded down to the pixel that contains them,
// one SVG unit being one pixel.
void controlla_pixel(const std::string& png, const std::vector<campione>& campioni) {
  std::string formato;
  for (const campione& c : campioni)
    formato += "%[hex:p{" + std::to_string(static_cast<int>(std::floor(c.x))) + "," +
               std::to_string(static_cast<int>(std::floor(c.y))) + "}]\\n";
  const esito_comando e = esegui("convert '" + png + "' -format '" + formato + "' info:");
  ASSERT_EQ(e.stato, 0) << e.uscita;
  std::istringstream righe(e.uscita);
  for (const campione& c : campioni) {
    std::string colore;
    righe >> colore;
    // Six digits are compared, which drops an alpha pair if one follows. If the output is too
    // short, colore stays empty and the comparison fails without throwing.
    EXPECT_EQ(colore.substr(0, 6), c.colore) << c.cosa << " at " << c.x << "," << c.y;
  }
}

// Background, earth pressure and tension. These must equal the fills used by the drawing code,
// digit for digit and in capitals.
const std::string fondo = "FFFFFF", spinta = "D9B26F", trazione = "F6D5D5";

// The pressure at depth z of a layer whose top lies at tetto.
double pressione(const terreno& s, double tetto, double z) {
  // Linear between sa1 at the top and sa2 at the base, so the thickness must not be zero. In the
  // cracked layer, at depth 2: -5.18 + 18.61 * 1 / 2 = 4.13.
  return double{s.sa1} + (double{s.sa2} - double{s.sa1}) * (z - tetto) / double{s.potenza};
}

TEST(Disegno, SingleLayerTriangle) {
  RICHIEDE_STRUMENTI();
  const auto s = un_strato();
  const impaginazione d = impaginato(s, chi("f.dat"));
  cartella_temporanea cartella;
  const std::string png = disegnato(cartella, esito_svg(s, chi("f.dat")).svg, "uno");
  // The pressure is 6 per metre of depth. At 3 m it is 18, so the first sample sits at 9, well
  // inside; at 0.5 m it is 3, far left of the sample at 21.6.
  const auto p = [&](double z) { return pressione(s[0], 0, z); };
  controlla_pixel(png, {
                           {x_di(d, p(3) / 2), y_di(d, 3), spinta, "inside the triangle"},
                           {x_di(d, p(3.9) * 0.9), y_di(d, 3.9), spinta, "near the base"},
                           {x_di(d, p(1)) + 10, y_di(d, 1), fondo, "right of the pressure line"},
                           {x_di(d, p(4) * 0.9), y_di(d, 0.5), fondo, "above the line"},
                           {x_di(d, p(3)) + 8, y_di(d, 3), fondo, "right of it lower down"},
                       });
}

TEST(Disegno, CrackAndWaterTable) {
  RICHIEDE_STRUMENTI();
  const auto s = fessura_e_falda();
  const impaginazione d = impaginato(s, chi("f.dat"));
  const statica_muro m = calcola_statica(stratigrafia_del_file(s));
  cartella_temporanea cartella;
  const std::string png = disegnato(cartella, esito_svg(s, chi("f.dat")).svg, "fessura");
  // Measured from the top of layer 2, not of the wall, hence the 1 added to it below.
  const double z0 = m.strati[1].parte.z0;
  const auto p2 = [&](double z) { return pressione(s[1], 1, z); };
  const auto p3 = [&](double z) { return pressione(s[2], 3, z); };
  // With z0 = 0.557 these are depths of about 1.14, a quarter of the way down the tension, and
  // 2.57, well into the part that pushes. Both keep clear of the zero point, where the coloured
  // strip narrows to nothing.
  const double in_trazione = 1 + z0 / 4, sotto = 1 + z0 + 0.7 * (2 - z0);
  controlla_pixel(png, {
                           {x_di(d, p2(in_trazione) / 2), y_di(d, in_trazione), trazione,
                            "the tension above the crack"},
                           {x_di(d, 2), y_di(d, in_trazione), fondo, "no pressure beside it"},
                           {x_di(d, p2(sotto) / 2), y_di(d, sotto), spinta, "below the crack"},
                           {x_di(d, p2(sotto)) + 8, y_di(d, sotto), fondo, "right of it"},
                           {x_di(d, double{s[2].ka} * 61.0 / 2), y_di(d, 3.5), spinta,
                            "the effective pressure of the submerged layer, ka (76 - 15)"},
                           {x_di(d, p3(3.5)) + 8, y_di(d, 3.5), fondo, "right of it"},
                       });
}

TEST(Disegno, FiveHundredLayers) {
  RICHIEDE_STRUMENTI();
  const auto s = cinquecento();
  const impaginazione d = impaginato(s, chi("f.dat"));
  const statica_muro m = calcola_statica(stratigrafia_del_file(s));
  cartella_temporanea cartella;
  const std::string png = disegnato(cartella, esito_svg(s, chi("f.dat")).svg, "cinquecento");
  // The resultant's height is measured from the base while y_di takes a depth from the top. The
  // optional is read unchecked, which holds because this wall has a positive thrust.
  const double y_risultante = y_di(d, m.altezza_muro - *m.altezza_risultante);
  std::vector<campione> campioni;
  // the middle of layers halfway between two tenths, where no line is drawn
  for (int i = 105; i < massimo_strati; i += 50) {
    const statica_strato& st = m.strati[i - 1];
    const double z = (st.tetto + st.fondo) / 2, y = y_di(d, z);
    // Within 8 pixels of the resultant its arrow could cover the sample, so the layer is passed
    // over.
    if (std::abs(y - y_risultante) < 8) continue;
    // Takes the largest pressure of the layer and its two neighbours, s[i - 2] to s[i], because
    // the alternating sands make one of them stick out further and a thin layer leaves few pixels
    // between them.
    double massima = 0;
    for (int k = i - 2; k <= i; ++k)
      massima = std::max({massima, double{s[k].sa1}, double{s[k].sa2}});
    const std::string strato = "layer " + std::to_string(i);
    // a quarter of the pressure lies in the earth band: ka σ'v exceeds u
    campioni.push_back({x_di(d, pressione(s[i - 1], st.tetto, z) / 4), y, spinta, strato});
    campioni.push_back({x_di(d, massima) + 8, y, fondo, strato + ", right of it"});
  }
  // Of 16 possible samples, one layer's pair may be lost to the resultant; losing more would mean
  // the loop no longer tests what it should.
  ASSERT_GE(campioni.size(), 14u);
  controlla_pixel(png, campioni);
}

// Every text of two pictures drawn on its own row: the ink must stay in the
// box the layout reserved for it.
TEST(Disegno, EstimatedBoxesHoldTheDrawnText) {
  RICHIEDE_STRUMENTI();
  std::vector<etichetta> testi;
  for (const auto& s : {fessura_e_falda(), cinquecento()})
    // a name with accents, wide letters and wide signs outside ASCII
    for (const etichetta& e : impaginato(s, chi("Perché «muro» È_WM%×××.dat")).etichette)
      testi.push_back(e);
  // and runs of the widest characters of each kind
  for (const char* t : {"××××××××", "γφ³·«»▽è", "ÈÀÉÈÀÉ", "WWWMMM%%%", "mmmmmmmm", "0123456789"})
    testi.push_back({t, 0, 0, ancoraggio::inizio, false, {}});
  // Row k has its baseline at 24k + 17, so the reserved box spans 5 to 20 of the row's 24 pixels
  // and ink slightly outside it still lands in its own row. The literal 10 in the text elements
  // and the 1400x24 of the crop must agree with these values.
  constexpr double riga = 24, x = 10, base = 17;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1400\" height=\"" +
                    std::to_string(riga * testi.size()) + "\" font-family=\"" + famiglia_carattere +
                    "\" font-size=\"12\"><rect width=\"100%\" height=\"100%\" "
                    "fill=\"#ffffff\"/>\n";
  for (std::size_t k = 0; k < testi.size(); ++k)
    svg += "<text x=\"10\" y=\"" + std::to_string(riga * k + base) + "\"" +
           (testi[k].grassetto ? " font-weight=\"bold\"" : "") + ">" + in_xml(testi[k].testo) +
           "</text>\n";
  cartella_temporanea cartella;
  const std::string png = disegnato(cartella, svg + "</svg>\n", "testi");
  // The crop cuts the picture into one tile per row, +repage makes offsets count from the tile's
  // own corner, and %@ prints the bounds of the ink as width x height + x + y. Lines therefore
  // follow the order of testi.
  const esito_comando e =
      esegui("convert '" + png + "' -crop 1400x24 +repage -format '%@\\n' info:");
  ASSERT_EQ(e.stato, 0) << e.uscita;
  std::istringstream righe(e.uscita);
  for (const etichetta& t : testi) {
    std::string geometria;
    righe >> geometria;
    double w = 0, h = 0, gx = 0, gy = 0;
    ASSERT_EQ(std::sscanf(geometria.c_str(), "%lfx%lf+%lf+%lf", &w, &h, &gx, &gy), 4) << geometria;
    // the box of a label anchored at its start, relative to its row: from 1
    // left of the anchor, from 12 above the baseline to 3 below
    const double l = larghezza_stimata(t.testo, t.grassetto);
    EXPECT_GE(gx, x - 1) << t.testo;
    EXPECT_LE(gx + w, x - 1 + l) << t.testo << ": drawn " << w << " estimated " << l;
    EXPECT_GE(gy, base - 12) << t.testo;
    EXPECT_LE(gy + h, base + 3) << t.testo;
  }
}

}  // namespace
