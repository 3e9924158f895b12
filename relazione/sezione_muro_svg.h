#ifndef SPINTA_RELAZIONE_SEZIONE_MURO_SVG_H_
#define SPINTA_RELAZIONE_SEZIONE_MURO_SVG_H_

#include <optional>
#include <string>
#include <vector>

#include "model/fattori.h"
#include "model/lavoro.h"
#include "model/muro.h"
#include "model/verifiche_muro.h"
#include "relazione/diagramma.h"
#include "relazione/intestazione.h"

// The cross-section of a cantilever wall as an SVG picture, drawn to one
// scale across and down: the stem and the footing, the ground in front and
// behind, the layers behind down to the base with the water tables, the
// virtual back through the heel's edge dashed, the dimensions of the wall,
// the characteristic forces as arrows with their values (the weights at
// their centroids, the surcharge over the heel, the thrust on the virtual
// back at its height, the uplift at its centroid) and below the wall, on the
// same horizontal scale, the characteristic contact pressures under the
// base. It shares the pressure diagram's font, boxes and labels.

// The wall's outline in m: x from the toe, heights above the base.
struct profilo_muro {
  double punta = 0, fusto_base = 0, fusto_testa = 0, tallone = 0, b = 0;
  double altezza = 0, fondazione = 0, h = 0;  // the stem, the footing, H
  double interramento = 0;                    // the ground in front, above the base
  std::optional<double> falda_valle;          // the water in front, above the base
  double x_fusto_monte() const { return punta + fusto_base; }             // the stem's back face
  double x_testa_valle() const { return x_fusto_monte() - fusto_testa; }  // its front at the top
  // x of the stem's front face at height y, between the footing and the top.
  double faccia_valle(double y) const {
    return punta + (x_testa_valle() - punta) * (y - fondazione) / altezza;
  }
};

// A dimension line between two points of the wall, in the picture's pixels:
// horizontal (y fixed) from x1 to x2, or vertical (x fixed) from y1 to y2;
// riferimento is where its extension lines start, across the line, at each
// end.
struct quota_sezione {
  bool orizzontale = true;
  double inizio = 0, fine = 0;  // along the line
  double posizione = 0;         // across it
  double riferimento_inizio = 0, riferimento_fine = 0;
  double valore = 0;  // the length it measures, in m
};

// What an arrow stands for, which sets its colour.
enum class tipo_forza { peso, sovraccarico, spinta, sottospinta };

// An arrow in the picture's pixels, from its tail to its head, where the
// force is applied.
struct freccia_sezione {
  tipo_forza tipo = tipo_forza::peso;
  double x_coda = 0, y_coda = 0, x_punta = 0, y_punta = 0;
};

// The picture laid out.
struct impaginazione_sezione {
  profilo_muro profilo;
  double larghezza = 0, altezza = 0;
  double pixel_per_metro = 0;  // across and down alike
  double x_punta = 0;          // the toe, x = 0
  double y_base = 0;           // the base, height 0
  double x_terreno_valle = 0;  // where the ground in front starts on the left, in m (< 0)
  double x_terreno_monte = 0;  // where the ground behind ends on the right, in m (> B)
  // The contact pressures' strip: the base drawn again at y_pressioni, the
  // pressures below it at pixel_per_pressione.
  double y_pressioni = 0;
  double pixel_per_pressione = 0;
  std::vector<quota_sezione> quote;
  std::vector<freccia_sezione> frecce;
  // Every text, laid out so that no two boxes overlap.
  std::vector<etichetta> etichette;
  std::vector<richiamo> richiami;
};

// x of a distance from the toe and y of a height above the base, in m.
double x_sezione(const impaginazione_sezione& d, double x);
double y_sezione(const impaginazione_sezione& d, double y);
// y of a contact pressure in its strip.
double y_pressione(const impaginazione_sezione& d, double p);

// What the picture is drawn from, worked out through model/ once.
struct figure_sezione {
  forze_muro forze;                           // calcola_forze of the wall and the request's layers
  risultante_base risultante;                 // the characteristic one
  std::optional<pressione_lineare> contatto;  // empty when the resultant leaves the base
};

// Lays out the picture of the wall m, whose figures f are; n, the
// surcharge's nature, names its force. chi as for the pressure diagram.
impaginazione_sezione impagina_sezione(const muro& m, natura_carico n, const figure_sezione& f,
                                       const identificazione& chi);

// The self-contained SVG of l's wall on its layers (l.strati, cut at the
// virtual back's height H when they reach below it), or the reason for
// refusing a request without a wall, with a wall out of its ranges, or with
// layers that do not reach H or give figures that are not finite.
esito_diagramma sezione_muro_svg(const lavoro& l);

#endif  // SPINTA_RELAZIONE_SEZIONE_MURO_SVG_H_
