#ifndef SPINTA_RELAZIONE_DIAGRAMMA_H_
#define SPINTA_RELAZIONE_DIAGRAMMA_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/terreno.h"

// The pressure diagram of a layer set as an SVG picture: the wall on the
// left, depth downwards to scale, the active pressure of each layer filled
// where it pushes on the wall, the tension above a crack drawn apart, the
// water table, the values at the boundaries and the resultant. strati: the
// layers from the top down, layer 1 first, without the surcharge slot.

struct statica_muro;

// The wall's thickness as drawn, in pixels, left of its face.
constexpr double spessore_muro = 24;

// All text is in one sans-serif font at one size, in pixels.
constexpr const char* famiglia_carattere = "DejaVu Sans, Verdana, Arial, sans-serif";
constexpr double dimensione_carattere = 12;

// An axis-aligned box in the picture's pixels, y downwards.
struct riquadro {
  double x = 0, y = 0, larghezza = 0, altezza = 0;
};

// True when the two boxes share some area; touching edges do not count.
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

// A mark drawn in a box: a swatch of the pressure fill or of the tension
// left out, or the water table's triangle.
enum class tipo_simbolo { spinta, trazione, falda };

struct simbolo {
  tipo_simbolo tipo = tipo_simbolo::falda;
  riquadro ingombro;
};

// The picture laid out: its size, its scales and everything it holds.
struct impaginazione {
  double larghezza = 0, altezza = 0;
  double x_muro = 0;                // the wall's face
  double x_zero = 0;                // x of zero pressure
  double pixel_per_pressione = 0;   // pressure grows to the right
  double y_cima = 0;                // y of the depth profondita_cima
  double profondita_cima = 0;       // the least depth drawn (0 unless a thickness is negative)
  double pixel_per_profondita = 0;  // depth grows downwards
  double y_legenda = 0;             // the baseline of the legend, below the plot
  double x_fine_grafico = 0;        // the right end of the pressure plot
  double x_valori = 0;              // where the pressure labels start, right of the plot
  double x_fine_confini = 0;        // where the boundary lines end on the right
  std::vector<double> tacche;       // the pressures marked on the axis
  // Every text of the picture, laid out so that no two boxes overlap; labels
  // that found no room were left out.
  std::vector<etichetta> etichette;
  std::vector<simbolo> simboli;  // the water-table marks and the legend's swatches
  // Boundaries are numbered 0 for the top of the wall, i for the bottom of
  // layer i. Those whose depth and pressures are labelled: the top and the
  // base first, then every tenth, every fifth and the rest where they fit.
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

// Lays out the picture of strati. Requires motivo_rifiuto_diagramma(strati)
// to be empty.
impaginazione impagina_diagramma(std::span<const terreno> strati, std::string_view nome_file);

struct esito_diagramma {
  std::string svg;     // the whole picture; empty when refused
  std::string errore;  // why it was refused; empty on success
};

// The self-contained SVG of strati, nome_file in its heading and title with
// its control characters as "?" (see mostrabile), or the reason
// for refusing a set without layers or with a non-finite thickness, sa1 or
// sa2.
esito_diagramma diagramma_svg(std::span<const terreno> strati, std::string_view nome_file);

#endif  // SPINTA_RELAZIONE_DIAGRAMMA_H_
