#ifndef SPINTA_MODEL_FATTORI_H_
#define SPINTA_MODEL_FATTORI_H_

#include <array>
#include <optional>
#include <span>
#include <string_view>

// The partial factors of the Italian building code of 2018 (NTC 2018) for
// the ultimate limit states of a retaining wall (§6.5.3.1.1): on the actions
// (Tab. 6.2.I), on the soil's parameters (Tab. 6.2.II) and on the
// resistances (Tab. 6.5.I, Tab. 6.8.I for global stability, and Tab.
// 7.11.III in the seismic combination). Each factor is written here once.

// The factor of an action where it is unfavourable and where it is
// favourable.
struct coppia_fattori {
  double sfavorevole;
  double favorevole;
};

// A group of factors on the actions, a column of Tab. 6.2.I. The earth
// thrust and the water take those of G1 (Tab. 6.2.I, note 1).
struct fattori_azioni {
  std::string_view nome;  // "A1", "A2"
  coppia_fattori g1;      // permanent structural loads
  coppia_fattori g2;      // permanent non-structural loads
  coppia_fattori q;       // variable actions
};

// The nature of a load that is not the structure's own weight, for its
// partial and combination factors.
enum class natura_carico {
  permanente,  // a permanent non-structural load, G2
  variabile,   // a variable load, Q
};

inline constexpr fattori_azioni fattori_a1{"A1", {1.3, 1.0}, {1.5, 0.8}, {1.5, 0.0}};
inline constexpr fattori_azioni fattori_a2{"A2", {1.0, 1.0}, {1.3, 0.8}, {1.3, 0.0}};

// A group of factors on the soil's parameters, a column of Tab. 6.2.II.
struct fattori_terreno {
  std::string_view nome;  // "M1", "M2"
  double gamma_phi;       // divides tan phi'
  double gamma_c;         // divides c'
  double gamma_cu;        // divides the undrained strength, the c of a layer with phi 0
  double gamma_gamma;     // divides the unit weight
};

inline constexpr fattori_terreno fattori_m1{"M1", 1.0, 1.0, 1.0, 1.0};
inline constexpr fattori_terreno fattori_m2{"M2", 1.25, 1.25, 1.4, 1.0};

// The checks of a retaining wall at the ultimate limit states.
enum class verifica {
  scorrimento,         // sliding on the foundation plane
  carico_limite,       // bearing capacity of the foundation
  ribaltamento,        // overturning: gamma_R on the stabilising effects
  resistenza_a_valle,  // the soil's resistance in front of the wall
  strutturale,         // the wall's members (STR)
  stabilita_globale,   // the wall with its soil, on slip surfaces
};

// A check that a combination serves, with its gamma_R; a structural check
// has none.
struct verifica_servita {
  verifica v;
  std::optional<double> gamma_r;
};

// R3 (Tab. 6.5.I) with the structural checks, and R2 (Tab. 6.8.I).
inline constexpr std::array<verifica_servita, 5> verifiche_r3{{
    {verifica::scorrimento, 1.1},
    {verifica::carico_limite, 1.4},
    {verifica::ribaltamento, 1.15},
    {verifica::resistenza_a_valle, 1.4},
    {verifica::strutturale, std::nullopt},
}};
inline constexpr std::array<verifica_servita, 1> verifiche_r2{{{verifica::stabilita_globale, 1.1}}};

// Tab. 7.11.III: the checks of a wall in the seismic combination at the
// SLV, in the table's order, with their gamma_R (every one has one).
inline constexpr std::array<verifica_servita, 4> resistenze_slv{{
    {verifica::carico_limite, 1.2},
    {verifica::scorrimento, 1.0},
    {verifica::ribaltamento, 1.0},
    {verifica::resistenza_a_valle, 1.2},
}};

// A combination of groups of factors (§2.6.1) and the checks it serves.
struct combinazione_muro {
  std::string_view nome;    // "A1+M1+R3"
  std::string_view spinta;  // the name of its design thrust: "A1+M1"
  const fattori_azioni& azioni;
  const fattori_terreno& terreno;
  std::span<const verifica_servita> verifiche;
};

// §6.5.3.1.1: global stability with Combination 2 of Approach 1, every
// other check with Approach 2. In the order a report lists them.
inline constexpr std::array<combinazione_muro, 2> combinazioni_muro{{
    {"A1+M1+R3", "A1+M1", fattori_a1, fattori_m1, verifiche_r3},
    {"A2+M2+R2", "A2+M2", fattori_a2, fattori_m2, verifiche_r2},
}};

// The combination that gives the wall its design thrust: global stability
// takes no thrust on the wall.
inline constexpr const combinazione_muro& approccio_2 = combinazioni_muro[0];

#endif  // SPINTA_MODEL_FATTORI_H_
