#ifndef SPINTA_RELAZIONE_CODICE_DI_CALCOLO_H_
#define SPINTA_RELAZIONE_CODICE_DI_CALCOLO_H_

#include <span>
#include <string>
#include <string_view>

#include "relazione/validazione.h"

inline constexpr std::string_view titolo_codice_di_calcolo = "Codice di calcolo (NTC 2018, §10.2)";

// What a report computed, as its closing section says it.
struct analisi_svolte {
  bool progetto = false;  // the design values
  bool sisma = false;     // the seismic thrust
  bool muro = false;      // the wall's checks
};

// The report's closing section: the type of analysis of the sections the
// report holds, the program and its version (programma, as the heading gives
// it), the documentation, the published examples of esempi_pubblicati with
// the program's figures of each (figure, in the same order, computed by the
// report's entry), how the results are presented, and the line that leaves
// the judgement of the results to the designer.
std::string sezione_codice_di_calcolo(std::string_view programma, analisi_svolte analisi,
                                      std::span<const figure_programma> figure);

#endif  // SPINTA_RELAZIONE_CODICE_DI_CALCOLO_H_
