#ifndef SPINTA_RELAZIONE_RELAZIONE_H_
#define SPINTA_RELAZIONE_RELAZIONE_H_

#include <optional>
#include <string>
#include <vector>

#include "model/combinazione_sismica.h"
#include "model/lavoro.h"
#include "model/parti.h"
#include "model/progetto.h"
#include "model/verifiche_sismiche_muro.h"
#include "relazione/sezione_muro.h"
#include "relazione/validazione.h"

// The calculation report of a request, as text, as CSV, or as the figures
// the workbook lays out: one entry for each, every figure worked out
// through model/ in figure_della_relazione alone. The layers of the request
// carry their stored results and the surcharge derived from layer 1
// (stratigrafia_del_file); the thrusts are those of the stored results, and
// only the part of the surcharge is found by computing the same layers
// again without it.

// The figures of a report.
struct figure_relazione {
  parti_spinta parti;  // the characteristic thrust taken apart
  // calcola_valori_di_progetto, when the design values are asked for
  std::optional<spinta_di_progetto> progetto;
  // calcola_sisma_dei_dati, when the seismic thrust is asked for
  std::optional<figure_sismiche> sisma;
  // The thrust taken apart of the seismic combination's layers (under psi2
  // q), when it has them: the static figures its cases start from.
  std::optional<parti_spinta> parti_sismiche;
  // The wall's static checks, when the request has a wall: on the layers of
  // the request cut at the wall's H, every angle with the request's pi.
  std::optional<esito_muro> muro;
  // calcola_verifiche_sismiche_muro, when the request has a wall and the
  // seismic thrust is asked for
  std::optional<esito_verifiche_sismiche> sisma_muro;
  // calcola_esempio of every published example, in esempi_pubblicati's
  // order, for the closing section
  std::vector<figure_programma> validazione;
};

// The figures of l's report, computed as l.calcolo asks: whatever is
// computed again from the layers' data (S(0), the design layers, the
// seismic combination's layers) with its pi, to which the layers' own
// results belong, and the cracks dry or full of water. A seismic case
// without equilibrium, or an undrained layer, which has none at all, is one
// of the figures: the report is written all the same, and
// avvisi_della_relazione names it. So is a check of the wall that fails.
figure_relazione figure_della_relazione(const lavoro& l);

// What the report of figures f warns of, one line each, without a line end:
// "strato N: ..." as avvisi_spinta_sismica gives them, then "muro: ..." as
// avvisi_verifiche_muro gives them.
std::vector<std::string> avvisi_della_relazione(const figure_relazione& f);

// A document of a request: its text, and avvisi_della_relazione of its
// figures, which the command that delivers it writes as warnings.
struct documento {
  std::string testo;
  std::vector<std::string> avvisi;
};

// The report, in Italian, as UTF-8 text with "\n" line ends: the heading
// (program, date, title when there is one, file, as l.id gives them), then
// the sections "Dati" (q and how it was obtained, the number of layers, the
// height of retained soil, the layers' data, a legend), "Metodo e ipotesi"
// (the formulas and the hypotheses, which say which pi the figures take
// and whether the cracks are dry, or state the rule of the water in them
// and list the thrust it adds per tension zone), "Risultati per strato"
// (the stresses at each layer's top and bottom, the crack, the thrust and
// its parts, where it acts, a legend) and "Spinta sul muro" (the total thrust split into the
// parts of the soil, the surcharge and the water, with their heights and
// moments, a legend, S(0), the resultant's height and the overturning
// moment; its last line says that the figures so far are characteristic
// values); then the sections asked for, each under its title: the design
// values (valori_progetto.h), the seismic thrust (spinta_sismica.h), the
// wall's checks when the request has a wall (sezione_muro.h), with the
// seismic data their subsection of the seismic combination
// (verifiche_sismiche_muro.h); last the
// code's own statement (codice_di_calcolo.h), on the sections it closes. Every
// column carries its unit; columns are aligned by characters.
documento relazione_in_testo(const lavoro& l);

// The report's figures as CSV (RFC 4180, CR LF line ends, no field ever
// quoted): one header line, the same for every request, whose first columns
// are tipo and nome, then the columns of relazione/colonne.h as name[unit],
// then colonne_csv_aggiunte. A line "strato" for each layer (nome its
// number), a line "totale" (nome empty), then lines "parte" named terreno,
// sovraccarico and acqua; those four fill only spinta, altezza and momento.
// Then the lines of the sections asked for, the design values' first, each
// field under the column of its name. Stored values in the shortest text
// that reads back as the same float, the options' values as typed, computed
// figures as testo_della_figura writes them (numeri/piu_breve.h); an
// empty field where a line has no value; non-finite values as in the
// thrust report (Infinity, -Infinity, NaN, -NaN).
documento relazione_in_csv(const lavoro& l);

#endif  // SPINTA_RELAZIONE_RELAZIONE_H_
