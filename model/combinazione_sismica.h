#ifndef SPINTA_MODEL_COMBINAZIONE_SISMICA_H_
#define SPINTA_MODEL_COMBINAZIONE_SISMICA_H_

#include <optional>
#include <variant>
#include <vector>

#include "model/opzioni_calcolo.h"
#include "model/sisma.h"
#include "model/sito.h"
#include "model/stratigrafia.h"
#include "model/terreno.h"

// The seismic combination of a wall (E + G1 + G2 + psi2 Q): every partial
// factor 1, on the actions and on the soil's parameters, which are the
// characteristic ones (M1) (NTC 2018, §7.11.1); the seismic thrust in both
// vertical directions, for the checks of sliding, bearing capacity and
// strength, and where asked again with the coefficients of the overturning
// check (beta_m increased, §7.11.6.2.1).

// The factors on the resistances of its checks are Tab. 7.11.III's,
// resistenze_slv of model/fattori.h.

// kh and kv as the engineer gives them.
// Each is the decimal given, read as a double.
struct coefficienti_dati {
  double kh = 0;         // 0 <= kh < 1
  double kv = 0;         // 0 <= kv < 1
  bool kv_dato = false;  // false: kv is the default rapporto_kv_kh kh
};

// The route of --kh: the wall's coefficients, and the overturning check's
// when --kh-ribaltamento is given.
struct coefficienti_del_progettista {
  coefficienti_dati muro;
  std::optional<coefficienti_dati> ribaltamento;
};

// What the seismic combination is asked for with: the coefficients, or the
// site they are worked out from; and psi2.
struct dati_sismici {
  std::variant<coefficienti_del_progettista, sito> origine;
  double psi2 = 1;         // 0 <= psi2 <= 1, the decimal given
  bool psi2_dato = false;  // false: the default 1
  // Where the documents say the data came from: a job file's keys, or the
  // command line's options.
  bool dal_file = false;       // the coefficients or the site
  bool psi2_dal_file = false;  // psi2, when given
};

// kh and kv of a case, kv taken in both directions.
struct coefficienti_sismici {
  double kh = 0;
  double kv = 0;
};

// The coefficients of the cases that d asks for, and the site's action
// when they are worked out from it.
struct coefficienti_dei_casi {
  coefficienti_sismici muro;
  std::optional<coefficienti_sismici> ribaltamento;
  std::optional<azione_del_sito> azione;
};
coefficienti_dei_casi calcola_coefficienti_sismici(const dati_sismici& d);

// Which coefficients a case takes.
enum class caso_sismico_di { muro, ribaltamento };

struct caso_sismico {
  caso_sismico_di di = caso_sismico_di::muro;
  verso s = verso::piu;
  coefficienti_sismici k;
  // calcola_sisma's: the thrust, or the layer where phi* < theta.
  std::variant<sisma_muro, sisma_rifiutato> esito;
};

struct sisma_di_combinazione {
  // The characteristic layers computed again under psi2 q, rounded to float
  // once, which is their surcharge; the characteristic layers themselves
  // when psi2 q is q.
  stratigrafia strati;
  // The wall's coefficients with s = +1 and s = -1, then the overturning
  // check's with s = +1 and s = -1 when asked.
  std::vector<caso_sismico> casi;
};

// What the seismic section is made from: the combination, or the refusal
// of an undrained layer.
using esito_sismico = std::variant<sisma_di_combinazione, sisma_rifiutato>;

// caratteristici: the characteristic layers and the surcharge q they were
// computed under; psi2: the surcharge's combination factor. The layers are
// computed again by calcola under psi2 q (unless that is q), and every case is figured, each
// with its own outcome. A layer with phi 0 has no K_AE in any case: the
// result is then calcola_sisma's refusal of that layer, and no case is
// figured.
esito_sismico calcola_combinazione_sismica(const stratigrafia& caratteristici,
                                           const coefficienti_sismici& muro,
                                           const std::optional<coefficienti_sismici>& ribaltamento,
                                           double psi2);
// The same with the layers computed again with the pi of o, and the cracks
// as o takes them.
esito_sismico calcola_combinazione_sismica(const stratigrafia& caratteristici,
                                           const coefficienti_sismici& muro,
                                           const std::optional<coefficienti_sismici>& ribaltamento,
                                           double psi2, const opzioni_di_calcolo& o);

// The seismic figures of a request: the coefficients of its cases and the
// combination they give.
struct figure_sismiche {
  coefficienti_dei_casi coefficienti;
  esito_sismico esito;
};

// calcola_combinazione_sismica of caratteristici with the coefficients and
// psi2 of d.
figure_sismiche calcola_sisma_dei_dati(const stratigrafia& caratteristici, const dati_sismici& d);
figure_sismiche calcola_sisma_dei_dati(const stratigrafia& caratteristici, const dati_sismici& d,
                                       const opzioni_di_calcolo& o);

#endif  // SPINTA_MODEL_COMBINAZIONE_SISMICA_H_
