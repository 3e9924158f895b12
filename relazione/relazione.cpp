/*
 * Builds the calculation report of the active earth thrust on a wall, as Italian text or as CSV.
 * figure_della_relazione computes the figures from a lavoro, the text and CSV builders lay them
 * out, and avvisi_della_relazione draws the warnings from the same figures. The colonna
 * descriptions drive the layer tables of both forms, so a column's unit, decimals and faces are
 * settled outside the code that prints it. Optional figures decide which later sections appear;
 * the builders then dereference the matching parts of the lavoro, so the two must always belong
 * together.
 */
#include "relazione/relazione.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "model/parti.h"
#include "numeri/piu_breve.h"
#include "numeri/testo.h"
#include "relazione/codice_di_calcolo.h"
#include "relazione/colonne.h"
#include "relazione/dati_lavoro.h"
#include "relazione/diciture.h"
#include "relazione/intestazione.h"
#include "relazione/sezione_muro.h"
#include "relazione/sezioni.h"
#include "relazione/spinta_sismica.h"
#include "relazione/valori_progetto.h"
#include "relazione/verifiche_sismiche_muro.h"

namespace {

using riga = std::vector<std::string>;

// The layers with their parts, as the tables take them.
struct insieme {
  // A reference, not a copy: the parti_spinta given to insieme_di must outlive the insieme, so it
  // cannot be a temporary.
  const parti_spinta& parti;
  std::vector<riga_strato> righe;
};

// Pairs layers and parts by index without a check, so parti must have been computed from the same
// stratigraphy, with at least one entry in parti.strati per layer.
insieme insieme_di(const stratigrafia& s, const parti_spinta& parti) {
  insieme r{parti, {}};
  for (std::size_t i = 0; i < s.strati.size(); ++i)
    r.righe.push_back({s.strati[i], parti.strati[i]});
  return r;
}

// The text of one cell: a dash where the column has no value for this layer or face, a word for a
// yes/no column, where any value other than zero counts as yes, and otherwise the number with the
// column's own decimals.
std::string cella(const colonna& c, const riga_strato& r, faccia f) {
  const std::optional<double> v = c.valore(r, f);
  if (!v) return "-";
  if (c.decimali == si_no) return *v != 0 ? "sì" : "no";
  return in_decimali(*v, c.decimali);
}

// A quantity without a unit gives an empty string rather than an empty pair of brackets, in the
// headers of the text tables and in the CSV names alike.
std::string tra_parentesi(std::string_view unita) {
  return unita.empty() ? "" : "[" + std::string(unita) + "]";
}

// A table of the layers with the columns of chiavi: a line per layer, or with
// per_faccia a line for its top and one for its bottom. The header's second
// line gives the units.
std::string tabella_di_colonne(const std::vector<riga_strato>& righe,
                               std::span<const chiave_colonna> chiavi, bool per_faccia) {
  std::vector<const colonna*> scelte;
  // Keeps addresses that are used until the table is done, so colonna_di must return a reference
  // to a lasting object, not to something made for the call.
  for (chiave_colonna k : chiavi) scelte.push_back(&colonna_di(k));
  // testa, unita and a_destra describe the same columns and must grow together: a column added to
  // one of them needs its entry in the other two and a cell in each line below.
  riga testa{"strato"}, unita{""};
  std::vector<bool> a_destra{true};
  if (per_faccia) testa.push_back("faccia"), unita.push_back(""), a_destra.push_back(false);
  for (const colonna* c : scelte) {
    testa.emplace_back(c->intestazione);
    unita.push_back(tra_parentesi(c->unita));
    // Numbers are aligned to the right; the words of a yes/no column go to the left, like the
    // names of the faces.
    a_destra.push_back(c->decimali != si_no);
  }
  std::vector<riga> tabella{testa, unita};
  for (std::size_t i = 0; i < righe.size(); ++i) {
    for (faccia f : {faccia::tetto, faccia::fondo}) {
      riga r{std::to_string(i + 1)};
      if (per_faccia) r.push_back(f == faccia::tetto ? "tetto" : "fondo");
      for (const colonna* c : scelte) r.push_back(cella(*c, righe[i], f));
      tabella.push_back(std::move(r));
      // Without per_faccia the layer gets one line, and its cells are read with the top face. This
      // is why columns used in such a table must give their value for faccia::tetto.
      if (!per_faccia) break;
    }
  }
  return tabella_allineata(tabella, a_destra);
}

// Lines of a label and a value, the values lined up after the longest label.
std::string voci(const std::vector<std::pair<std::string, std::string>>& coppie) {
  // The longest label sets the width and two more places are added: if it has 9 characters, each
  // label is laid out over 11 and the values start right after.
  std::size_t larghezza = 0;
  for (const auto& [etichetta, valore] : coppie)
    larghezza = std::max(larghezza, caratteri(etichetta));
  std::string testo;
  for (const auto& [etichetta, valore] : coppie)
    testo += allineato(etichetta, larghezza + 2, false) + valore + "\n";
  return testo;
}

// The colon is added here, since voci_intestazione gives bare labels while voci prints what it
// receives unchanged.
std::string intestazione(const identificazione& id) {
  std::vector<std::pair<std::string, std::string>> righe;
  for (const auto& [etichetta, valore] : voci_intestazione(id))
    righe.emplace_back(std::string(etichetta) + ":", valore);
  return std::string(titolo_relazione) + "\n\n" + voci(righe);
}

std::string dati(const stratigrafia& st, const insieme& s) {
  // The surcharge is derived from layer 1, so with no layers there is nothing to derive it from
  // and a fixed wording takes the place of the number and its origin.
  const std::string testo_q = st.strati.empty() ? std::string(sovraccarico_indeterminato)
                                                : in_decimali(st.sovraccarico, 2) + " kPa (" +
                                                      std::string(origine_sovraccarico) + ")";
  return titolo_sezione("Dati") +
         voci({{std::string(voce_sovraccarico) + ":", testo_q},
               {std::string(voce_numero_strati) + ":", std::to_string(st.strati.size())},
               {std::string(voce_altezza_terreno) + ":",
                in_decimali(s.parti.altezza_muro, 3) + " m"}}) +
         "\n" + tabella_di_colonne(s.righe, colonne_dati(), false) + "\n" +
         std::string(legenda_dati);
}

// A job's data: its surcharge as declared, its water table and the unit
// weights of its layers, and where its choices came from.
std::string dati_del_lavoro_in_testo(const lavoro& l, const insieme& s) {
  // Starts from the lines of the declared data and appends the layer count and the height, so that
  // these two close the list as they do in dati. l.dichiarato must hold a value, because it is
  // dereferenced below; testo_caratteristico checks it before choosing this function.
  auto righe = voci_dichiarate(l);
  righe.emplace_back(std::string(voce_numero_strati) + ":", std::to_string(l.strati.strati.size()));
  righe.emplace_back(std::string(voce_altezza_terreno) + ":",
                     in_decimali(s.parti.altezza_muro, 3) + " m");
  return titolo_sezione("Dati") + voci(righe) + "\n" +
         tabella_di_colonne(s.righe, colonne_dati(), false) + "\n" + std::string(legenda_dati) +
         "\n" + pesi_dichiarati(*l.dichiarato) + "\n" + origine_dei_dati(l);
}

// The method's text, as it reads with pi 3.14 and the cracks dry, in the
// pieces that the options change.
constexpr std::string_view apertura_metodo =
    "Spinta attiva di Rankine, calcolata strato per strato dall'alto verso il basso;\n"
    "z è la profondità dal piano campagna e h lo spessore di uno strato.\n"
    "\n"
    "Formule:\n";
constexpr std::string_view ka_con_pi_314 =
    "  ka = tan²(45° − φ/2), con gli angoli in radianti presi con π = 3.14\n";
constexpr std::string_view ka_con_pi_esatto =
    "  ka = tan²(45° − φ/2), con gli angoli in radianti presi con il valore esatto di π\n";
// Shared by all options. With σa = −10 at the top, 20 at the bottom and h = 3, the text gives z0 =
// 3·10/30 = 1, S = 20·(3 − 1)/2 = 20, and a point of application 1 + 2·2/3 = 2.33 below the top.
// The formulas are plain text, not generated from the computation, so a change to the model's
// method has to be repeated here.
constexpr std::string_view formule_strato =
    "  σv = q + Σ γ·h degli strati sopra la profondità z\n"
    "  sopra la falda: u = 0 e σa = ka·σv − 2c·√ka\n"
    "  sotto la falda: u = γw·(z − zw), con zw la profondità del tetto del primo strato\n"
    "                  della serie di strati consecutivi sotto falda;\n"
    "                  σ'v = σv − u e σa = ka·σ'v + u, senza coesione\n"
    "  σ'a = σa − u\n"
    "  fessura: se σa è negativa al tetto dello strato, z0 = h·(−σa,tetto)/(σa,fondo − σa,tetto)\n"
    "           sotto il tetto, dove σa si annulla; se anche σa,fondo ≤ 0, z0 = h\n"
    "  spinta dello strato, la parte positiva del diagramma di σa:\n"
    "           S = (σa,tetto + σa,fondo)·h/2 senza fessura, S = σa,fondo·(h − z0)/2 con la "
    "fessura\n"
    "  parti della spinta dello strato: Sw, la spinta di u sul tratto che spinge, e S' = S − Sw;\n"
    "           Sw agisce all'altezza yw del baricentro del diagramma di u, e Mw = Sw·yw\n"
    "  punto di applicazione: il baricentro del diagramma, h·(σa,tetto + 2·σa,fondo)/\n"
    "           (3·(σa,tetto + σa,fondo)) sotto il tetto, o z0 + 2·(h − z0)/3 con la fessura;\n"
    "           y è la sua altezza sulla base del muro e M = S·y il momento rispetto alla base\n";
// The three parts add up to S. With S(q) = 50, S(0) = 40 and Σ Sw = 10, the surcharge takes 10,
// the soil 30 and the water 10.
constexpr std::string_view formule_muro_asciutte =
    "  risultante: S = Σ S degli strati, M = Σ M, altezza sulla base M/S\n"
    "  parti della spinta sul muro: S(q) = S; S(0), la spinta degli stessi strati ricalcolati\n"
    "           con q = 0; S_acqua = Σ Sw; S_sovraccarico = S(q) − S(0);\n"
    "           S_terreno = S(0) − S_acqua; i momenti si dividono allo stesso modo,\n"
    "           con M_acqua = Σ Mw\n";
// The water in the cracks enters both the total and the water's part, so the split still closes:
// with Σ S = 50, S(0) = 40, Σ Sw = 10 and Σ Sf = 5, the parts are 10, 30 and 15, and the total is
// 55. A zone with d = 2 and γw = 10 adds ½·10·4 = 20, acting 2/3 above its bottom.
constexpr std::string_view formule_muro_fessure_piene =
    "  acqua nelle fessure: ogni zona di trazione, da z_t, il suo tetto, a z_t + d, è piena\n"
    "           d'acqua, che preme sul muro con γw·(z − z_t): Sf = ½·γw·d², a d/3 sopra il\n"
    "           fondo della zona, all'altezza yf sulla base, e Mf = Sf·yf\n"
    "  risultante: S = Σ S degli strati + Σ Sf, M = Σ M + Σ Mf, altezza sulla base M/S\n"
    "  parti della spinta sul muro: S(0), la spinta degli stessi strati ricalcolati con\n"
    "           q = 0, senza acqua nelle fessure; S_acqua = Σ Sw + Σ Sf;\n"
    "           S_sovraccarico = Σ S degli strati − S(0); S_terreno = S(0) − Σ Sw;\n"
    "           i momenti si dividono allo stesso modo, con M_acqua = Σ Mw + Σ Mf\n";
// The weight of water is typed into the text, so it does not follow a change of the value used in
// the computation.
constexpr std::string_view ipotesi_comuni =
    "\n"
    "Ipotesi:\n"
    "- Il muro è verticale e liscio: tra muro e terreno non ci sono attrito né adesione.\n"
    "- Il piano campagna e i confini tra gli strati sono orizzontali.\n"
    "- Il sovraccarico q è uniforme e si estende indefinitamente sul piano campagna.\n"
    "- La coesione c e l'angolo di attrito φ sono parametri efficaci.\n"
    "- Sotto falda γ è il peso di volume saturo, e l'acqua pesa γw = 10 kN/m³.\n"
    "- La falda è al tetto del primo strato di ogni serie di strati consecutivi sotto falda\n"
    "  e u cresce idrostaticamente attraverso tutta la serie, che uno strato non sotto falda\n"
    "  interrompe.\n"
    "- Sotto falda la coesione non si usa.\n";
constexpr std::string_view fessure_asciutte =
    "- La trazione non si conta: dove σa è negativa il terreno si fessura e non spinge sul\n"
    "  muro, e le fessure non si riempiono d'acqua.\n";
// Ends with a colon and a line end because metodo puts the output of zone_di_fessura straight
// after it; nothing may come between the two.
constexpr std::string_view fessure_piene =
    "- La trazione non si conta: dove σa è negativa il terreno si fessura e non spinge sul\n"
    "  muro. Le fessure sono piene d'acqua: ogni zona di trazione, che si apra al piano\n"
    "  campagna o sotto uno strato che spinge (la pioggia vi arriva attraverso gli strati\n"
    "  permeabili sopra), si riempie dal suo tetto, e la sua acqua spinge sul muro con la\n"
    "  pressione idrostatica γw·(z − z_t) su tutta la zona, ½·γw·d² per una zona profonda d\n"
    "  (Craig, Soil Mechanics, sulle fessure di trazione). Spinta aggiunta per zona:\n";
constexpr std::string_view pi_314 =
    "- π è preso uguale a 3.14, per cui ka risulta dallo 0.11 allo 0.16 % più piccolo del\n"
    "  valore esatto per φ da 0° a 45°, sempre a sfavore di sicurezza.\n";
constexpr std::string_view pi_esatto =
    "- π è preso con il suo valore esatto, in doppia precisione, in ogni conversione di un\n"
    "  angolo in radianti: i risultati degli strati sono calcolati dai loro dati con esso.\n";

// The wording depends on the thrust as well as on the height. Both the table of the cracks and
// that of the wall's thrust go through here, so a height that is not defined reads the same in
// each.
std::string altezza_in_parole(const forza& f) {
  return altezza_o_non_definita(f.altezza, f.spinta);
}

// The added thrust of each tension zone full of water, a line each.
std::string zone_di_fessura(const acqua_fessure& a) {
  // The sentence stands in for the table, so that the colon ending fessure_piene is followed by
  // something even when no layer is in tension.
  if (a.zone.empty()) return "  nessuna zona di trazione: l'acqua non aggiunge spinta.\n";
  std::vector<riga> tabella{{"zona", "z_t", "d", "Sf", "yf", "Mf"},
                            {"", "[m]", "[m]", tra_parentesi(unita_spinta),
                             tra_parentesi(unita_altezza), tra_parentesi(unita_momento)}};
  for (std::size_t i = 0; i < a.zone.size(); ++i) {
    const zona_fessura& z = a.zone[i];
    tabella.push_back({std::to_string(i + 1), in_decimali(z.tetto, 3), in_decimali(z.profondita, 3),
                       in_decimali(z.acqua.spinta, 2), altezza_in_parole(z.acqua),
                       in_decimali(z.acqua.momento, 2)});
  }
  std::string testo;
  const std::string righe = tabella_allineata(tabella, {true, true, true, true, true, true});
  // Indents the finished table by two blanks so that it sits under its list item. Each piece is
  // copied with its line end, and the loop needs the table's last line to end in a line end too:
  // find would otherwise return npos and the next start would wrap around to zero.
  for (std::size_t inizio = 0; inizio < righe.size();) {
    const std::size_t fine = righe.find('\n', inizio);
    testo += "  " + righe.substr(inizio, fine - inizio + 1);
    inizio = fine + 1;
  }
  return testo;
}

// "Metodo e ipotesi" as the options of the request compute its figures.
std::string metodo(const opzioni_di_calcolo& o, const parti_spinta& p) {
  // Two independent choices, the value of pi and the state of the cracks, select the pieces. Each
  // choice appears twice, once in the formulas and once in the hypotheses, and both places must
  // test the same option or the report would contradict itself.
  const bool esatto = o.pi == pi_greco::esatto;
  std::string testo =
      std::string(apertura_metodo) + std::string(esatto ? ka_con_pi_esatto : ka_con_pi_314) +
      std::string(formule_strato) +
      std::string(o.fessure_piene ? formule_muro_fessure_piene : formule_muro_asciutte) +
      std::string(ipotesi_comuni);
  if (o.fessure_piene)
    testo += std::string(fessure_piene) + zone_di_fessura(p.fessure);
  else
    testo += fessure_asciutte;
  return testo + std::string(esatto ? pi_esatto : pi_314);
}

// Two tables because the columns differ in kind: the first has two lines per layer, for values
// that change from top to bottom, the second one line per layer, for values that belong to the
// layer as a whole.
std::string risultati(const insieme& s) {
  return titolo_sezione("Risultati per strato") +
         tabella_di_colonne(s.righe, colonne_facce(), true) + "\n" +
         tabella_di_colonne(s.righe, colonne_strato(), false) + "\n" +
         std::string(legenda_risultati);
}

riga riga_forza(std::string_view nome, const forza& f) {
  return {std::string(nome), in_decimali(f.spinta, 2), altezza_in_parole(f),
          in_decimali(f.momento, 2)};
}

// A value and its unit after a blank, as the lines after a table give them.
std::string valore_e_unita(std::string_view testo, std::string_view unita) {
  return std::string(testo) + " " + std::string(unita);
}

// The height of the resultant is followed by its unit only if altezza_mostrata accepts it;
// otherwise the wording for an undefined height stands alone, as a unit after it would make no
// sense.
std::string spinta_sul_muro(const parti_spinta& p, const opzioni_di_calcolo& o) {
  const std::vector<riga> tabella{
      {"", std::string(testa_spinta), std::string(testa_altezza), std::string(testa_momento)},
      {"", tra_parentesi(unita_spinta), tra_parentesi(unita_altezza), tra_parentesi(unita_momento)},
      riga_forza(nome_terreno, p.terreno),
      riga_forza(nome_sovraccarico, p.sovraccarico),
      riga_forza(nome_acqua, p.acqua),
      riga_forza(nome_totale, p.totale)};
  return titolo_sezione("Spinta sul muro") + tabella_allineata(tabella) + "\n" +
         std::string(legenda_della_spinta(o)) + "\n" +
         voci({{std::string(voce_senza_sovraccarico) + ":",
                valore_e_unita(in_decimali(p.senza_sovraccarico.spinta, 2), unita_spinta)},
               {std::string(voce_altezza_risultante) + ":",
                altezza_mostrata(p.totale.altezza, p.totale.spinta)
                    ? valore_e_unita(altezza_in_parole(p.totale), unita_altezza)
                    : std::string(non_definita)},
               {std::string(voce_momento_ribaltante) + ":",
                valore_e_unita(in_decimali(p.totale.momento, 2), unita_momento)}}) +
         // Closes the characteristic sections; later sections say what they are.
         "\n" + std::string(valori_caratteristici);
}

std::string campo_csv(const colonna& c, const std::optional<double>& v) {
  if (!v) return "";
  // Stored values began as floats. Going back to float before printing avoids the digits that
  // widening brings out: a float 0.1 held in a double is 0.10000000149..., yet its shortest float
  // text is 0.1. Non-finite values go on to testo_della_figura, which has the spellings for them.
  if (c.memorizzata && std::isfinite(*v)) return piu_breve(static_cast<float>(*v));
  return testo_della_figura(*v);
}

// lato goes between the name and the unit: a column x in kPa gives x_top[kPa] and x_bottom[kPa]
// with faces, x[kPa] without, and plain x if it has no unit either.
std::string nome_csv(const colonna& c, std::string_view lato) {
  return std::string(c.nome_csv) + std::string(lato) + tra_parentesi(c.unita_csv);
}

// campi as one line, with empty fields up to larghezza, the header's width.
std::string riga_csv(riga campi, std::size_t larghezza) {
  // The larger of the two sizes is taken so that resize only ever adds empty fields; resizing to
  // larghezza alone would silently cut a line longer than the header.
  campi.resize(std::max(campi.size(), larghezza));
  std::string testo;
  // Fields are joined as they are, without quoting, so no field may contain a comma, a quote or a
  // line break.
  for (std::size_t k = 0; k < campi.size(); ++k) testo += (k > 0 ? "," : "") + campi[k];
  return testo + "\r\n";
}

// The columns of the layers and of the wall's thrusts, then those that the
// later sections append.
riga intestazione_csv() {
  riga campi{"tipo", "nome"};
  // Columns without a CSV name exist only in the text tables. The skip here, the one in
  // posizione_csv and the one in riga_csv_strato must stay the same, as must the two fields for a
  // per_faccia column, or values would land under the wrong names.
  for (const colonna& c : colonne()) {
    if (c.nome_csv.empty()) continue;
    if (!c.per_faccia) {
      campi.push_back(nome_csv(c, ""));
      continue;
    }
    campi.push_back(nome_csv(c, "_top"));
    campi.push_back(nome_csv(c, "_bottom"));
  }
  for (const voce_aggiunta& v : colonne_csv_aggiunte) campi.emplace_back(v.nome);
  return campi;
}

// Where the CSV has the column of key k (at the top face for a per_faccia
// one), counting tipo and nome; one past the last characteristic column for
// a key with no CSV column, where the appended columns start.
std::size_t posizione_csv(std::optional<chiave_colonna> k) {
  // Begins after tipo and nome. If the first CSV column is per_faccia it stands at 2 and 3, and
  // the next one is found at 4.
  std::size_t posizione = 2;
  for (const colonna& c : colonne()) {
    if (c.nome_csv.empty()) continue;
    // An empty k equals no key, so the loop then runs through all the columns and the function
    // returns their full count.
    if (k == c.chiave) return posizione;
    posizione += c.per_faccia ? 2 : 1;
  }
  return posizione;
}

// A line of the wall's thrusts or of a later section: its thrust, height
// and moment in the columns where the layers have theirs, the rest empty.
riga riga_csv_forza(std::string tipo, std::string nome, std::string spinta, std::string altezza,
                    std::string momento) {
  // Sized to end exactly where the appended columns begin, which lets riga_csv_di_sezione add its
  // fields at the end.
  riga campi(posizione_csv(std::nullopt));
  campi[0] = std::move(tipo);
  campi[1] = std::move(nome);
  // The places are looked up by key, so reordering the columns moves these fields along with the
  // header. The three keys must keep a CSV column: without one, posizione_csv would return the
  // size of campi, an index past its end.
  campi[posizione_csv(chiave_colonna::spinta)] = std::move(spinta);
  campi[posizione_csv(chiave_colonna::altezza)] = std::move(altezza);
  campi[posizione_csv(chiave_colonna::momento)] = std::move(momento);
  return campi;
}

// An undefined height becomes an empty field here, whereas the text report spells it out.
riga riga_csv_forza(std::string tipo, std::string nome, const forza& f) {
  return riga_csv_forza(std::move(tipo), std::move(nome), testo_della_figura(f.spinta),
                        f.altezza ? testo_della_figura(*f.altezza) : "",
                        testo_della_figura(f.momento));
}

// A line of a later section, its appended fields after the characteristic
// columns.
riga riga_csv_di_sezione(const riga_csv_sezione& r) {
  riga campi = riga_csv_forza(r.tipo, r.nome, r.spinta, r.altezza, r.momento);
  // Appended by position, not by name: r.aggiunte must follow the order of colonne_csv_aggiunte.
  // It may stop early, since riga_csv fills the rest of the line with empty fields.
  campi.insert(campi.end(), r.aggiunte.begin(), r.aggiunte.end());
  return campi;
}

riga riga_csv_strato(int numero, const riga_strato& r) {
  riga campi{"strato", std::to_string(numero)};
  for (const colonna& c : colonne()) {
    if (c.nome_csv.empty()) continue;
    // A missing value still adds an empty field, which keeps the following columns in place. For a
    // column without faces, this value read at the top is its only field.
    campi.push_back(campo_csv(c, c.valore(r, faccia::tetto)));
    if (c.per_faccia) campi.push_back(campo_csv(c, c.valore(r, faccia::fondo)));
  }
  return campi;
}

// The characteristic sections, after the heading.
std::string testo_caratteristico(const lavoro& l, const parti_spinta& parti) {
  const insieme s = insieme_di(l.strati, parti);
  // Declared data, when the job has them, replace the section with the derived surcharge; the rest
  // is the same for both kinds of job.
  return intestazione(l.id) + (l.dichiarato ? dati_del_lavoro_in_testo(l, s) : dati(l.strati, s)) +
         titolo_sezione("Metodo e ipotesi") + metodo(l.calcolo, parti) + risultati(s) +
         spinta_sul_muro(s.parti, l.calcolo);
}

// The sections asked for after the characteristic ones.
std::string sezioni_in_testo(const lavoro& l, const figure_relazione& f) {
  // The tests are on f but the data come from l: sezioni.sisma and muro are dereferenced because
  // figure_della_relazione fills f.sisma, f.muro and f.sisma_muro only when l has them. Figures of
  // another job would break this.
  std::string testo;
  if (f.progetto) testo += sezione_valori_di_progetto(l.strati, *f.progetto, l.calcolo);
  if (f.sisma) testo += sezione_spinta_sismica(l.strati, *l.sezioni.sisma, *f.sisma, l.calcolo);
  if (f.muro) {
    testo += sezione_verifiche_muro(*l.muro, l.natura_sovraccarico, l.calcolo.pi, *f.muro);
    // Nested under the wall because it is a subsection of the wall's checks and needs the wall's
    // geometry.
    if (f.sisma_muro)
      testo += sezione_combinazione_sismica(*f.sisma_muro, *l.sezioni.sisma, l.muro->geometria);
  }
  // Written whatever was asked for; the three flags tell it which of the optional sections the
  // report contains.
  return testo + sezione_codice_di_calcolo(
                     l.id.programma,
                     {f.progetto.has_value(), f.sisma.has_value(), f.muro.has_value()},
                     f.validazione);
}

std::vector<riga_csv_sezione> sezioni_in_csv(const lavoro& l, const figure_relazione& f) {
  std::vector<riga_csv_sezione> righe;
  // A plain assignment is enough while righe is still empty. The blocks that follow must append,
  // or they would drop the lines already collected.
  if (f.progetto) righe = righe_csv_valori_di_progetto(*f.progetto);
  if (f.sisma)
    for (auto& r : righe_csv_spinta_sismica(*l.sezioni.sisma, *f.sisma))
      righe.push_back(std::move(r));
  if (f.muro)
    for (auto& r : righe_csv_verifiche_muro(*f.muro)) righe.push_back(std::move(r));
  if (f.sisma_muro)
    for (auto& r : righe_csv_verifiche_sismiche(*f.sisma_muro, *l.sezioni.sisma))
      righe.push_back(std::move(r));
  return righe;
}

std::string tabella_csv(const stratigrafia& strati, const parti_spinta& parti,
                        std::span<const riga_csv_sezione> sezioni) {
  const insieme s = insieme_di(strati, parti);
  const riga intestazione = intestazione_csv();
  // The header sets the width for all lines, so layers, thrusts and sections come out with the
  // same number of fields even though the appended columns stay empty for most of them.
  const std::size_t n = intestazione.size();
  std::string testo = riga_csv(intestazione, n);
  for (std::size_t i = 0; i < s.righe.size(); ++i)
    testo += riga_csv(riga_csv_strato(static_cast<int>(i + 1), s.righe[i]), n);
  testo += riga_csv(riga_csv_forza("totale", "", s.parti.totale), n);
  testo += riga_csv(riga_csv_forza("parte", "terreno", s.parti.terreno), n);
  testo += riga_csv(riga_csv_forza("parte", "sovraccarico", s.parti.sovraccarico), n);
  testo += riga_csv(riga_csv_forza("parte", "acqua", s.parti.acqua), n);
  for (const riga_csv_sezione& r : sezioni) testo += riga_csv(riga_csv_di_sezione(r), n);
  return testo;
}

// The wall's static checks on the layers of l, which the request cuts at
// the wall's H.
esito_muro figure_del_muro(const lavoro& l) {
  const muro_del_lavoro& w = *l.muro;
  const natura_sovraccarico n = l.natura_sovraccarico;
  const double pi = valore_decimale_di(l.calcolo.pi);
  auto forze = calcola_forze(w.geometria, l.strati, l.calcolo);
  // When the layers are too short for the wall, the result is that outcome itself and no check is
  // attempted, since all of them start from the forces.
  if (auto* corti = std::get_if<strati_insufficienti>(&forze)) return *corti;
  figure_muro m;
  // The forces are moved into m, so from here on the steps must read m.forze and no longer forze.
  m.forze = std::move(std::get<forze_muro>(forze));
  // The design values come from the layers at the back of the wall found with the forces, not from
  // l.strati. They must be ready before sliding, overturning, foundation and bearing capacity,
  // which all take m.progetto.
  m.progetto = calcola_valori_di_progetto(m.forze.strati_dorso, l.calcolo);
  m.scorrimento = scorrimento_per_via(m.forze, w.terreno, n, m.progetto, pi);
  m.ribaltamento = ribaltamento_per_via(m.forze, n, m.progetto);
  m.risultante = risultante_caratteristica(m.forze);
  m.pressioni = pressioni_caratteristiche(m.forze);
  m.fondazione = sezioni_di_fondazione(m.forze, w.geometria, n, m.progetto);
  // The stem's sections lie above H, which the layers reach.
  if (auto fusto = sezioni_fusto(w.geometria, l.strati, l.calcolo);
      auto* sezioni = std::get_if<std::vector<sezione_fusto>>(&fusto))
    m.fusto = std::move(*sezioni);
  m.carico_limite = carico_limite_muro(m.forze, w.geometria, w.terreno, n, m.progetto, pi);
  return m;
}

// The wall's seismic checks, on the static checks' forces; none when the
// layers do not reach H, which the request's reader refuses.
std::optional<esito_verifiche_sismiche> sisma_del_muro(const lavoro& l, const esito_muro& statico) {
  const auto* m = std::get_if<figure_muro>(&statico);
  if (m == nullptr) return std::nullopt;
  // Reuses the forces of the static result instead of computing them again, so both sets of checks
  // rest on the same wall and layers.
  return calcola_verifiche_sismiche_muro(m->forze, l.muro->geometria, l.muro->terreno,
                                         l.natura_sovraccarico, *l.sezioni.sisma,
                                         valore_decimale_di(l.calcolo.pi), l.calcolo);
}

}  // namespace

figure_relazione figure_della_relazione(const lavoro& l) {
  // The initialisers are positional and follow the order in which figure_relazione declares its
  // fields; a field added in the middle of the struct needs its place here too.
  figure_relazione f{calcola_parti(l.strati, l.calcolo),
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     {}};
  if (l.sezioni.ntc) f.progetto = calcola_valori_di_progetto(l.strati, l.calcolo);
  if (l.sezioni.sisma) f.sisma = calcola_sisma_dei_dati(l.strati, *l.sezioni.sisma, l.calcolo);
  // The seismic result can have other outcomes than a combination with layers of its own. Only
  // that one has something to take apart, and for the others parti_sismiche stays empty.
  if (f.sisma)
    if (const auto* c = std::get_if<sisma_di_combinazione>(&f.sisma->esito))
      f.parti_sismiche = calcola_parti(c->strati, l.calcolo);
  if (l.muro) f.muro = figure_del_muro(l);
  // Must come after f.muro is set, since the seismic checks start from the static outcome. If that
  // outcome has no forces, the function returns nothing and f.sisma_muro stays empty.
  if (l.muro && l.sezioni.sisma) f.sisma_muro = sisma_del_muro(l, *f.muro);
  // The published examples do not depend on l: they are computed afresh for each report, even when
  // no optional section is asked for.
  for (const esempio_pubblicato& e : esempi_pubblicati())
    f.validazione.push_back(calcola_esempio(e));
  return f;
}

std::vector<std::string> avvisi_della_relazione(const figure_relazione& f) {
  std::vector<std::string> avvisi;
  // The order of the warnings is fixed by these blocks: the seismic thrust, then the wall's static
  // checks, then its seismic ones. Sections not asked for add nothing.
  if (f.sisma) avvisi = avvisi_spinta_sismica(f.sisma->esito);
  if (f.muro)
    for (std::string& a : avvisi_verifiche_muro(*f.muro)) avvisi.push_back(std::move(a));
  if (f.sisma_muro)
    for (auto& a : avvisi_verifiche_sismiche(*f.sisma_muro)) avvisi.push_back(std::move(a));
  return avvisi;
}

documento relazione_in_testo(const lavoro& l) {
  // The figures are computed once and serve both the text and the warnings, so a warning cannot
  // disagree with the number printed.
  const figure_relazione f = figure_della_relazione(l);
  return {testo_caratteristico(l, f.parti) + sezioni_in_testo(l, f), avvisi_della_relazione(f)};
}

documento relazione_in_csv(const lavoro& l) {
  // Same figures as the text report; only the layout differs, so a new figure belongs in
  // figure_della_relazione and not in one of the two forms.
  const figure_relazione f = figure_della_relazione(l);
  return {tabella_csv(l.strati, f.parti, sezioni_in_csv(l, f)), avvisi_della_relazione(f)};
}
