#ifndef SPINTA_RELAZIONE_VALORI_PROGETTO_H_
#define SPINTA_RELAZIONE_VALORI_PROGETTO_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/fattori.h"
#include "model/opzioni_calcolo.h"
#include "model/progetto.h"
#include "model/stratigrafia.h"
#include "relazione/sezioni.h"

// The report's design values under NTC 2018: the factors of the two
// combinations of combinazioni_muro, and the design thrust of the one that
// has it by both ways of §6.2.4.1, as calcola_progetto gives them.

// The words of the section, which the workbook shows too; each text ends
// with a line end.
inline constexpr std::string_view titolo_valori_di_progetto = "Valori di progetto (NTC 2018)";
inline constexpr std::string_view apertura_progetto =
    "La spinta di progetto per le verifiche agli stati limite ultimi di un muro di\n"
    "sostegno (NTC 2018, §6.5.3.1.1), con i coefficienti parziali sulle azioni\n"
    "(Tab. 6.2.I), sui parametri del terreno (Tab. 6.2.II) e sulle resistenze\n"
    "(Tab. 6.5.I e 6.8.I) delle due combinazioni con cui il muro si verifica.\n"
    "Tutti i valori sono per metro di muro.\n";
// The rows of the table of the factors on the actions and on the soil, a
// column per combination: G1, G2 and Q unfavourable then favourable, then
// γφ', γc', γcu and γγ.
inline constexpr std::array<std::string_view, 10> righe_coefficienti = {
    "γG1 sfavorevole", "γG1 favorevole",     "γG2 sfavorevole", "γG2 favorevole",
    "γQ sfavorevole",  "γQ favorevole",      "γφ' (tan φ'k)",   "γc' (c'k)",
    "γcu (cu)",        "γγ (peso di volume)"};
// The heads of the table of the checks: the combination, the check, its γR.
inline constexpr std::array<std::string_view, 3> teste_verifiche = {"combinazione", "verifica",
                                                                    "γR"};
// Why there is one design thrust.
inline constexpr std::string_view una_spinta =
    "A1+M1+R3 è l'Approccio 2, il solo ammesso per le verifiche GEO e STR del muro\n"
    "(§6.5.3.1.1 e Circolare, C6.5.3.1.1). A2+M2+R2 è la Combinazione 2\n"
    "dell'Approccio 1, per la sola stabilità globale: un'analisi del muro con il suo\n"
    "terreno su superfici di scorrimento, che non usa la spinta sul muro e che il\n"
    "programma non esegue. La spinta di progetto è perciò una sola, quella di A1+M1:\n"
    "la spinta delle terre e l'acqua vi hanno i coefficienti di G1 (Tab. 6.2.I,\n"
    "nota 1), sfavorevoli.\n";
// How the design parameters are obtained; the table of the layers follows.
inline constexpr std::string_view regola_parametri =
    "Parametri di progetto: tan φ'd = tan φ'k / γφ' e c'd = c'k / γc', con\n"
    "φ'd = atan(tan(φ'k · π/180) / γφ') · 180/π e π = 3.14; uno strato con φ = 0 è\n"
    "preso come non drenato, e la sua c, la resistenza non drenata cu, si divide per\n"
    "γcu. Con i coefficienti di M1, tutti 1.0, gli strati di progetto sono quelli\n"
    "caratteristici, calcolati sotto lo stesso sovraccarico; c'd/γG1 è la coesione\n"
    "degli strati della via sulle azioni.\n";
// regola_parametri as it reads with the pi of the request.
std::string regola_parametri_di(pi_greco pi);
// After regola_vie, with the cracks full of water.
inline constexpr std::string_view vie_con_fessure_piene =
    "Con le fessure piene d'acqua, l'acqua nelle zone di trazione degli strati di\n"
    "ciascuna via, la pressione γw · (z − z_t) dal tetto z_t di ogni zona, è nella sua\n"
    "S_acqua e ha perciò γG1 in entrambe le vie: sulle azioni, l'acqua nelle zone di\n"
    "trazione dei suoi strati per γG1.\n";
// regola_vie, then vie_con_fessure_piene with the cracks full.
std::string regola_vie_di(const opzioni_di_calcolo& o);
// The heads of that table: the layer, φ'k and φ'd, c'k and c'd, ka and ka_d,
// then c'd / γG1.
inline constexpr std::array<std::string_view, 8> teste_parametri = {
    "strato",    "φ'k [°]", "φ'd [°]",  "c'k [kPa]",
    "c'd [kPa]", "ka [-]",  "ka_d [-]", "c'd/γG1 [kPa]"};
// The two ways of the design thrust.
inline constexpr std::string_view regola_vie =
    "Le due vie del §6.2.4.1, una accanto all'altra:\n"
    "- sugli effetti (6.2.2b): le parti S_terreno, S_sovraccarico e S_acqua della\n"
    "  spinta degli strati di progetto sotto il sovraccarico q, divise come in\n"
    "  «Spinta sul muro», e S_d = γG1 · (S_terreno + S_acqua) + γQ · S_sovraccarico;\n"
    "- sulle azioni (6.2.2a): i pesi di volume, anche quello dell'acqua, per γG1 e\n"
    "  il sovraccarico per γQ, con la stessa regola della fessura (conta solo la\n"
    "  parte positiva della pressione). Ogni pressione è allora γG1 volte quella\n"
    "  degli strati di progetto con c'd / γG1 sotto il sovraccarico γQ · q / γG1: le\n"
    "  parti sono quelle della spinta di questi strati, divise allo stesso modo, e\n"
    "  S_d = γG1 · (S_terreno + S_sovraccarico + S_acqua).\n"
    "Il momento rispetto alla base M_d è la stessa somma dei momenti delle parti,\n"
    "l'altezza di S_d sulla base M_d / S_d. Le due vie differiscono dove uno strato\n"
    "ha coesione: sugli effetti il suo termine, favorevole, è moltiplicato per γG1,\n"
    "sulle azioni no.\n";
// The heads of the columns of the table of the design thrust, one per way.
inline constexpr std::array<std::string_view, 2> teste_vie = {"sugli effetti (6.2.2b)",
                                                              "sulle azioni (6.2.2a)"};
// The rows of that table: the three parts and S_d, the parts' moments and
// M_d, then the height of S_d.
inline constexpr std::array<std::string_view, 9> righe_spinte_progetto = {
    "S_terreno [kN/m]", "S_sovraccarico [kN/m]", "S_acqua [kN/m]",
    "S_d [kN/m]",       "M_terreno [kN·m/m]",    "M_sovraccarico [kN·m/m]",
    "M_acqua [kN·m/m]", "M_d [kN·m/m]",          "altezza di S_d sulla base [m]"};
// After the way with the larger thrust and its figures.
inline constexpr std::string_view non_governa =
    "È la spinta maggiore, non per forza quella che governa ogni verifica: una\n"
    "verifica prende la via che le dà il rapporto R_d / E_d minore.\n";

// The factors of c in the order of righe_coefficienti.
std::array<double, 10> coefficienti_di(const combinazione_muro& c);

// The words of a check in the table of the checks.
std::string_view nome_verifica(verifica v);

// The way with the larger S_d, as the report prints it: empty when the two
// print the same.
std::optional<via> via_maggiore(const spinta_di_progetto& progetto);

// The line of the surcharge of the actions' way: "γQ · q / γG1 = ...".
std::string sovraccarico_sulle_azioni(const spinta_di_progetto& progetto);

// The lines on the larger thrust: the way (or that the two give the same
// S_d), its S_d, M_d and height, then non_governa.
std::string spinta_maggiore(const spinta_di_progetto& progetto);

// The sentence on a surcharge that is a permanent non-structural load (G2),
// with the unfavourable factors of Q.
std::string sovraccarico_permanente();

// The section "Valori di progetto (NTC 2018)", UTF-8 with "\n" line ends,
// ending with a line end: the factors of both combinations and the checks
// they serve with their γR, why there is one design thrust, the layers'
// design parameters, the two ways, the table of the design thrust by each
// way, the larger one, and sovraccarico_permanente.
// progetto: calcola_valori_di_progetto of strati.
// o: the options progetto was computed with, for the words on pi and on the
// cracks.
std::string sezione_valori_di_progetto(const stratigrafia& strati,
                                       const spinta_di_progetto& progetto,
                                       const opzioni_di_calcolo& o = {});

// The CSV lines of the section: a "combinazione" line per way, the effects
// first, named by the thrust's combination: the way, the five factors of the
// thrust (γφ', γc', γcu of its soil group, the unfavourable γG1 and γQ), the
// three parts, S_d, its height (none when undefined), M_d, and whether it is
// the larger thrust (1, both when via_maggiore is empty; else 0), each
// number as testo_della_figura writes it.
std::vector<riga_csv_sezione> righe_csv_valori_di_progetto(const spinta_di_progetto& progetto);

#endif  // SPINTA_RELAZIONE_VALORI_PROGETTO_H_
