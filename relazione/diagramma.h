#ifndef SPINTA_RELAZIONE_DIAGRAMMA_H_
#define SPINTA_RELAZIONE_DIAGRAMMA_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/acqua_fessure.h"
#include "model/lavoro.h"
#include "model/parti.h"
#include "model/progetto.h"
#include "model/statica.h"
#include "model/stratigrafia.h"
#include "model/terreno.h"
#include "relazione/intestazione.h"

// The pressure diagram of a layer set as an SVG picture: the wall on the
// left with its back face as the zero of the pressures, depth downwards to
// scale, the surcharge on the ground, the active pressure of each layer
// where it pushes on the wall as two bands (the effective earth pressure
// from the wall, the water pressure beyond it), the tension above a crack
// drawn apart over the wall, the water table, the values at the boundaries,
// the height of the retained soil and the resultant, of a layer set with its
// stored results and the surcharge derived from layer 1. The pressures are
// the characteristic static ones, or those of one case: the design
// pressures of A1+M1 by the way with the larger thrust, or the seismic ones
// of the direction with the larger S_E, each with the characteristic static
// pressures dashed beside them.

// The wall's thickness as drawn, in pixels, left of its back face.
constexpr double spessore_muro = 24;

// All text is in one sans-serif font at one size, in pixels.
constexpr const char* famiglia_carattere = "DejaVu Sans, Verdana, Arial, sans-serif";
constexpr double dimensione_carattere = 12;

// An axis-aligned box in the picture's pixels, y downwards.
struct riquadro {
  double x = 0, y = 0, larghezza = 0, altezza = 0;
};

// True when the two boxes share some area; touching edges do not count, nor
// an overlap of a millionth of a pixel.
bool si_sovrappongono(const riquadro& a, const riquadro& b);

// An upper bound of the width testo takes in the diagram's font, from the
// widths of its characters (grassetto for bold).
double larghezza_stimata(std::string_view testo, bool grassetto = false);

enum class ancoraggio { inizio, centro, fine };

struct etichetta {
  std::string testo;  // UTF-8, not escaped
  double x = 0;       // where the text is anchored
  double y = 0;       // its baseline
  ancoraggio allineamento = ancoraggio::inizio;
  bool grassetto = false;
  riquadro ingombro;  // the estimated box it covers
};

// A mark drawn in a box: a swatch of one of the fills (the effective earth
// pressure, the water pressure, the tension left out, the water in the
// cracks), the dashed line of the characteristic pressures, or the water
// table's triangle.
enum class tipo_simbolo { efficace, acqua, trazione, fessure, caratteristica, falda };

struct simbolo {
  tipo_simbolo tipo = tipo_simbolo::falda;
  riquadro ingombro;
};

// A thin line from where a value belongs to its label, drawn when the label
// had to move away to find room.
struct richiamo {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The picture laid out: its size, its scales and everything it holds.
struct impaginazione {
  double larghezza = 0, altezza = 0;
  double x_muro = 0;          // the wall's back face, where the pressure is zero
  double larghezza_muro = 0;  // the wall's body, left of its back face
  // The tension is drawn to scale up to a quarter of the plot's width; a
  // larger one is cut here, left of the wall's back face, with a break mark.
  double x_limite_trazione = 0;
  double pixel_per_pressione = 0;   // pressure grows to the right, away from the wall
  double y_cima = 0;                // y of the depth profondita_cima
  double profondita_cima = 0;       // the least depth drawn (0 unless a thickness is negative)
  double pixel_per_profondita = 0;  // depth grows downwards
  double y_asse = 0;                // the pressure axis, above the surcharge
  double y_legenda = 0;             // the baseline of the legend, below the plot
  double x_fine_grafico = 0;        // the right end of the pressure plot
  double x_valori = 0;              // where the pressure labels start, right of the plot
  double x_fine_confini = 0;        // where the boundary lines end on the right
  double x_quota = 0;               // the dimension line of the height of retained soil
  double x_tacche_profondita = 0;   // the depth ticks end here, at the wall's body
  std::vector<double> tacche;       // the pressures marked on the axis, from 0
  std::vector<double> tacche_profondita;  // the round depths marked beside the wall
  // The surcharge drawn on the ground, when it prints as more than 0.
  std::optional<double> sovraccarico;
  // Every text of the picture, laid out so that no two boxes overlap; labels
  // that found no room were left out.
  std::vector<etichetta> etichette;
  std::vector<simbolo> simboli;  // the water-table marks and the legend's swatches
  std::vector<richiamo> richiami;
  // Boundaries are numbered 0 for the top of the wall, i for the bottom of
  // layer i. Those whose depth and pressures are labelled, in the order they
  // were given room: the top and the base; where a run of submerged layers
  // starts or ends; every tenth; every fifth; the rest; each group from the
  // top down. A boundary is labelled when its labels overlap none before.
  std::vector<int> confini_etichettati;
  // Those drawn across the picture: the labelled ones and those between two
  // layers thick enough to hold a label.
  std::vector<int> confini_tracciati;
  std::vector<int> falde;  // the boundaries marked as the top of a run of submerged layers
};

// The depth of boundary j of m, numbered as in impaginazione: 0 for the top
// of the wall, i for the bottom of layer i.
double profondita_confine(const statica_muro& m, int j);

// y of a depth and x of a pressure in the picture.
double y_di(const impaginazione& p, double profondita);
double x_di(const impaginazione& p, double pressione);

// Why strati cannot be drawn ("nessuno strato", "strato 3: valore non finito
// di sa1"), or empty when it can.
std::string motivo_rifiuto_diagramma(std::span<const terreno> strati);

// One layer's pressure as the figure draws it, in kPa: linear from its top
// to its bottom, but where a design pressure on the effects bends.
struct pressione_disegnata {
  double tetto = 0;  // at the layer's top, signed: below 0 a tension
  double fondo = 0;  // at its bottom
  // Where the counted pressure bends inside the layer: its depth from the
  // top of the soil and the pressure there.
  struct punto_di_piega {
    double profondita, pressione;
  };
  std::optional<punto_di_piega> piega;
};

// The pressures of a case, or of the characteristic static one.
struct caso_diagramma {
  std::string titolo = "attive sul muro (metodo di Rankine)";  // after "Diagramma delle pressioni "
  std::string breve = "attive";  // the same in the picture's file title
};

// What the picture is drawn from, worked out through model/ once.
struct figure_diagramma {
  // The depths, each layer's crack and thrust, the total and the resultant
  // of the pressures drawn.
  statica_muro statica;
  std::vector<pressione_disegnata> pressioni;  // per layer
  std::vector<acqua_strato> acqua;             // per layer, the water's pressure as drawn
  // The water in the cracks, each zone's pressure fattore_fessure times
  // gamma_acqua per metre below its top; none unless the cracks are full.
  std::vector<zona_fessura> fessure;
  double fattore_fessure = 1;
  // The surcharge on the ground as the case takes it.
  double sovraccarico = 0;
  // The characteristic static pressures drawn dashed beside a case's: the
  // counted part of each layer, from (depth, pressure) to (depth, pressure).
  struct tratto {
    double z1, p1, z2, p2;
  };
  std::vector<tratto> caratteristiche;
  caso_diagramma caso;
  // Why the case has nothing to draw (no direction of the seismic thrust in
  // equilibrium, an undrained layer); empty when it has.
  std::string rifiuto;
};

// The characteristic static figures of s.
figure_diagramma figure_del_diagramma(const stratigrafia& s);

// The design figures of A1+M1 of s by the way v.
figure_diagramma figure_di_progetto(const stratigrafia& s, via v);

// The figures of the case l asks for: the seismic pressures when it asks
// for the seismic thrust, else the design ones when it asks for the design
// values, else the characteristic static ones; the water in the cracks when
// l.calcolo.fessure_piene.
figure_diagramma figure_del_diagramma(const lavoro& l);

// Lays out the picture of s, whose figures f are. Requires
// motivo_rifiuto_diagramma(s.strati) and f.rifiuto to be empty. chi: the title (empty for
// none), the file and the run, already safe to show.
impaginazione impagina_diagramma(const stratigrafia& s, const figure_diagramma& f,
                                 const identificazione& chi);

struct esito_diagramma {
  std::string svg;     // the whole picture; empty when refused
  std::string errore;  // why it was refused; empty on success
};

// The self-contained SVG of the layers of l, of the case that l asks for
// (see figure_del_diagramma), the title and file of l.id in its heading and
// the program, file and date in its footer, or the reason for refusing a
// set without layers or with a non-finite thickness, sa1 or sa2, or a case
// with nothing to draw.
esito_diagramma diagramma_svg(const lavoro& l);

// The SVG of the figures f of s, as diagramma_svg draws them; the same
// requirements as impagina_diagramma's.
std::string svg_del_diagramma(const stratigrafia& s, const figure_diagramma& f,
                              const identificazione& chi);

#endif  // SPINTA_RELAZIONE_DIAGRAMMA_H_
