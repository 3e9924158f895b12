#ifndef SPINTA_MODEL_SITO_H_
#define SPINTA_MODEL_SITO_H_

#include <array>
#include <optional>
#include <string_view>

// The seismic action on a retaining wall from its site, by the Italian
// building code of 2018 (NTC 2018): the amplification of the ground
// (§3.2.3.2.1, Tab. 3.2.IV and 3.2.V), the peak acceleration at the site and
// the pseudo-static coefficients of a wall free to move (§7.11.6.2.1), and
// the return period the site's ag and F0 belong to (§2.4.3, §3.2.1).
// Every acceleration as a fraction of g.

enum class categoria_sottosuolo { a, b, c, d, e };
enum class categoria_topografica { t1, t2, t3, t4 };
enum class stato_limite { slv, sld };
enum class classe_uso { i, ii, iii, iv };

// SS = costante - coefficiente F0 ag, held between minimo and massimo.
struct espressione_ss {
  double costante;
  double coefficiente;
  double minimo;
  double massimo;
};

// Tab. 3.2.IV, by categoria_sottosuolo.
inline constexpr std::array<espressione_ss, 5> espressioni_ss{{
    {1.00, 0.00, 1.00, 1.00},  // A
    {1.40, 0.40, 1.00, 1.20},  // B
    {1.70, 0.60, 1.00, 1.50},  // C
    {2.40, 1.50, 0.90, 1.80},  // D
    {2.00, 1.10, 1.00, 1.60},  // E
}};

// Tab. 3.2.V: ST at the crest of the relief, by categoria_topografica; it
// falls linearly to 1 at the foot of the slope.
inline constexpr std::array<double, 4> st_in_cresta{{1.0, 1.2, 1.2, 1.4}};

// beta_m of a wall free to translate or to rotate about its toe, by
// stato_limite (§7.11.6.2.1).
inline constexpr std::array<double, 2> beta_m_muro_libero{{0.38, 0.47}};

// kv = rapporto_kv_kh kh, taken in both directions (§7.11.6.2.1).
inline constexpr double rapporto_kv_kh = 0.5;

// The overturning check takes beta_m increased by half, at most 1
// (§7.11.6.2.1).
inline constexpr double aumento_beta_m_ribaltamento = 1.5;
inline constexpr double massimo_beta_m = 1.0;

// kh and kv are fractions of the weight below 1: an inertia as large as the
// weight leaves no pseudo-static equilibrium to speak of, and no site of the
// hazard map comes near it. A site whose kh or kh,rib reaches it is refused,
// not held at it: a smaller kh than the rule's would understate the action.
inline constexpr double massimo_coefficiente_sismico = 1.0;  // excluded

// The nominal life, years: Tab. 2.4.I gives each type of work a least VN, 10
// for temporary works, 50 for ordinary and 100 for major ones; the upper
// bound only keeps the figures readable, well past any work's life.
inline constexpr double vita_nominale_minima = 10;
inline constexpr double vita_nominale_massima = 1000;

// Tab. 2.4.II: CU, by classe_uso.
inline constexpr std::array<double, 4> coefficienti_uso{{0.7, 1.0, 1.5, 2.0}};

// The shortest reference period, years (Circolare 2019, C2.4.3).
inline constexpr double periodo_minimo = 35;

// Tab. 3.2.I: the probability of exceedance in the reference period, by
// stato_limite.
inline constexpr std::array<double, 2> probabilita_superamento{{0.10, 0.63}};

// What the engineer reads off the site, each number the decimal given, read
// as a double.
struct sito {
  double ag = 0;  // the peak horizontal acceleration on rigid level ground, 0 < ag <= 2
  double f0 = 0;  // the spectrum's peak amplification, 1 <= F0 <= 5
  categoria_sottosuolo suolo = categoria_sottosuolo::a;
  categoria_topografica topografia = categoria_topografica::t1;
  stato_limite stato = stato_limite::slv;
  // ST when given, between 1 and the category's crest value: a wall below
  // the crest; otherwise the crest value.
  std::optional<double> st;
  // The nominal life, years, between vita_nominale_minima and
  // vita_nominale_massima, and the use class, both or neither: only for the
  // record of the return period.
  std::optional<double> vn;
  std::optional<classe_uso> classe;
};

// Which bound of Tab. 3.2.IV holds SS.
enum class limite_ss { nessuno, minimo, massimo };

struct coefficienti_pseudostatici {
  double beta_m = 0;
  double kh = 0;  // beta_m amax
  double kv = 0;  // rapporto_kv_kh kh
};

struct periodo_di_ritorno {
  double vn_per_cu = 0;  // VN CU
  double vr = 0;         // VN CU, at least periodo_minimo
  double pvr = 0;
  double tr = 0;  // -VR / ln(1 - PVR), years
};

struct azione_del_sito {
  double f0_per_ag = 0;       // F0 ag
  double ss_espressione = 0;  // the expression of Tab. 3.2.IV before its bounds
  double ss = 0;
  limite_ss limite = limite_ss::nessuno;
  double st = 0;
  double amax = 0;  // SS ST ag
  coefficienti_pseudostatici muro;
  // The overturning case, beta_m increased: at the SLV only, where the
  // ultimate checks are made (§7.11.1).
  std::optional<coefficienti_pseudostatici> ribaltamento;
  std::optional<periodo_di_ritorno> periodo;  // with vn and classe
};

// The action of s, every figure in double.
azione_del_sito calcola_azione_del_sito(const sito& s);

// A coefficient of a site's action that reaches massimo_coefficiente_sismico.
struct coefficiente_eccessivo {
  std::string_view nome;  // "kh", or "kh,rib" for the overturning case's
  double kh = 0;
};

// Whether s is refused for its action: the first of its kh and kh,rib that
// reaches massimo_coefficiente_sismico; empty when both are below it.
std::optional<coefficiente_eccessivo> coefficiente_fuori_intervallo(const sito& s);

#endif  // SPINTA_MODEL_SITO_H_
