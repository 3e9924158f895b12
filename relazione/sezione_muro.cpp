/*
 * Turns the finished results of a retaining wall's checks into three outputs: the Italian text of
 * a report section, rows for a CSV file and a list of warnings. All three read the same esito_muro
 * and take its two alternatives apart: full figures, or soil layers that stop short of the wall's
 * virtual back. In the second case the text shrinks to an explanation, the CSV gets no rows and
 * the warnings hold one line. The text is joined from small builders, one for each block, whose
 * output ends with a line end, so that a single extra "\n" between blocks leaves a blank line.
 * Verdicts and governing cases are taken from the results, not decided again here.
 */
#include "relazione/sezione_muro.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "numeri/piu_breve.h"
#include "numeri/testo.h"

namespace {

using riga = std::vector<std::string>;

// A reference, not a copy: the factors in the forces table are those held by approccio_2, whose
// name also labels the CSV rows.
const fattori_azioni& a1 = approccio_2.azioni;

// Forces, moments, pressures and angles are printed with two decimals; lengths, ratios and the N
// factors with three. The CSV rows don't use these helpers but testo_della_figura.
std::string d2(double v) { return in_decimali(v, 2); }
std::string d3(double v) { return in_decimali(v, 3); }
std::string metri(double v) { return d3(v) + " m"; }

// Lines of a label and a value, the values lined up after the longest label.
std::string voci(const std::vector<std::pair<std::string, std::string>>& coppie) {
  // Counted with caratteri rather than size(), because labels hold letters such as γ and φ that
  // take more than one byte in UTF-8. The 1 added is for the colon. With a longest label of 10
  // characters larghezza is 11, and each label is laid out in 13, which leaves at least two spaces
  // before the value.
  std::size_t larghezza = 0;
  for (const auto& [etichetta, valore] : coppie)
    larghezza = std::max(larghezza, caratteri(etichetta) + 1);
  std::string testo;
  for (const auto& [etichetta, valore] : coppie)
    testo += allineato(etichetta + ":", larghezza + 2, false) + valore + "\n";
  return testo;
}

// Worded to follow "via" in a sentence; the CSV uses the bare word from nome_via_csv instead. Both
// treat whatever is not via::effetti as via::azioni.
std::string_view nome_via(via v) { return v == via::effetti ? "sugli effetti" : "sulle azioni"; }
std::string_view nome_via_csv(via v) { return v == via::effetti ? "effetti" : "azioni"; }

std::string_view nome_insieme(insieme_verticale i) {
  return i == insieme_verticale::sfavorevole ? "(a) sfavorevoli" : "(b) favorevoli";
}

// The friction angle alone decides how the soil is read: with phi above 0 it is drained and c is
// the cohesion c', with phi equal to 0 it is undrained and the same field c is the strength cu.
// The soil block and the bearing block both ask here, so they can't disagree.
bool drenato(const fondazione& f) { return f.phi > 0; }

// A result may carry no ratio; the dash keeps the table cell filled so that the columns still
// match the header.
std::string rapporto_in_parole(const risultato_verifica& v) {
  return v.rapporto ? d3(*v.rapporto) : "-";
}

// ---- Geometry, soil and hypotheses -------------------------------------------

std::string apertura(const forze_muro& f) {
  return "Muro a mensola in calcestruzzo armato, per metro di muro, verificato agli stati\n"
         "limite ultimi con la combinazione A1+M1+R3 (NTC 2018, §6.5.3.1.1). Tutte le spinte\n"
         "di questa relazione (caratteristiche, di progetto e sismiche) sono calcolate sugli\n"
         "strati tagliati alla profondità del dorso virtuale H = " +
         metri(f.altezza_dorso) +
         ", il piano verticale\n"
         "per l'estremità del tallone, con tutte le opzioni di calcolo della relazione.\n"
         "x è la distanza dalla punta (lo spigolo anteriore della fondazione), y l'altezza\n"
         "sulla base; i momenti sono rispetto alla punta, che è alla quota della base.\n";
}

std::string falda_a_valle(const muro& m) {
  // The water table in front is optional. Its absence is reported as the assumption it leads to,
  // not as a depth of zero, which would mean water at ground level.
  if (!m.falda_valle) return "assente: la punta è presa drenata";
  return metri(*m.falda_valle) + " sotto il piano a valle";
}

// Mixes the wall's input dimensions, from m, with derived ones: B and H come from the computed
// forces and the base's depth from interramento_di, so the text shows the values the checks were
// given.
std::string geometria(const muro& m, const forze_muro& f) {
  return "Geometria del muro:\n" +
         voci({{"Altezza del fusto", metri(m.altezza)},
               {"Spessore del fusto in testa", metri(m.spessore_testa)},
               {"Spessore del fusto alla base", metri(m.spessore_base)},
               {"Punta", metri(m.punta)},
               {"Tallone", metri(m.tallone)},
               {"Spessore della fondazione", metri(m.spessore_fondazione)},
               {"Larghezza della base B", metri(f.larghezza)},
               {"Altezza del dorso virtuale H", metri(f.altezza_dorso)},
               {"Peso di volume del calcestruzzo", d2(m.gamma_cls) + " kN/m³"},
               {"Interramento della base", metri(interramento_di(m))},
               {"Falda a valle", falda_a_valle(m)}});
}

std::string terreno_di_fondazione(const fondazione& t) {
  std::vector<std::pair<std::string, std::string>> righe{
      {"Peso di volume γ", d2(t.gamma) + " kN/m³"},
      {"Peso di volume saturo γsat", t.gamma_saturo ? d2(*t.gamma_saturo) + " kN/m³" : "non dato"}};
  // Drained and undrained soils get different rows, because c changes meaning between them; base
  // friction and adhesion are listed just for the drained case.
  if (drenato(t)) {
    righe.emplace_back("Coesione c'", d2(t.c) + " kPa (non contata nello scorrimento)");
    righe.emplace_back("Angolo di attrito φ'", d2(t.phi) + "°");
    // Goes through attrito_base_di instead of reading a field, so that the angle shown is the one
    // that function settles on for this soil.
    righe.emplace_back("Attrito della base δ", d2(attrito_base_di(t)) + "°");
    righe.emplace_back("Adesione della base a", d2(t.adesione) + " kPa");
  } else {
    righe.emplace_back("Resistenza non drenata cu", d2(t.c) + " kPa");
    righe.emplace_back("Angolo di attrito φ", "0: terreno non drenato, in tensioni totali");
  }
  return "Terreno di fondazione:\n" + voci(righe);
}

// Fixed text apart from its last line, which depends on pi. The partial factors (1.3, 1.1, 1.15,
// 1.4 and the rest) are written out in the words and not read from approccio_2, so a change to the
// factors or to a method in the model has to be repeated here by hand.
std::string ipotesi(pi_greco pi) {
  return std::string(
             "Ipotesi:\n"
             "- Il fusto ha il paramento a monte verticale e quello a valle inclinato; il piano\n"
             "  campagna a monte è orizzontale, alla quota della testa del fusto.\n"
             "- La spinta agisce sul dorso virtuale ed è orizzontale (Rankine: piano verticale\n"
             "  e liscio, piano campagna orizzontale); il terreno e il sovraccarico sopra il\n"
             "  tallone sono carichi del muro, con i pesi di volume usati per la spinta (saturi\n"
             "  sotto falda).\n"
             "- Il terreno a valle della punta, la sua resistenza passiva, il terreno sopra la\n"
             "  punta e la spinta dell'acqua a valle non si contano, a favore di sicurezza.\n"
             "- La sottospinta U = (u_punta + u_tallone)·B/2 è lineare tra le pressioni "
             "dell'acqua\n"
             "  alla punta e al tallone; senza falda a valle la punta è presa drenata (u = 0).\n"
             "- Nelle verifiche di scorrimento e di ribaltamento i pesi sono permanenti "
             "favorevoli\n"
             "  (γG1 = 1.0), il sovraccarico sul tallone è favorevole (G2: 0.8, Q: 0) e la\n"
             "  sottospinta è permanente sfavorevole (γG1 = 1.3): il coefficiente 1.3 della\n"
             "  sottospinta contro 1.0 del terreno sopra il tallone, entrambi dall'acqua, è a\n"
             "  favore di sicurezza.\n"
             "- La spinta di progetto è quella di A1+M1, per le due vie del §6.2.4.1: ogni\n"
             "  verifica si fa con entrambe, e governa la via con il rapporto R_d/E_d minore.\n"
             "- Scorrimento (γR = 1.1): su terreno drenato R_d = (N_d·tan δ + a·B')/γR, con N_d\n"
             "  i carichi verticali meno 1.3 volte la sottospinta, senza la coesione c'; su\n"
             "  terreno non drenato R_d = B'·cu/γR (EN 1997-1, 6.5.3), con B' dal carico\n"
             "  verticale totale, senza sottrarre la sottospinta. B' = B − 2|e| dai carichi di\n"
             "  progetto della verifica stessa.\n"
             "- Ribaltamento attorno alla punta: E_d = M_d della spinta + 1.3·M della\n"
             "  sottospinta, R_d = momento stabilizzante/γR con γR = 1.15 sugli effetti\n"
             "  stabilizzanti.\n"
             "- Fusto e fondazione (STR, senza γR): il fusto sotto la spinta di progetto degli\n"
             "  strati tagliati alla profondità z della sezione, la maggiore delle due vie per\n"
             "  V_d e per M_d; la fondazione con i carichi di A1 della via con la spinta\n"
             "  maggiore, pesi sfavorevoli (1.3, il sovraccarico sul tallone 1.5), sottospinta\n"
             "  1.3, la pressione di contatto lineare dalla risultante di progetto e la\n"
             "  sottospinta come pressione verso l'alto a sé.\n"
             "- Carico limite (γR = 1.4): striscia con base orizzontale sotto piano campagna\n"
             "  orizzontale a valle (EN 1997-1, Appendice D, senza fattori di forma né di\n"
             "  profondità): vale solo con il piano a valle orizzontale.\n") +
         (pi == pi_greco::esatto ? "- Gli angoli sono convertiti con π esatto.\n"
                                 : "- Gli angoli sono convertiti con π = 3.14.\n");
}

// ---- Forces -----------------------------------------------------------------

riga riga_peso(std::string nome, const peso& p, double fattore) {
  // Builds the seven cells in the order of the header in tabella_forze. Products are formed from
  // the full values and rounded last, so they may differ slightly from the product of the printed
  // figures. A weight of 50 at x = 1.2 with factor 0.8 gives moment 60, design value 40 and design
  // moment 48.
  return {std::move(nome),
          d2(p.valore),
          d3(p.x),
          d2(p.valore * p.x),
          d2(fattore),
          d2(fattore * p.valore),
          d2(fattore * p.valore * p.x)};
}

// Fills the arm and the two design columns and puts dashes under value, moment and γ. The arm is a
// height above the base, not a distance from the toe, and is a dash when the thrust has no height.
riga riga_spinta_di_progetto(std::string nome, const spinta_per_via& s) {
  return {std::move(nome), "-",          s.altezza ? d3(*s.altezza) : "-", "-", "-",
          d2(s.spinta),    d2(s.momento)};
}

std::string tabella_forze(const figure_muro& f, natura_sovraccarico n) {
  const forze_muro& w = f.forze;
  // These are the factors for loads that help stability, since the table serves sliding and
  // overturning. The footing's sections and case (a) of the bearing check use other factors, given
  // in their own blocks.
  const fattori_verticali k = fattori_favorevoli(a1, n);
  // Marks the surcharge as permanent or variable, which explains the factor printed beside it: 0.8
  // for G2, 0 for Q.
  const std::string q = n == natura_sovraccarico::permanente ? " (G2)" : " (Q)";
  std::vector<riga> righe{
      {"forza", "valore", "braccio", "momento", "γ", "valore_d", "momento_d"},
      {"", "[kN/m]", "[m]", "[kN·m/m]", "[-]", "[kN/m]", "[kN·m/m]"},
      riga_peso("fusto, rettangolo", w.fusto_rettangolo, k.pesi),
      riga_peso("fusto, triangolo", w.fusto_triangolo, k.pesi),
      riga_peso("fondazione", w.fondazione, k.pesi),
      riga_peso("terreno sul tallone", w.terreno_sul_tallone, k.pesi),
      riga_peso("sovraccarico sul tallone" + q, w.sovraccarico, k.sovraccarico)};
  // The uplift is kept as a positive number although it acts upwards; the row's label gives the
  // direction. When it is zero its position has no meaning and a dash is printed, while the row
  // itself stays.
  const double u = w.sottospinta;
  righe.push_back({"sottospinta U (verso l'alto)", d2(u), u != 0 ? d3(w.x_sottospinta) : "-",
                   d2(u * w.x_sottospinta), d2(k.sottospinta), d2(k.sottospinta * u),
                   d2(k.sottospinta * u * w.x_sottospinta)});
  // The characteristic thrust fills the left columns only. Its design values follow in two rows of
  // their own, one for each way of applying the factors, because the two ways can give different
  // thrusts.
  const forza& s = w.spinta.totale;
  righe.push_back({"spinta S sul dorso virtuale", d2(s.spinta), s.altezza ? d3(*s.altezza) : "-",
                   d2(s.momento), "-", "-", "-"});
  righe.push_back(riga_spinta_di_progetto("S_d, via sugli effetti", f.progetto.effetti));
  righe.push_back(riga_spinta_di_progetto("S_d, via sulle azioni", f.progetto.azioni));
  return "Forze (valori caratteristici e di progetto di scorrimento e ribaltamento):\n" +
         tabella_allineata(righe) +
         "braccio: x dalla punta per le forze verticali, y sulla base per la spinta\n"
         "γ: il coefficiente parziale di A1 nelle verifiche di scorrimento e di ribaltamento\n"
         "ΣW = " +
         d2(somma_pesi(w)) + " kN/m, ΣW·x = " + d2(momento_pesi(w)) + " kN·m/m (pesi del muro e " +
         "del terreno sul tallone)\n";
}

// ---- Sliding and overturning ---------------------------------------------------

riga riga_verifica(std::string_view nome, via v, const risultato_verifica& r,
                   std::string_view unita, bool governa) {
  // The cells must keep the order of the header in verifiche. The unit is a cell of its own
  // because sliding compares forces and overturning compares moments in the same table.
  return {std::string(nome),
          std::string(nome_via(v)),
          d2(r.e_d),
          d2(r.r_d),
          std::string(unita),
          rapporto_in_parole(r),
          std::string(esito_in_parole(r)),
          governa ? "sì" : ""};
}

std::string riga_scorrimento(via v, const verifica_scorrimento& s) {
  const risultante_base& r = s.risultante;
  // With the resultant off the base there is no effective width to show, so e and B' are left out
  // and only N_d is printed.
  if (fuori_dalla_base(r))
    return "- via " + std::string(nome_via(v)) + ": N_d = " + d2(r.n) +
           " kN/m, risultante fuori dalla base\n";
  return "- via " + std::string(nome_via(v)) + ": N_d = " + d2(r.n) + " kN/m, e = " + d3(r.e) +
         " m, B' = " + d3(r.larghezza_efficace) + " m\n";
}

std::string verifiche(const figure_muro& f) {
  const auto& s = f.scorrimento;
  const auto& r = f.ribaltamento;
  // Both ways are listed for both checks, and "sì" marks the one that governs. Sliding and
  // overturning each have their own governa, so the marks may fall on different ways.
  const std::vector<riga> righe{
      {"verifica", "via", "E_d", "R_d", "unità", "R_d/E_d", "esito", "governa"},
      riga_verifica("scorrimento", via::effetti, s.effetti.verifica, "kN/m",
                    s.governa == via::effetti),
      riga_verifica("scorrimento", via::azioni, s.azioni.verifica, "kN/m",
                    s.governa == via::azioni),
      riga_verifica("ribaltamento", via::effetti, r.effetti, "kN·m/m", r.governa == via::effetti),
      riga_verifica("ribaltamento", via::azioni, r.azioni, "kN·m/m", r.governa == via::azioni)};
  // One flag for each of the eight columns, true for the numeric ones E_d, R_d and R_d/E_d. Adding
  // or moving a column means changing the header, riga_verifica and these flags together.
  return "Verifiche di scorrimento e di ribaltamento (A1+M1+R3):\n" +
         tabella_allineata(righe, {false, false, true, true, false, true, false, false}) +
         "Scorrimento, dai carichi di progetto di ciascuna via:\n" +
         riga_scorrimento(via::effetti, s.effetti) + riga_scorrimento(via::azioni, s.azioni);
}

// ---- The base's resultant and the stem --------------------------------------------

std::string risultante_in_testo(const figure_muro& f) {
  const risultante_base& r = f.risultante;
  const double b = f.forze.larghezza;
  std::vector<std::pair<std::string, std::string>> righe{
      {"N = ΣW + q·tallone − U", d2(r.n) + " kN/m"}};
  // No position means the resultant does not fall on the base: eccentricity and middle third are
  // then undefined, and N is the only figure given.
  if (!r.x) {
    righe.emplace_back("x_R", "non definita: la risultante non è sulla base");
  } else {
    righe.emplace_back("x_R dalla punta", metri(*r.x));
    // x runs from the toe, so a positive e = B/2 − x_R lies on the toe's side. With B = 3 and x_R
    // = 1.2, e is 0.3 towards the toe, and within B/6 = 0.5. An e of exactly zero gets no
    // direction.
    const std::string verso = r.e > 0 ? " (verso la punta)" : r.e < 0 ? " (verso il tallone)" : "";
    righe.emplace_back("e = B/2 − x_R", metri(r.e) + verso);
    righe.emplace_back("B/6", metri(b / 6.0));
    // Uses the flag stored with the resultant instead of comparing e with B/6 again;
    // pressioni_in_testo chooses its formula by the same flag, so the two blocks agree even at the
    // limit.
    righe.emplace_back("Posizione", r.nel_terzo_medio ? "nel terzo medio (|e| ≤ B/6)"
                                                      : "fuori dal terzo medio (|e| > B/6)");
  }
  return "Risultante sulla base (valori caratteristici):\n" + voci(righe);
}

std::string fusto(const figure_muro& f) {
  // Shear and moment are each the larger of the two ways, so one row may join a V_d from one way
  // with an M_d from the other.
  std::vector<riga> righe{{"z", "V_d", "M_d"}, {"[m]", "[kN/m]", "[kN·m/m]"}};
  for (const sezione_fusto& s : f.fusto) righe.push_back({d3(s.z), d2(s.taglio), d2(s.momento)});
  return "Fusto (STR): taglio e momento di progetto alla profondità z dalla testa, la\n"
         "maggiore delle due vie di A1+M1 per ciascuno:\n" +
         tabella_allineata(righe, {true, true, true});
}

std::string fondazione_in_testo(const figure_muro& f) {
  // Left without closing punctuation because both outcomes continue the sentence: one with a colon
  // and the reason for having no sections, the other with the way whose thrust was used.
  const std::string titolo =
      "Fondazione (STR): sezioni alle facce del fusto, pesi 1.3, sovraccarico sul tallone\n"
      "1.5, sottospinta 1.3";
  if (!f.fondazione)
    return titolo +
           ":\nnessuna sezione: la risultante dei carichi di progetto è fuori dalla base.\n";
  const sezioni_fondazione& s = *f.fondazione;
  // The sign of M_d is read differently in the two rows: positive means tension at the bottom for
  // the toe and at the top for the heel. The last column says so, since the numbers alone would
  // mislead.
  const std::vector<riga> righe{
      {"sezione", "V_d", "M_d", ""},
      {"", "[kN/m]", "[kN·m/m]", ""},
      {"punta", d2(s.punta.taglio), d2(s.punta.momento), "M_d > 0 tende le fibre inferiori"},
      {"tallone", d2(s.tallone.taglio), d2(s.tallone.momento), "M_d > 0 tende le fibre superiori"}};
  // These N_d, e and contact pressures come from the design loads of the footing's sections. They
  // are not the characteristic ones printed by risultante_in_testo and pressioni_in_testo, and
  // will generally differ from them.
  return titolo + ", spinta della via " + std::string(nome_via(s.spinta)) +
         ":\nN_d = " + d2(s.risultante.n) + " kN/m, e = " + metri(s.risultante.e) +
         ";\npressione di contatto da " + d2(s.contatto.p_inizio) +
         " kPa a x = " + d3(s.contatto.x_inizio) + " m a " + d2(s.contatto.p_fine) +
         " kPa a x = " + d3(s.contatto.x_fine) + " m\n" +
         tabella_allineata(righe, {false, true, true, false});
}

// ---- Bearing ------------------------------------------------------------------

std::string numero_caso(std::size_t i) { return std::string(1, static_cast<char>('1' + i)); }

// Writes two tables linked by the case number: the first compares load and resistance, the second
// shows the factors behind each q_lim. Numbers shown to the reader start at 1, while indexes into
// casi start at 0.
std::string carico_limite_in_testo(const figure_muro& f, const fondazione& t) {
  const std::string titolo = "Carico limite della fondazione (A1+M1+R3, γR = " +
                             piu_breve(gamma_r(approccio_2, verifica::carico_limite)) + "):\n";
  // A needed saturated unit weight was not given, so there are no cases to print. The stored
  // reason picks the wording: water at or near the base, or a base below the water in front.
  // Returning here leaves only the other alternative for the std::get that follows.
  if (const auto* m = std::get_if<gamma_saturo_mancante>(&f.carico_limite))
    return titolo + "non verificabile: manca gamma_saturo di [fondazione], che serve " +
           (*m == gamma_saturo_mancante::sotto_la_base
                ? "perché una falda è\nalla base o a meno di B' sotto di essa.\n"
                : "perché la base è\nsotto la falda a valle.\n");
  const verifica_carico_limite& v = std::get<verifica_carico_limite>(f.carico_limite);
  std::vector<riga> casi{
      {"caso", "via", "pesi", "N_d", "H_d", "e", "B'", "R_d", "R_d/E_d", "esito", "governa"},
      {"", "", "", "[kN/m]", "[kN/m]", "[m]", "[m]", "[kN/m]", "", "", ""}};
  std::vector<riga> fattori{{"caso", "q'", "γ'", "Nq", "Nc", "Nγ", "iq", "ic", "iγ", "q_lim"},
                            {"", "[kPa]", "[kN/m³]", "", "", "", "", "", "", "[kPa]"}};
  for (std::size_t i = 0; i < v.casi.size(); ++i) {
    const caso_carico_limite& c = v.casi[i];
    // e and B' are replaced by dashes when the resultant is off the base; the row is still
    // printed, with its verdict, so that the case doesn't vanish from the table.
    const bool fuori = fuori_dalla_base(c.risultante);
    casi.push_back({numero_caso(i), std::string(nome_via(c.v)),
                    std::string(nome_insieme(c.insieme)), d2(c.verifica.e_d), d2(c.dati.h),
                    fuori ? "-" : d3(c.risultante.e), fuori ? "-" : d3(c.dati.larghezza),
                    d2(c.verifica.r_d), rapporto_in_parole(c.verifica),
                    std::string(esito_in_parole(c.verifica)), i == v.governa ? "sì" : ""});
    // A case without a computed resistance has no factors, so the second table can be shorter than
    // the first. That is why its rows repeat the case number.
    if (!c.resistenza) continue;
    const carico_limite_striscia& r = *c.resistenza;
    // γ' enters only the drained formula, hence the dash in undrained soil. The inclination
    // factors get four decimals where the N factors get three.
    fattori.push_back({numero_caso(i), d2(c.dati.q), drenato(t) ? d2(c.dati.gamma) : "-", d3(r.nq),
                       d3(r.nc), d3(r.ngamma), in_decimali(r.iq, 4), in_decimali(r.ic, 4),
                       in_decimali(r.igamma, 4), d2(r.q_lim)});
  }
  // The formulas shown must match the branch the model takes for this soil. A quick check on them:
  // with H_d = 0 the drained iq, iγ and ic are all 1, and the undrained ic is ½·(1 + √1) = 1, so a
  // vertical load is not reduced.
  const std::string formule =
      drenato(t)
          ? "Nq = e^(π·tan φ)·tan²(45° + φ/2), Nc = (Nq − 1)·cot φ, Nγ = 2·(Nq − 1)·tan φ;\n"
            "iq = [1 − H_d/(N_d + B'·c·cot φ)]², iγ = [1 − H_d/(N_d + B'·c·cot φ)]³,\n"
            "ic = iq − (1 − iq)/(Nc·tan φ); q_lim = c·Nc·ic + q'·Nq·iq + ½·γ'·B'·Nγ·iγ;\n"
            "E_d = N_d (carichi verticali meno la sottospinta), R_d = q_lim·B'/γR.\n"
            "q': la tensione verticale efficace alla quota della base, a valle (γ sopra la\n"
            "falda a valle, γ_sat − γw sotto); γ': γ_sat − γw con una falda alla quota della\n"
            "base o sopra, γ' + (d/B')·(γ − γ') con la falda a d < B' sotto la base, γ\n"
            "altrimenti (γ e γ_sat del terreno di fondazione).\n"
          : "In tensioni totali: N_d è il carico verticale totale (senza sottospinta), q'\n"
            "il sovraccarico totale alla quota della base, ic = ½·(1 + √(1 − H_d/(B'·cu))),\n"
            "q_lim = (π + 2)·cu·ic + q'; E_d = N_d, R_d = q_lim·B'/γR.\n";
  // governa is a position in casi, used without a bounds check, so it must name an existing case
  // and casi can't be empty.
  const caso_carico_limite& g = v.casi[v.governa];
  // The note on the uplift's 1.3 is added for drained soil only: in total stresses N_d is the
  // whole vertical load and no uplift is subtracted from it.
  return titolo + formule +
         "(a): pesi 1.3, sovraccarico sul tallone 1.5; (b): pesi 1.0, sovraccarico sul\n"
         "tallone 0.8 (G2) o 0 (Q); " +
         (drenato(t) ? "la sottospinta 1.3 in entrambi; " : "") + "H_d = S_d.\n" +
         tabella_allineata(
             casi, {false, false, false, true, true, true, true, true, true, false, false}) +
         tabella_allineata(fattori) + "Governa il caso " + numero_caso(v.governa) + " (via " +
         std::string(nome_via(g.v)) + ", " + std::string(nome_insieme(g.insieme)) +
         "): " + std::string(esito_in_parole(g.verifica)) +
         (g.verifica.rapporto ? ", R_d/E_d = " + d3(*g.verifica.rapporto) : "") + ".\n";
}

std::string pressioni_in_testo(const figure_muro& f) {
  const std::string titolo = "Pressioni di contatto sotto la base (valori caratteristici):\n";
  // Empty when the resultant is off the base; the heading is still printed with the reason, so the
  // block is present in each report that has figures.
  if (!f.pressioni) return titolo + "nessuna, la risultante è fuori dalla base.\n";
  const pressione_lineare& p = *f.pressioni;
  const std::string valori =
      "σ_max = " + d2(sigma_max(p)) + " kPa, σ_min = " + d2(sigma_min(p)) + " kPa";
  // Inside the middle third the whole base is in contact. With N = 120, B = 3 and e = 0.3 the
  // formula gives 40·(1 ± 0.6), that is 64 and 16 kPa.
  if (f.risultante.nel_terzo_medio)
    return titolo + valori + ",\nlineari sull'intera base: σ = N/B·(1 ± 6e/B).\n";
  // Outside the middle third contact shrinks to a triangle, as soil can't pull on the base. With N
  // = 120, B = 3 and e = 0.6 it is 3·(1.5 − 0.6) = 2.7 m wide and σ_max is 240/2.7 = 88.89 kPa.
  // The width printed is measured from the diagram's own ends.
  return titolo + valori +
         ",\nsu un triangolo largo 3·(B/2 − |e|) = " + metri(p.x_fine - p.x_inizio) +
         ": σ_max = 2N/(3·(B/2 − |e|)).\n";
}

std::string spiegazione_strati_corti(const strati_insufficienti& c) {
  return "Le verifiche non sono eseguite: gli strati arrivano a " + metri(c.profondita_strati) +
         " di profondità,\nmeno dell'altezza del dorso virtuale H = " + metri(c.profondita) + ".\n";
}

// ---- CSV ----------------------------------------------------------------------

std::string_view esito_csv(const risultato_verifica& v) {
  // There is no default label, so a compiler can warn when a new giudizio is not handled; the last
  // case leaves through the return below. The words differ from those of esito_in_parole, so
  // changing the report's wording leaves the CSV's as it is.
  switch (v.esito) {
    case giudizio::soddisfatta:
      return "soddisfatta";
    case giudizio::non_soddisfatta:
      return "non soddisfatta";
    case giudizio::fuori_dalla_base:
      return "risultante fuori dalla base";
    case giudizio::troppo_inclinata:
      break;
  }
  return "carico troppo inclinato";
}

// Common start of each CSV row: it sets the type and the combination's name and leaves the other
// columns as a new row has them, for the caller to fill in those that fit the type.
riga_csv_sezione riga_di(std::string tipo) {
  riga_csv_sezione r;
  r.tipo = std::move(tipo);
  r.nome = std::string(approccio_2.nome);
  return r;
}

riga_csv_sezione riga_csv_verifica(std::string_view nome, via v, const risultato_verifica& r,
                                   bool governa) {
  using colonna = colonna_aggiunta;
  riga_csv_sezione c = riga_di("verifica");
  c[colonna::verifica] = std::string(nome);
  c[colonna::via] = std::string(nome_via_csv(v));
  c[colonna::E_d] = testo_della_figura(r.e_d);
  c[colonna::R_d] = testo_della_figura(r.r_d);
  // Without a ratio the column is left untouched; the dash used in the text tables never reaches
  // the CSV.
  if (r.rapporto) c[colonna::rapporto] = testo_della_figura(*r.rapporto);
  c[colonna::esito] = std::string(esito_csv(r));
  c[colonna::governa] = governa ? "1" : "0";
  return c;
}

// Toe and heel share this layout and are told apart by the sezione column. The way is the one
// whose thrust loaded the footing.
riga_csv_sezione riga_csv_fondazione(std::string_view nome, via v, const sezione& s) {
  using colonna = colonna_aggiunta;
  riga_csv_sezione c = riga_di("fondazione");
  c[colonna::sezione] = std::string(nome);
  c[colonna::via] = std::string(nome_via_csv(v));
  c[colonna::V_d] = testo_della_figura(s.taglio);
  c[colonna::M_d] = testo_della_figura(s.momento);
  return c;
}

// ---- Warnings ---------------------------------------------------------------------

std::optional<std::string> avviso(std::string_view verifica, const risultato_verifica& r,
                                  std::string_view dove) {
  // A satisfied check gives no warning; the caller's aggiungi drops the empty result.
  if (r.esito == giudizio::soddisfatta) return std::nullopt;
  // Built up in pieces, the cause and the ratio only when they apply. A sliding check with ratio
  // 0.85 reads "muro: verifica a scorrimento NON soddisfatta, R_d/E_d = 0.850 (via sugli
  // effetti)".
  std::string testo = "muro: verifica " + std::string(verifica) + " NON soddisfatta";
  if (r.esito == giudizio::fuori_dalla_base) testo += ", risultante fuori dalla base";
  if (r.esito == giudizio::troppo_inclinata) testo += ", carico troppo inclinato";
  if (r.rapporto) testo += ", R_d/E_d = " + d3(*r.rapporto);
  return testo + " (" + std::string(dove) + ")";
}

std::string della_via(via v) { return "via " + std::string(nome_via(v)); }

}  // namespace

// Returns views of the constants in the header, which live as long as the program, so callers may
// keep them. The tables of this section take their verdicts from here.
std::string_view esito_in_parole(const risultato_verifica& v) {
  switch (v.esito) {
    case giudizio::soddisfatta:
      return verifica_soddisfatta;
    case giudizio::non_soddisfatta:
      return verifica_non_soddisfatta;
    case giudizio::fuori_dalla_base:
      return risultante_fuori;
    case giudizio::troppo_inclinata:
      break;
  }
  return carico_troppo_inclinato;
}

// n and pi arrive beside e and are not compared with it: they must be the ones e was worked out
// with, or the factors and the hypotheses in the text would not belong to the results.
std::string sezione_verifiche_muro(const muro_del_lavoro& w, natura_sovraccarico n, pi_greco pi,
                                   const esito_muro& e) {
  const std::string titolo = titolo_sezione(titolo_verifiche_muro);
  // Handled first because no figures exist in this case; the std::get below would throw if it were
  // reached with this alternative.
  if (const auto* corti = std::get_if<strati_insufficienti>(&e))
    return titolo + spiegazione_strati_corti(*corti);
  const figure_muro& f = std::get<figure_muro>(e);
  return titolo + apertura(f.forze) + "\n" + geometria(w.geometria, f.forze) + "\n" +
         terreno_di_fondazione(w.terreno) + "\n" + ipotesi(pi) + "\n" + tabella_forze(f, n) + "\n" +
         verifiche(f) + "\n" + risultante_in_testo(f) + "\n" + fusto(f) + "\n" +
         fondazione_in_testo(f) + "\n" + carico_limite_in_testo(f, w.terreno) + "\n" +
         pressioni_in_testo(f) + "\n" + std::string(stabilita_globale);
}

std::vector<riga_csv_sezione> righe_csv_verifiche_muro(const esito_muro& e) {
  std::vector<riga_csv_sezione> righe;
  const auto* f = std::get_if<figure_muro>(&e);
  // Layers that are too short give an empty list, not an error; the reason reaches the user
  // through the text and the warnings.
  if (!f) return righe;
  const auto& s = f->scorrimento;
  const auto& r = f->ribaltamento;
  righe.push_back(riga_csv_verifica("scorrimento", via::effetti, s.effetti.verifica,
                                    s.governa == via::effetti));
  righe.push_back(
      riga_csv_verifica("scorrimento", via::azioni, s.azioni.verifica, s.governa == via::azioni));
  righe.push_back(
      riga_csv_verifica("ribaltamento", via::effetti, r.effetti, r.governa == via::effetti));
  righe.push_back(
      riga_csv_verifica("ribaltamento", via::azioni, r.azioni, r.governa == via::azioni));
  // When the bearing check could not be made its rows are simply absent, while the rows for the
  // other checks, the stem and the footing are still written.
  if (const auto* v = std::get_if<verifica_carico_limite>(&f->carico_limite)) {
    for (std::size_t i = 0; i < v->casi.size(); ++i) {
      const caso_carico_limite& c = v->casi[i];
      riga_csv_sezione l = riga_csv_verifica("carico_limite", c.v, c.verifica, i == v->governa);
      // The way alone does not identify a bearing case, as each is a way combined with a set of
      // vertical loads; this column completes the key.
      l[colonna_aggiunta::insieme] =
          c.insieme == insieme_verticale::sfavorevole ? "sfavorevole" : "favorevole";
      righe.push_back(std::move(l));
    }
  }
  // Stem rows have no way in them, because V_d and M_d at one depth may come from different ways.
  for (const sezione_fusto& z : f->fusto) {
    riga_csv_sezione l = riga_di("fusto");
    l[colonna_aggiunta::z] = testo_della_figura(z.z);
    l[colonna_aggiunta::V_d] = testo_della_figura(z.taglio);
    l[colonna_aggiunta::M_d] = testo_della_figura(z.momento);
    righe.push_back(std::move(l));
  }
  if (f->fondazione) {
    // Both rows carry the same way: a single thrust loads the whole footing.
    righe.push_back(riga_csv_fondazione("punta", f->fondazione->spinta, f->fondazione->punta));
    righe.push_back(riga_csv_fondazione("tallone", f->fondazione->spinta, f->fondazione->tallone));
  }
  return righe;
}

std::vector<std::string> avvisi_verifiche_muro(const esito_muro& e) {
  // Nothing was checked, so this one line replaces all other warnings. Depths are written with
  // piu_breve, not with the fixed three decimals of the report text.
  if (const auto* corti = std::get_if<strati_insufficienti>(&e))
    return {"muro: verifiche non eseguite, gli strati arrivano a " +
            piu_breve(corti->profondita_strati) +
            " m, meno di H = " + piu_breve(corti->profondita) + " m"};
  const figure_muro& f = std::get<figure_muro>(e);
  std::vector<std::string> avvisi;
  const auto aggiungi = [&avvisi](std::optional<std::string> a) {
    if (a) avvisi.push_back(std::move(*a));
  };
  const auto& s = f.scorrimento;
  // Only the governing way is looked at, so a check that fails by both ways gives one warning.
  // That is enough, since the way that governs is the one with the smaller R_d/E_d.
  aggiungi(avviso("a scorrimento",
                  s.governa == via::effetti ? s.effetti.verifica : s.azioni.verifica,
                  della_via(s.governa)));
  const auto& r = f.ribaltamento;
  aggiungi(avviso("a ribaltamento", r.governa == via::effetti ? r.effetti : r.azioni,
                  della_via(r.governa)));
  if (const auto* v = std::get_if<verifica_carico_limite>(&f.carico_limite)) {
    // The case number in the warning is the one shown in the report's bearing table, so the reader
    // can find the row.
    const caso_carico_limite& c = v->casi[v->governa];
    aggiungi(avviso("del carico limite", c.verifica,
                    "caso " + numero_caso(v->governa) + ", " + della_via(c.v) + ", " +
                        std::string(nome_insieme(c.insieme))));
  } else {
    avvisi.emplace_back(
        "muro: verifica del carico limite non eseguita, manca gamma_saturo di [fondazione]");
  }
  // Independent of the checks above: the footing's sections have their own design loads, so this
  // can be missing even when each check is satisfied.
  if (!f.fondazione)
    avvisi.emplace_back(
        "muro: sezioni della fondazione non calcolate, la risultante dei carichi di progetto è "
        "fuori dalla base");
  return avvisi;
}
