// Writes the laid-out cross-section of the wall as SVG.

#include "relazione/sezione_muro_svg.h"

#include <cmath>
#include <variant>

#include "model/carico_limite.h"
#include "model/muro.h"
#include "model/verifiche_muro.h"
#include "numeri/testo.h"
#include "relazione/svg.h"

namespace {

// Turns a wall job into one SVG string, or into an error message when the wall or its layers
// cannot be drawn. sezione_muro_svg checks the input, computes the forces, gets a layout from them
// and then joins the fragments that the helpers return. The helpers share no mutable state: they
// read the layout, and several also read the wall's profile or the forces. SVG paints in document
// order, so the order in which the fragments are joined decides what covers what.
constexpr const char* colore_muro = "#c8c8c8";
constexpr const char* colore_terreno = "#f1e4c8";
constexpr const char* colore_confine = "#808080";
constexpr const char* colore_falda = "#1f5fbf";
constexpr const char* colore_peso = "#202020";
constexpr const char* colore_sovraccarico = "#404040";
constexpr const char* colore_spinta = "#b22222";
constexpr const char* colore_contatto = "#d9b26f";

using svg::linea;
using svg::n;
using svg::poligono;
using svg::punto;
using svg::testo;
using svg::tratto;

std::string pieno(const char* colore, const char* bordo, double spessore) {
  return std::string("fill=\"") + colore + "\" " + tratto(bordo, spessore);
}

// An arrowhead at (x, y), pointing along the unit vector (dx, dy).
std::string punta_freccia(double x, double y, double dx, double dy, const char* colore,
                          double l = 9) {
  // Half the width of the head's base. Pointing straight down with l = 6, w is 2.4, so the base
  // runs from x - 2.4 to x + 2.4, 6 above the point.
  const double w = l * 0.4;
  return poligono({{x, y},
                   {x - dx * l - dy * w, y - dy * l + dx * w},
                   {x - dx * l + dy * w, y - dy * l - dx * w}},
                  std::string("fill=\"") + colore + "\" stroke=\"none\"");
}

// Maps a point of the section, with x from the toe's edge and y up from the footing's base, to
// page coordinates.
punto p(const impaginazione_sezione& d, double x, double y) {
  return {x_sezione(d, x), y_sezione(d, y)};
}

// The ground's left end in front, and where it meets the wall at height y:
// the toe's edge up to the footing's top, the stem's front face above it.
double x_contro_muro(const profilo_muro& s, double y) {
  // At exactly the footing's top the toe's edge still counts. Heights above the wall are clamped
  // to s.h, so the stem's face is not extended past its top.
  return y <= s.fondazione ? 0.0 : s.faccia_valle(std::min(y, s.h));
}

std::string terreni(const impaginazione_sezione& d, const profilo_muro& s) {
  const double xm = d.x_terreno_monte, xv = d.x_terreno_valle;
  // Fill and border share one colour, so the soil shows no outline of its own; the black ground
  // lines are added separately below.
  const std::string stile = pieno(colore_terreno, colore_terreno, 0.5);
  std::string svg =
      poligono({p(d, s.x_fusto_monte(), s.h), p(d, xm, s.h), p(d, xm, 0), p(d, s.b, 0),
                p(d, s.b, s.fondazione), p(d, s.x_fusto_monte(), s.fondazione)},
               "class=\"terreno\" " + stile);
  const double i = s.interramento;
  // With a footing 0.5 thick, i = 0.4 gives a plain rectangle against the toe's edge. With i = 0.8
  // the outline meets the stem at 0.8, follows its face down to 0.5, then runs out along the toe's
  // top and down its edge.
  if (i > 0) {
    std::vector<punto> valle{p(d, xv, 0), p(d, xv, i), p(d, x_contro_muro(s, i), i)};
    if (i > s.fondazione) valle.push_back(p(d, s.punta, s.fondazione));
    if (i > s.fondazione) valle.push_back(p(d, 0, s.fondazione));
    valle.push_back(p(d, 0, 0));
    svg += poligono(valle, "class=\"terreno-valle\" " + stile);
  }
  svg += linea(x_sezione(d, s.x_fusto_monte()), y_sezione(d, s.h), x_sezione(d, xm),
               y_sezione(d, s.h), tratto("#000000", 1.5));
  // Drawn even when i is 0; the front ground then lies level with the footing's base.
  svg += linea(x_sezione(d, xv), y_sezione(d, i), x_sezione(d, x_contro_muro(s, i)),
               y_sezione(d, i), tratto("#000000", 1.5));
  return svg;
}

std::string muro_disegnato(const impaginazione_sezione& d, const profilo_muro& s) {
  return poligono(
      {p(d, 0, 0), p(d, s.b, 0), p(d, s.b, s.fondazione), p(d, s.x_fusto_monte(), s.fondazione),
       p(d, s.x_fusto_monte(), s.h), p(d, s.x_testa_valle(), s.h), p(d, s.punta, s.fondazione),
       p(d, 0, s.fondazione)},
      "class=\"muro\" " + pieno(colore_muro, "#000000", 1.5));
}

// A dashed vertical through the heel's edge, from the base up to the height of the wall's top.
std::string dorso_virtuale(const impaginazione_sezione& d, const profilo_muro& s) {
  return "<line class=\"dorso\" x1=\"" + n(x_sezione(d, s.b)) + "\" y1=\"" + n(y_sezione(d, 0)) +
         "\" x2=\"" + n(x_sezione(d, s.b)) + "\" y2=\"" + n(y_sezione(d, s.h)) + "\" " +
         tratto("#000000", 1) + " stroke-dasharray=\"6 4\"/>\n";
}

// The water table's mark, a triangle standing on its point on the line.
std::string segno_falda(double x, double y) {
  return poligono({{x - 6, y - 10}, {x + 6, y - 10}, {x, y}},
                  std::string("fill=\"none\" ") + tratto(colore_falda, 1.5));
}

// The layers' boundaries behind the wall, and the water table at the top of
// each run of submerged layers; the water table in front.
std::string strati_e_falde(const impaginazione_sezione& d, const profilo_muro& s,
                           const forze_muro& f) {
  std::string svg;
  const double xm = x_sezione(d, d.x_terreno_monte);
  // Where a line behind the wall starts: at the stem's back from the footing's top upwards, at the
  // heel's edge below it.
  const auto da = [&](double y) {
    return x_sezione(d, y >= s.fondazione ? s.x_fusto_monte() : s.b);
  };
  // Depth of the current layer's top below the wall's top. With s.h = 4 and a first layer 1.5
  // thick, the second layer's top is drawn at y = 2.5.
  double z = 0;
  const std::vector<terreno>& strati = f.strati_dorso.strati;
  for (std::size_t i = 0; i < strati.size(); ++i) {
    const double y = s.h - z;
    // Submerged flags 0, 1, 1, 0, 1 put a water mark on the second and fifth layers; a submerged
    // first layer gets one at ground level.
    const bool inizio_falda =
        strati[i].sotto_falda != 0 && (i == 0 || strati[i - 1].sotto_falda == 0);
    // The first layer's top is the ground line, which terreni already draws.
    if (i > 0)
      svg += linea(da(y), y_sezione(d, y), xm, y_sezione(d, y), tratto(colore_confine, 0.75));
    // Comes after the boundary at the same height, so that the blue line covers the grey one.
    if (inizio_falda)
      svg += linea(da(y), y_sezione(d, y), xm, y_sezione(d, y), tratto(colore_falda, 1.5)) +
             segno_falda(xm - 14, y_sezione(d, y));
    z += double{strati[i].potenza};
  }
  // A front water level below the footing's base is not drawn; one exactly at the base is.
  if (s.falda_valle && *s.falda_valle >= 0) {
    const double y = *s.falda_valle, xv = x_sezione(d, d.x_terreno_valle);
    svg += linea(xv, y_sezione(d, y), x_sezione(d, x_contro_muro(s, y)), y_sezione(d, y),
                 tratto(colore_falda, 1.5)) +
           segno_falda(xv + 14, y_sezione(d, y));
  }
  return svg;
}

// A row of arrows onto the ground behind, joined at their tails.
std::string sovraccarico(const impaginazione_sezione& d, const profilo_muro& s, float q) {
  // Written as a negation so that a NaN load also draws nothing.
  if (!(q > 0)) return "";
  const double y = y_sezione(d, s.h), alto = y - 22;
  const double x1 = x_sezione(d, s.x_fusto_monte()) + 4, x2 = x_sezione(d, d.x_terreno_monte);
  const std::string stile = tratto(colore_sovraccarico, 1);
  std::string svg = linea(x1, alto, x2, alto, stile);
  // Number of gaps, not of arrows: a width of 100 gives 5 gaps of 20 and 6 arrows. The minimum of
  // 2 keeps three arrows on a narrow strip.
  const int frecce = std::max(2, static_cast<int>((x2 - x1) / 18));
  for (int k = 0; k <= frecce; ++k) {
    const double x = x1 + (x2 - x1) * k / frecce;
    // The point stops 1 above the ground's level, just clear of the 1.5-wide ground line, and the
    // shaft ends 1 inside the head so that no gap shows.
    svg += linea(x, alto, x, y - 6, stile) + punta_freccia(x, y - 1, 0, 1, colore_sovraccarico, 6);
  }
  return "<g class=\"sovraccarico\">\n" + svg + "</g>\n";
}

// A dimension line with its extension lines and a slash at each end.
std::string quota(const quota_sezione& q) {
  const std::string stile = tratto("#000000", 0.75);
  std::string svg;
  // Takes pairs of (along, across) the dimension line and swaps them for a vertical one, so the
  // code below serves both directions.
  const auto segmento = [&](double a1, double b1, double a2, double b2) {
    return q.orizzontale ? linea(a1, b1, a2, b2, stile) : linea(b1, a1, b2, a2, stile);
  };
  svg += segmento(q.inizio, q.posizione, q.fine, q.posizione);
  for (const auto& [a, riferimento] :
       {std::pair{q.inizio, q.riferimento_inizio}, std::pair{q.fine, q.riferimento_fine}}) {
    // Points from the measured edge towards the dimension line. With the edge at 150 and the line
    // at 200, the extension line runs from 153 to 204: a gap of 3 at the edge and 4 past the line.
    const double verso = q.posizione > riferimento ? 1 : -1;
    svg += segmento(a, riferimento + verso * 3, a, q.posizione + verso * 4);
    svg += q.orizzontale ? linea(a - 3, q.posizione + 3, a + 3, q.posizione - 3, stile)
                         : linea(q.posizione - 3, a + 3, q.posizione + 3, a - 3, stile);
  }
  return "<g class=\"quota\">\n" + svg + "</g>\n";
}

// There is no default label, so compilers can warn when an enumerator is added without a colour.
// The final return covers values outside the enumerators.
const char* colore_di(tipo_forza t) {
  switch (t) {
    case tipo_forza::peso:
      return colore_peso;
    case tipo_forza::sovraccarico:
      return colore_sovraccarico;
    case tipo_forza::spinta:
      return colore_spinta;
    case tipo_forza::sottospinta:
      return colore_falda;
  }
  return colore_peso;
}

// The tail and the point must differ, since their distance l is a divisor. The shaft stops 6 short
// of the point, inside the 9-long head, so its blunt end does not stick out. From (0, 0) to (30,
// 40), l is 50 and the shaft ends at (26.4, 35.2).
std::string freccia(const freccia_sezione& a) {
  const double dx = a.x_punta - a.x_coda, dy = a.y_punta - a.y_coda;
  const double l = std::hypot(dx, dy);
  const char* colore = colore_di(a.tipo);
  return "<g class=\"forza\">\n" +
         linea(a.x_coda, a.y_coda, a.x_punta - dx / l * 6, a.y_punta - dy / l * 6,
               tratto(colore, 2)) +
         punta_freccia(a.x_punta, a.y_punta, dx / l, dy / l, colore) + "</g>\n";
}

// The base again, the middle third marked on it, and the contact pressures
// below it.
std::string pressioni(const impaginazione_sezione& d, const profilo_muro& s,
                      const std::optional<pressione_lineare>& c) {
  // The base is redrawn at its own height on the page, with the same horizontal scale as the
  // section, so the pressures line up under the wall.
  const double y0 = d.y_pressioni, x0 = x_sezione(d, 0), xb = x_sezione(d, s.b);
  std::string svg;
  if (c)
    svg += poligono({{x_sezione(d, c->x_inizio), y0},
                     {x_sezione(d, c->x_inizio), y_pressione(d, c->p_inizio)},
                     {x_sezione(d, c->x_fine), y_pressione(d, c->p_fine)},
                     {x_sezione(d, c->x_fine), y0}},
                    "class=\"contatto\" " + pieno(colore_contatto, "#000000", 0.75));
  svg += linea(x0, y0, xb, y0, tratto("#000000", 2));
  // For a base 3 wide the ticks stand at 1 and 2. Without contact pressures the base and its ticks
  // are still drawn.
  for (double terzo : {s.b / 3, 2 * s.b / 3})
    svg += linea(x_sezione(d, terzo), y0 - 4, x_sezione(d, terzo), y0 + 4, tratto("#000000", 1));
  return svg;
}

std::string richiami(const impaginazione_sezione& d) {
  std::string svg;
  for (const richiamo& r : d.richiami)
    svg += linea(r.x1, r.y1, r.x2, r.y2, tratto("#606060", 0.75));
  return svg;
}

// The labels over a white halo, so that a line under one does not cross
// its letters.
std::string testi(const impaginazione_sezione& d) {
  // The text elements inherit these attributes. paint-order puts the white stroke beneath the
  // fill; by default it would be painted over the letters.
  std::string svg =
      "<g class=\"etichette\" stroke=\"#ffffff\" stroke-width=\"3\" stroke-linejoin=\"round\" "
      "paint-order=\"stroke\">\n";
  for (const etichetta& e : d.etichette) svg += testo(e);
  return svg + "</g>\n";
}

// Leaves the svg element open; sezione_muro_svg closes it. The title is free text, so it goes
// through in_xml, and the white rectangle gives the otherwise transparent page a background.
std::string testa(const impaginazione_sezione& d, std::string_view titolo) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         n(d.larghezza) + "\" height=\"" + n(d.altezza) + "\" viewBox=\"0 0 " + n(d.larghezza) +
         " " + n(d.altezza) + "\" font-family=\"" + famiglia_carattere + "\" font-size=\"" +
         n(dimensione_carattere) + "\">\n<title>" + in_xml(titolo) + "</title>\n" +
         "<rect x=\"0\" y=\"0\" width=\"" + n(d.larghezza) + "\" height=\"" + n(d.altezza) +
         "\" fill=\"#ffffff\"/>\n";
}

std::string metri(double v) { return in_decimali(v, 3); }

// Whether the layers' figures that place and size the drawing are finite:
// the thrust and its height, the soil over the heel, the uplift.
bool figure_finite(const forze_muro& f) {
  const forza& s = f.spinta.totale;
  // A missing thrust height is accepted; only one that is present has to be finite.
  return std::isfinite(s.spinta) && (!s.altezza || std::isfinite(*s.altezza)) &&
         std::isfinite(f.terreno_sul_tallone.valore) && std::isfinite(f.terreno_sul_tallone.y) &&
         std::isfinite(f.sottospinta) && std::isfinite(f.x_sottospinta);
}

}  // namespace

// Returns the drawing with an empty message, or an empty drawing with the reason. The checks run
// in order, each before the step that relies on it.
esito_diagramma sezione_muro_svg(const lavoro& l) {
  if (!l.muro) return {"", "il file non descrive un muro"};
  const muro& m = l.muro->geometria;
  if (fuori_intervallo_muro(m)) return {"", "la geometria del muro è fuori dai suoi limiti"};
  auto calcolate = calcola_forze(m, l.strati, l.calcolo);
  // Has to return here: the std::get below throws if the variant does not hold the forces.
  if (const auto* corti = std::get_if<strati_insufficienti>(&calcolate))
    return {"", "gli strati arrivano a " + metri(corti->profondita_strati) +
                    " m, meno dell'altezza del dorso virtuale " + metri(corti->profondita) + " m"};
  figure_sezione f;
  f.forze = std::move(std::get<forze_muro>(calcolate));
  // Must come before the layout, which would carry an infinity or NaN into the page's coordinates.
  if (!figure_finite(f.forze)) return {"", "valore non finito negli strati"};
  // The resultant and the pressures are both derived from the forces just moved into f, so they
  // follow that move.
  f.risultante = risultante_caratteristica(f.forze);
  f.contatto = pressioni_caratteristiche(f.forze);
  const impaginazione_sezione d = impagina_sezione(m, l.natura_sovraccarico, f, l.id);
  // A reference into d, so the helpers draw from the very profile the layout used.
  const profilo_muro& s = d.profilo;
  std::string titolo = "Sezione del muro: " + l.id.file;
  if (!l.id.titolo.empty()) titolo = l.id.titolo + " · " + titolo;
  // The wall goes over the soil and the layer lines, which end at its faces, and the dashed line
  // goes over the wall's fill.
  std::string svg = testa(d, titolo) + terreni(d, s) + strati_e_falde(d, s, f.forze) +
                    muro_disegnato(d, s) + dorso_virtuale(d, s) +
                    sovraccarico(d, s, f.forze.strati_dorso.sovraccarico) +
                    pressioni(d, s, f.contatto);
  for (const quota_sezione& q : d.quote) svg += quota(q);
  for (const freccia_sezione& a : d.frecce) svg += freccia(a);
  // The labels come last so that their halo interrupts the lines already drawn.
  svg += richiami(d) + testi(d);
  return {svg + "</svg>\n", ""};
}
