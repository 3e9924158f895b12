#ifndef SPINTA_RELAZIONE_DICITURE_H_
#define SPINTA_RELAZIONE_DICITURE_H_

#include <string_view>

#include "model/opzioni_calcolo.h"

// The words of the report that other documents show too (the workbook): its
// title, the labels of its "Dati" and "Spinta sul muro" and its legends, so
// that every document says the same thing in the same words.

inline constexpr std::string_view titolo_relazione =
    "RELAZIONE DI CALCOLO DELLA SPINTA ATTIVA SUL MURO";

// "Dati"
inline constexpr std::string_view voce_sovraccarico = "Sovraccarico q";
// How the surcharge shown was obtained, after its value.
inline constexpr std::string_view origine_sovraccarico =
    "ricavato dal file: σv alla base dello strato 1 − γ₁ · h₁";
// In place of the surcharge of a file without layers.
inline constexpr std::string_view sovraccarico_indeterminato = "non determinabile senza strati";
inline constexpr std::string_view voce_numero_strati = "Numero di strati";
inline constexpr std::string_view voce_altezza_terreno = "Altezza del terreno sostenuto";
inline constexpr std::string_view legenda_dati =
    "tetto, fondo: profondità del tetto e del fondo dello strato dal piano campagna\n"
    "γ: peso di volume, saturo sotto falda; c: coesione; φ: angolo di attrito interno\n";

// "Risultati per strato"
inline constexpr std::string_view legenda_risultati =
    "profondità: dal piano campagna, del tetto o del fondo dello strato\n"
    "σv: tensione verticale totale; u: pressione dell'acqua; σ'v = σv − u: tensione verticale "
    "efficace\n"
    "ka: coefficiente di spinta attiva\n"
    "σa: pressione attiva sul muro; σ'a = σa − u: la sua parte efficace\n"
    "z0: profondità della fessura di trazione sotto il tetto dello strato; z0 dal piano: la\n"
    "stessa dal piano campagna\n"
    "S: spinta dello strato; S': la sua parte efficace (di σ'a, sovraccarico compreso);\n"
    "Sw: la sua parte dell'acqua (di u)\n"
    "y: altezza sulla base del muro alla quale agisce S; M = S·y: momento rispetto alla base\n"
    "-: nessuna fessura, o nessuna spinta e quindi nessun punto di applicazione\n";

// "Spinta sul muro": the heads of its table with their units, its rows, its
// legend and the lines after it.
inline constexpr std::string_view testa_spinta = "spinta", unita_spinta = "kN/m";
inline constexpr std::string_view testa_altezza = "altezza", unita_altezza = "m";
inline constexpr std::string_view testa_momento = "momento", unita_momento = "kN·m/m";
inline constexpr std::string_view nome_terreno = "S_terreno";
inline constexpr std::string_view nome_sovraccarico = "S_sovraccarico";
inline constexpr std::string_view nome_acqua = "S_acqua";
inline constexpr std::string_view nome_totale = "S";
// The height of a thrust that prints as 0.00, or has none.
inline constexpr std::string_view non_definita = "non definita";
inline constexpr std::string_view legenda_spinta =
    "S = S(q): spinta totale sul muro, somma delle tre parti\n"
    "S_terreno = S(0) − S_acqua: la parte del peso e della coesione del terreno\n"
    "S_sovraccarico = S(q) − S(0): la parte del sovraccarico\n"
    "S_acqua: la parte della pressione dell'acqua u\n"
    "altezza: sulla base del muro, momento diviso spinta; non definita se la spinta è 0.00\n";
// The same with the cracks full of water.
inline constexpr std::string_view legenda_spinta_fessure_piene =
    "S = S(q): spinta totale sul muro, somma delle tre parti\n"
    "S_terreno = S(0) − Σ Sw: la parte del peso e della coesione del terreno\n"
    "S_sovraccarico = S(q) − S(0) − Σ Sf: la parte del sovraccarico\n"
    "S_acqua = Σ Sw + Σ Sf: la parte della pressione dell'acqua u e dell'acqua nelle fessure\n"
    "altezza: sulla base del muro, momento diviso spinta; non definita se la spinta è 0.00\n";
inline constexpr std::string_view legenda_della_spinta(const opzioni_di_calcolo& o) {
  return o.fessure_piene ? legenda_spinta_fessure_piene : legenda_spinta;
}
inline constexpr std::string_view voce_senza_sovraccarico = "Spinta senza sovraccarico S(0)";
inline constexpr std::string_view voce_altezza_risultante = "Altezza della risultante sulla base";
// The moment of the thrust about the base of the retained soil, which is not
// the toe of a wall: its overturning moment is the wall's section's.
inline constexpr std::string_view voce_momento_ribaltante =
    "Momento della spinta rispetto alla base del terreno sostenuto";
// The last line of the characteristic parts.
inline constexpr std::string_view valori_caratteristici =
    "I valori delle sezioni precedenti e di questa sono valori caratteristici, senza "
    "coefficienti parziali.\n";

#endif  // SPINTA_RELAZIONE_DICITURE_H_
