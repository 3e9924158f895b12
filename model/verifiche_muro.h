#ifndef SPINTA_MODEL_VERIFICHE_MURO_H_
#define SPINTA_MODEL_VERIFICHE_MURO_H_

#include <optional>
#include <variant>
#include <vector>

#include "model/fattori.h"
#include "model/muro.h"
#include "model/progetto.h"
#include "model/stratigrafia.h"
#include "model/terreno.h"

// The static checks of a cantilever wall under A1+M1+R3 (NTC 2018
// §6.5.3.1.1), for the design thrust on its virtual back by each way of
// §6.2.4.1: sliding, overturning about the toe, the resultant on the base,
// and the shear and moment of the stem and of the footing (STR). The
// factors come from model/fattori.h. Conventions as in model/muro.h.

// The nature of the surcharge on the ground behind: permanente (G2) or
// variabile (Q), as a request declares it.
using natura_sovraccarico = natura_carico;

// The gamma_R of a check in a combination; 1 for a check without one.
double gamma_r(const combinazione_muro& c, verifica v);

// The factors on the vertical loads of a check.
struct fattori_verticali {
  double pesi = 1;          // the wall's weights and the soil over the heel
  double sovraccarico = 1;  // the surcharge over the heel
  double sottospinta = 1;   // the uplift
};

inline constexpr fattori_verticali fattori_caratteristici{1, 1, 1};

// Weights favourable (G1), the surcharge over the heel favourable (G2 or Q
// as n says), the uplift unfavourable (G1).
fattori_verticali fattori_favorevoli(const fattori_azioni& a, natura_sovraccarico n);
// Weights and surcharge unfavourable, the uplift unfavourable.
fattori_verticali fattori_sfavorevoli(const fattori_azioni& a, natura_sovraccarico n);

// The resultant on the base of vertical loads and a horizontal thrust.
struct risultante_base {
  // N = pesi sum W + sovraccarico q tallone - sottospinta U.
  double n = 0;
  // N x_R about the toe: the vertical loads' moments (pesi sum W x +
  // sovraccarico q tallone x - sottospinta U x_U) less the thrust's.
  double momento = 0;
  // x_R, its distance from the toe; empty when N <= 0 or the quotient is not
  // finite.
  std::optional<double> x;
  double e = 0;                   // B / 2 - x_R: > 0 towards the toe
  double larghezza_efficace = 0;  // B' = B - 2 |e|; 0 without x_R
  bool nel_terzo_medio = false;   // |e| <= B / 6
};

// A resultant that leaves no effective width: B' <= 0.
bool fuori_dalla_base(const risultante_base& r);

// The base's resistance to sliding before gamma_R, on the effective width B'
// of r: drained (phi > 0), N tan(delta) + adesione B', delta converted with
// pi; undrained, B' cu (EN 1997-1, 6.5.3).
double resistenza_allo_scorrimento(const risultante_base& r, const fondazione& suolo, double pi);

// momento_spinta: the thrust's moment about the base, with its factor.
risultante_base risultante(const forze_muro& f, const fattori_verticali& k, double momento_spinta);

// The characteristic resultant: every factor 1, the characteristic thrust.
risultante_base risultante_caratteristica(const forze_muro& f);

enum class giudizio {
  soddisfatta,
  non_soddisfatta,   // R_d < E_d
  fuori_dalla_base,  // B' <= 0: "risultante fuori dalla base"
  troppo_inclinata,  // the load's inclination leaves no bearing resistance
};

// Whether a check was made, its ratio a figure: satisfied or not.
inline bool verifica_fatta(giudizio g) {
  return g == giudizio::soddisfatta || g == giudizio::non_soddisfatta;
}

struct risultato_verifica {
  double e_d = 0;
  double r_d = 0;
  // R_d / E_d; empty when E_d <= 0 (nothing to resist) or the check cannot be
  // made (fuori_dalla_base, troppo_inclinata).
  std::optional<double> rapporto;
  giudizio esito = giudizio::soddisfatta;
};

// E_d, R_d and their ratio judged: satisfied when R_d >= E_d.
risultato_verifica giudicata(double e_d, double r_d);

// Of two results of one check, the one that governs: a check that cannot be
// made, else the smaller ratio (an empty ratio counting as none); the first
// on a tie.
bool governa_il_secondo(const risultato_verifica& primo, const risultato_verifica& secondo);

struct verifica_scorrimento {
  risultante_base risultante;  // of the check's own design loads, for B'
  risultato_verifica verifica;
};

// E_d = S_d. Drained foundation soil (phi > 0): N_d with the favourable
// factors, R_d = (N_d tan delta + adesione B') / gamma_R; undrained (phi 0):
// the total vertical load without the uplift, R_d = B' cu / gamma_R. B' from
// the resultant of N_d and M_d; B' <= 0 fails the check. pi converts delta.
verifica_scorrimento scorrimento(const forze_muro& f, const fondazione& suolo,
                                 natura_sovraccarico n, const spinta_per_via& s, double pi);

// About the toe: E_d = M_d + gamma_G1 M_U (unfavourable), R_d = (sum W x +
// the favourable surcharge's moment) / gamma_R.
risultato_verifica ribaltamento(const forze_muro& f, natura_sovraccarico n,
                                const spinta_per_via& s);

// A check by both ways, and the way that governs.
template <typename Verifica>
struct per_via {
  Verifica effetti;
  Verifica azioni;
  via governa = via::effetti;
};

per_via<verifica_scorrimento> scorrimento_per_via(const forze_muro& f, const fondazione& suolo,
                                                  natura_sovraccarico n,
                                                  const spinta_di_progetto& d, double pi);
per_via<risultato_verifica> ribaltamento_per_via(const forze_muro& f, natura_sovraccarico n,
                                                 const spinta_di_progetto& d);

// The way of the larger design thrust; the effects' on a tie.
via via_spinta_maggiore(const spinta_di_progetto& d);

// A contact pressure under the base, linear from p_inizio at x_inizio to
// p_fine at x_fine, 0 outside.
struct pressione_lineare {
  double x_inizio = 0;
  double x_fine = 0;
  double p_inizio = 0;
  double p_fine = 0;
};

double sigma_max(const pressione_lineare& p);
double sigma_min(const pressione_lineare& p);  // 0 where the base is partly unloaded

// The pressure of the resultant n at eccentricity e on a base b wide:
// within the middle third the trapezoid n / b (1 + 6 e / b) at the toe and
// n / b (1 - 6 e / b) at the heel; beyond it the triangle 3 (b / 2 - |e|)
// wide from the nearer edge, 2 n / (3 (b / 2 - |e|)) there. Empty when n <= 0
// or |e| >= b / 2.
std::optional<pressione_lineare> pressione_di_contatto(double n, double e, double b);

// A section's design shear and moment.
struct sezione {
  double taglio = 0;
  double momento = 0;
};

struct sezioni_fondazione {
  via spinta = via::effetti;   // the way of the larger thrust
  risultante_base risultante;  // of the design loads: weights 1.3, surcharge 1.5, uplift 1.3
  pressione_lineare contatto;  // of that resultant
  // At the stem's front face: the upward pressures (contact and uplift) on
  // the toe less its weight, and their moment; > 0 stretches the bottom.
  sezione punta;
  // At the stem's back face: the weights of the heel's slab, of the soil and
  // of the surcharge over it less the upward pressures, and their moment;
  // > 0 stretches the top.
  sezione tallone;
};

// The footing's sections under the A1 loads with the larger thrust; empty
// when the resultant falls outside the base.
std::optional<sezioni_fondazione> sezioni_di_fondazione(const forze_muro& f, const muro& m,
                                                        natura_sovraccarico n,
                                                        const spinta_di_progetto& d);

// A section of the stem, z below its top.
struct sezione_fusto {
  float z = 0;
  double taglio = 0;   // V_d: the larger design thrust of the two ways
  double momento = 0;  // M_d about the section: the larger of the two ways
};

// The depths of the stem's sections below its top: every 0.5 m, and its
// base z = altezza; a depth within 1e-6 m of the base is the base's.
std::vector<float> profondita_fusto(float altezza);

// At every 0.5 m below the top of the stem and at its base z = altezza: the
// A1+M1 design thrust of the layers down to z, computed again under q with
// o's pi, the water of their cracks as o says. s: the characteristic layer
// set as calcola_forze takes it.
std::variant<std::vector<sezione_fusto>, strati_insufficienti> sezioni_fusto(
    const muro& m, const stratigrafia& s, const opzioni_di_calcolo& o);
// With dry cracks.
std::variant<std::vector<sezione_fusto>, strati_insufficienti> sezioni_fusto(
    const muro& m, const stratigrafia& s, pi_greco pi = pi_greco::tre_e_quattordici);

#endif  // SPINTA_MODEL_VERIFICHE_MURO_H_
