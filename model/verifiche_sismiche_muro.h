#ifndef SPINTA_MODEL_VERIFICHE_SISMICHE_MURO_H_
#define SPINTA_MODEL_VERIFICHE_SISMICHE_MURO_H_

#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "model/carico_limite.h"
#include "model/combinazione_sismica.h"
#include "model/fattori.h"
#include "model/muro.h"
#include "model/sisma.h"
#include "model/verifiche_muro.h"

// The checks of a cantilever wall in the seismic combination E + G1 + G2 +
// psi2 Q at the SLV (NTC 2018 §7.11.1, §7.11.6.2.1): every partial factor on
// the actions and on the soil 1, the resistances' gamma_R of Tab. 7.11.III
// (resistenze_slv of model/fattori.h), in both directions s = +1 and s = -1
// of the vertical inertia. The thrust on the virtual back is the seismic
// thrust S_E of model/sisma.h of the layers down to H, with its moment M_E
// about the base (the increment at H / 2); each weight W adds a horizontal
// inertia kh W at its centroid and s kv W to its weight. Sliding and bearing
// take the wall's kh and kv, overturning those of its own case (kh,rib,
// kv,rib). Conventions as in model/muro.h.

// The loads whose inertia the checks take, in the order the report lists
// them.
enum class carico_sismico {
  fusto_rettangolo,
  fusto_triangolo,
  fondazione,
  terreno_sul_tallone,
  sovraccarico,  // over the heel
};

struct inerzia_carico {
  carico_sismico carico = carico_sismico::fusto_rettangolo;
  // W: a weight of forze_muro; for the surcharge over the heel q tallone for
  // G2, psi2 q tallone for Q.
  double peso = 0;
  double x = 0;  // from the toe
  double y = 0;  // the height of the centroid above the base
  // Whether W weighs on the base: not a variable surcharge, which a
  // favourable variable action leaves out (§2.5.3); its inertia stays.
  bool pesa = true;
  double orizzontale = 0;  // kh W, at y
  double verticale = 0;    // s kv W, added to the weight; 0 where W does not weigh
};

// The loads of one case of coefficients in one direction.
struct azioni_sismiche {
  coefficienti_sismici k;
  verso s = verso::piu;
  std::vector<inerzia_carico> carichi;  // in the order of carico_sismico
  double spinta = 0;                    // S_E on the virtual back
  double momento_spinta = 0;            // M_E about the base
  double inerzie = 0;                   // sum kh W
  double momento_inerzie = 0;           // sum kh W y about the base
  double orizzontale = 0;               // H = S_E + sum kh W
  double pesi = 0;                      // sum (W + s kv W) of what weighs
  double momento_pesi = 0;              // sum (W + s kv W) x about the toe
};

// Why a check of a direction is not made.
enum class motivo_non_verificabile {
  nessun_equilibrio,         // phi* < theta in a retained layer
  strato_non_drenato,        // a retained layer with phi 0: no K_AE
  kh_ribaltamento_mancante,  // kh given without the overturning case's
  gamma_saturo_mancante,     // the foundation soil's, which the bearing check needs
};

struct non_verificabile {
  motivo_non_verificabile motivo = motivo_non_verificabile::nessun_equilibrio;
  // The layer and its angles, for the first two: calcola_sisma's refusal.
  sisma_rifiutato strato;
};

template <typename Verifica>
using verificabile = std::variant<Verifica, non_verificabile>;

struct scorrimento_sismico {
  // Of the direction's loads: N = sum (1 + s kv) W less the uplift (the
  // total without it on an undrained soil), for B'.
  risultante_base risultante;
  // E_d = H; R_d = (N tan delta + adesione B') / gamma_R drained, B' cu /
  // gamma_R undrained.
  risultato_verifica verifica;
};

struct carico_limite_sismico {
  risultante_base risultante;  // as for sliding
  dati_carico_limite dati;     // H_d = H, V = N, q', gamma', B'
  std::optional<carico_limite_striscia> resistenza;
  risultato_verifica verifica;  // E_d = N, R_d = q_lim B' / gamma_R
};

struct ribaltamento_sismico {
  azioni_sismiche azioni;  // with kh,rib and kv,rib
  // About the toe: E_d = M_E + sum kh W y + U x_U, R_d = sum (1 + s kv) W x
  // / gamma_R.
  risultato_verifica verifica;
};

// The checks of one direction.
struct verso_sismico {
  verso s = verso::piu;
  verificabile<azioni_sismiche> azioni;  // with the wall's kh and kv
  verificabile<scorrimento_sismico> scorrimento;
  verificabile<carico_limite_sismico> carico_limite;
  verificabile<ribaltamento_sismico> ribaltamento;
};

// A section of the stem, z below its top: in each direction V = S_E(z) + kh
// W and M = M_E(z) + kh W y of the thrust of the layers down to z (the
// increment at z / 2) and of the stem above z, its weight W at its centroid.
struct sezione_fusto_sismica {
  float z = 0;
  std::array<verificabile<sezione>, 2> versi;  // s = +1, s = -1
  // The direction of the larger V and of the larger M, the first on a tie;
  // empty when neither direction has one.
  std::optional<verso> taglio_maggiore;
  std::optional<verso> momento_maggiore;
};

struct verifiche_sismiche_muro {
  coefficienti_sismici muro;                         // kh, kv
  std::optional<coefficienti_sismici> ribaltamento;  // kh,rib, kv,rib
  // The surcharge of the seismic thrust, rounded to float: q for G2, psi2 q
  // for Q.
  float sovraccarico = 0;
  natura_sovraccarico natura = natura_sovraccarico::variabile;
  double psi2 = 1;                     // on the surcharge's inertia: 1 for G2
  std::array<verso_sismico, 2> versi;  // s = +1, s = -1
  std::vector<sezione_fusto_sismica> fusto;
};

// The checks are not made at the SLD: the ultimate ones belong to the SLV
// (§7.11.1).
struct verifiche_sismiche_non_fatte {};

// The loads of the first direction that has them (s = +1 unless it has no
// equilibrium): of the wall's case, of the overturning case; none when
// neither direction has them.
const azioni_sismiche* azioni_del_muro(const verifiche_sismiche_muro& v);
const azioni_sismiche* azioni_del_ribaltamento(const verifiche_sismiche_muro& v);

using esito_verifiche_sismiche =
    std::variant<verifiche_sismiche_muro, verifiche_sismiche_non_fatte>;

// The gamma_R of a check of Tab. 7.11.III; 1 for one it does not list.
double gamma_r_sismico(verifica v);

// f: calcola_forze of the wall m and of the characteristic layers under q;
// suolo: the foundation soil; n: the surcharge's nature; d: the seismic data
// (kh given counts as the SLV); pi converts the base's friction angle and
// the bearing factors' angles, and is the pi of Nc. The uplift as in the
// static checks, with factor 1. o: the pi of the layers' results, which
// the seismic combination computes again under psi2 q, and the water of the
// seismic tension cracks.
esito_verifiche_sismiche calcola_verifiche_sismiche_muro(const forze_muro& f, const muro& m,
                                                         const fondazione& suolo,
                                                         natura_sovraccarico n,
                                                         const dati_sismici& d, double pi = 3.14,
                                                         const opzioni_di_calcolo& o = {});

// The result of check v (sliding, bearing or overturning) of a direction,
// when it is made.
const risultato_verifica* risultato_di(const verso_sismico& s, verifica v);

// The direction whose result of check v governs, by governa_il_secondo's
// rule among the directions where it is made; empty where it is made in
// neither.
std::optional<verso> verso_che_governa(const verifiche_sismiche_muro& c, verifica v);

#endif  // SPINTA_MODEL_VERIFICHE_SISMICHE_MURO_H_
