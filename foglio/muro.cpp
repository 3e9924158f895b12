/*
 * Lays out the sheet "Muro" from the wall's data and its figures already computed, which supply
 * the result stored beside each formula. The blocks are written top down over one running row:
 * data, forces, sliding and overturning checks, characteristic resultant, stem and foundation
 * sections, bearing capacity. The data block returns the names of its cells and the forces block
 * the numbers of its rows; the formulas of the checks and of the resultant are built from these,
 * so those two blocks come first. The stem, foundation and bearing tables hold plain numbers,
 * apart from the bearing ratio.
 */
#include "foglio/muro.h"

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "foglio/compositore.h"
#include "foglio/rankine.h"
#include "model/carico_limite.h"
#include "model/fattori.h"

namespace {

const fattori_azioni& a1 = approccio_2.azioni;

// The columns of the forces table.
enum colonna_forze { c_nome, c_valore, c_braccio, c_momento, c_gamma, c_valore_d, c_momento_d };

std::string_view nome_via(via v) { return v == via::effetti ? "sugli effetti" : "sulle azioni"; }

// Writes the sheet from the top down, a row at a time.
struct scrittura_muro {
  compositore c;
  // The next free row, from 0. The helpers below advance it; code that writes through c directly
  // must advance it itself, or the next block overwrites its cells.
  int r = 0;

  // A labelled value in column 1; its absolute name.
  std::string valore(std::string_view etichetta, double v, aspetto a) {
    c.testo(r, 0, etichetta, aspetto::intestazione);
    c.numero(r, 1, v, a);
    // The post-increment names the row just written and leaves r on the one after it.
    return nome_cella(r++, 1, true);
  }
  // As valore, for a formula: f carries its leading "=", and v is the result stored with it, which
  // must be the same quantity as the formula gives.
  std::string formula(std::string_view etichetta, std::string f, double v, aspetto a) {
    c.testo(r, 0, etichetta, aspetto::intestazione);
    c.formula(r, 1, std::move(f), v, a);
    return nome_cella(r++, 1, true);
  }
  void titolo(std::string_view t) {
    c.testo(r, 0, t, aspetto::titolo);
    r += 1;
  }
  void vuota() { ++r; }
};

// The cells of the wall's data that the formulas name.
struct dati_muro {
  // Absolute names of cells in column B, each empty until scrivi_dati writes its row. attrito has
  // two meanings: the base friction angle in degrees when the soil has phi > 0, the undrained
  // strength cu otherwise. In the second case adesione stays empty, so no formula may use it.
  std::string h, t, sb, p, tl, sf, g, b, q, u_t, u_b, pi, attrito, adesione, gamma_s, gamma_r;
};

// Writes a row per datum and returns the cells' names. The order of the rows is free only as far
// as a name is filled before a formula takes it: B needs punta, base thickness and heel, H needs
// the stem's height and the foundation's thickness.
dati_muro scrivi_dati(scrittura_muro& s, const muro_del_lavoro& w, pi_greco pi, float q,
                      const forze_muro& f) {
  const muro& m = w.geometria;
  dati_muro d;
  s.titolo("Geometria e dati");
  d.h = s.valore("Altezza del fusto [m]", m.altezza, aspetto::profondita);
  d.t = s.valore("Spessore del fusto in testa [m]", m.spessore_testa, aspetto::profondita);
  d.sb = s.valore("Spessore del fusto alla base [m]", m.spessore_base, aspetto::profondita);
  d.p = s.valore("Punta [m]", m.punta, aspetto::profondita);
  d.tl = s.valore("Tallone [m]", m.tallone, aspetto::profondita);
  d.sf = s.valore("Spessore della fondazione [m]", m.spessore_fondazione, aspetto::profondita);
  d.g = s.valore("Peso di volume del calcestruzzo [kN/m³]", m.gamma_cls, aspetto::pressione);
  // With the block starting at row index 2, punta is in B7, the stem's base in B6 and the heel in
  // B8, so the text is "=$B$7+$B$6+$B$8"; 0.5, 0.4 and 1.6 m give B = 2.5 m.
  d.b = s.formula("Larghezza della base B [m]", "=" + d.p + "+" + d.sb + "+" + d.tl, f.larghezza,
                  aspetto::profondita);
  s.formula("Altezza del dorso virtuale H [m]", "=" + d.h + "+" + d.sf,
            double{m.altezza} + double{m.spessore_fondazione}, aspetto::profondita);
  d.q = s.valore("Sovraccarico q [kPa]", q, aspetto::pressione);
  d.u_t = s.valore("u alla punta [kPa]", f.u_valle, aspetto::pressione);
  d.u_b = s.valore("u al tallone [kPa]", f.u_monte, aspetto::pressione);
  // the workbook's one π, which every sheet's angles take
  s.c.testo(s.r, 0, "π", aspetto::intestazione);
  s.c.formula_di_dato(s.r, 1, "=" + std::string(nome_pi), valore_decimale_di(pi),
                      aspetto::generale);
  // This cell was written through the compositore and not through s.formula, so its name is taken
  // and the row advanced here.
  d.pi = nome_cella(s.r++, 1, true);
  const fondazione& t = w.terreno;
  // The same test, phi > 0, is passed by foglio_muro to scrivi_verifiche as drenato. The two must
  // agree: otherwise the sliding formula would take cu for an angle, or an angle for cu.
  if (t.phi > 0) {
    d.attrito = s.valore("Attrito della base δ [°]", attrito_base_di(t), aspetto::pressione);
    d.adesione = s.valore("Adesione della base a [kPa]", t.adesione, aspetto::pressione);
  } else {
    d.attrito = s.valore("Resistenza non drenata cu [kPa]", t.c, aspetto::pressione);
  }
  d.gamma_s =
      s.valore("γR scorrimento", gamma_r(approccio_2, verifica::scorrimento), aspetto::generale);
  d.gamma_r =
      s.valore("γR ribaltamento", gamma_r(approccio_2, verifica::ribaltamento), aspetto::generale);
  return d;
}

// The rows of the forces table that the checks name.
struct righe_forze {
  int prima = 0;         // the first weight
  int sovraccarico = 0;  // the last vertical load pushing down
  int sottospinta = 0;
  int spinta = 0;
  int effetti = 0;  // S_d and M_d of each way
  int azioni = 0;

  std::string x(int riga, colonna_forze k) const { return nome_cella(riga, k); }
  // The rows from prima to sovraccarico are consecutive and hold the downward loads alone; the
  // uplift comes after them and is subtracted by the callers that need it. A new downward load
  // belongs between the two. The text has no leading "=", so that it can be joined to other terms.
  std::string somma(colonna_forze k) const {
    return "SUM(" + nome_cella(prima, k) + ":" + nome_cella(sovraccarico, k) + ")";
  }
  // The row with S_d and M_d of the way v.
  int via_di(via v) const { return v == via::effetti ? effetti : azioni; }
};

// A vertical force: its value and arm as formulas (or values where the
// text is empty), its moment, factor and design values.
void forza_verticale(compositore& c, int r, std::string_view nome, const std::string& valore,
                     const std::string& braccio, const peso& p, double fattore) {
  c.testo(r, c_nome, nome, aspetto::intestazione);
  // An empty text marks a quantity that the sheet's data cells do not give: its number is then
  // written as it is, and will not follow a change of those cells.
  if (valore.empty())
    c.numero(r, c_valore, p.valore, aspetto::pressione);
  else
    c.formula(r, c_valore, valore, p.valore, aspetto::pressione);
  if (braccio.empty())
    c.numero(r, c_braccio, p.x, aspetto::profondita);
  else
    c.formula(r, c_braccio, braccio, p.x, aspetto::profondita);
  // The moment is about the toe, from which the arms are measured. A value of 40 with an arm of
  // 1.5 and a factor of 1.3 gives a moment of 60, a design value of 52 and a design moment of 78.
  c.formula(r, c_momento, "=" + nome_cella(r, c_valore) + "*" + nome_cella(r, c_braccio),
            p.valore * p.x, aspetto::pressione);
  c.numero(r, c_gamma, fattore, aspetto::pressione);
  c.formula(r, c_valore_d, "=" + nome_cella(r, c_gamma) + "*" + nome_cella(r, c_valore),
            fattore * p.valore, aspetto::pressione);
  c.formula(r, c_momento_d, "=" + nome_cella(r, c_gamma) + "*" + nome_cella(r, c_momento),
            fattore * p.valore * p.x, aspetto::pressione);
}

// Writes a row per force and records the rows that later formulas name. The vertical loads take
// the favourable factors, which depend on whether the surcharge is permanent or variable.
righe_forze scrivi_forze(scrittura_muro& s, const dati_muro& d, natura_sovraccarico n,
                         const figure_muro& f) {
  const forze_muro& w = f.forze;
  const fattori_verticali k = fattori_favorevoli(a1, n);
  compositore& c = s.c;
  s.titolo("Forze (valori caratteristici e di progetto di scorrimento e ribaltamento)");
  const char* teste[] = {"forza", "valore [kN/m]",   "braccio [m]",       "momento [kN·m/m]",
                         "γ",     "valore_d [kN/m]", "momento_d [kN·m/m]"};
  for (int j = 0; j < 7; ++j) c.testo(s.r, j, teste[j], aspetto::intestazione);
  ++s.r;
  righe_forze rf;
  rf.prima = s.r;
  // The arm of what stands on the heel, at its middle; only the heel's width is halved. Punta 0.5,
  // stem base 0.4 and heel 1.6 give 0.5 + 0.4 + 0.8 = 1.7 m. The soil and the surcharge share it.
  const std::string heel = "=" + d.p + "+" + d.sb + "+" + d.tl + "/2";
  // The stem's section is split into a rectangle as thick as its top, on the heel's side, and a
  // triangle on the toe's side that takes up the rest. With punta 0.5, base 0.4 and top 0.3 the
  // arms are 0.75 m for the rectangle and 0.5 + 2 * 0.1 / 3 = 0.567 m for the triangle.
  forza_verticale(c, s.r++, "fusto, rettangolo", "=" + d.g + "*" + d.t + "*" + d.h,
                  "=" + d.p + "+" + d.sb + "-" + d.t + "/2", w.fusto_rettangolo, k.pesi);
  forza_verticale(c, s.r++, "fusto, triangolo",
                  "=" + d.g + "*(" + d.sb + "-" + d.t + ")*" + d.h + "/2",
                  "=" + d.p + "+2*(" + d.sb + "-" + d.t + ")/3", w.fusto_triangolo, k.pesi);
  forza_verticale(c, s.r++, "fondazione", "=" + d.g + "*" + d.b + "*" + d.sf, "=" + d.b + "/2",
                  w.fondazione, k.pesi);
  forza_verticale(c, s.r++, "terreno sul tallone", "", heel, w.terreno_sul_tallone, k.pesi);
  rf.sovraccarico = s.r;
  forza_verticale(c, s.r++,
                  n == natura_sovraccarico::permanente ? "sovraccarico sul tallone (G2)"
                                                       : "sovraccarico sul tallone (Q)",
                  "=" + d.q + "*" + d.tl, heel, w.sovraccarico, k.sovraccarico);
  // From here on the rows are outside somma.
  rf.sottospinta = s.r;
  // The uplift borrows the form of a weight so that forza_verticale can write its row. Its value
  // is positive though it acts upwards, so the sign is given where it is used. The pressure varies
  // linearly from toe to heel: 10 and 20 kPa over B = 3 m give 45 kN/m at 3 * 50 / 90 = 1.667 m.
  // Without uplift the arm's formula would divide by zero, hence the plain number.
  const peso u{w.sottospinta, w.x_sottospinta, 0};
  forza_verticale(
      c, s.r++, "sottospinta U (verso l'alto)", "=(" + d.u_t + "+" + d.u_b + ")*" + d.b + "/2",
      w.sottospinta != 0
          ? "=" + d.b + "*(" + d.u_t + "+2*" + d.u_b + ")/(3*(" + d.u_t + "+" + d.u_b + "))"
          : "",
      u, k.sottospinta);
  rf.spinta = s.r;
  const forza& t = w.spinta.totale;
  c.testo(s.r, c_nome, "spinta S sul dorso virtuale", aspetto::intestazione);
  c.numero(s.r, c_valore, t.spinta, aspetto::pressione);
  // A thrust without a height is written as 0, which this look shows as "-".
  c.numero(s.r, c_braccio, t.altezza.value_or(0), aspetto::profondita_o_trattino);
  c.numero(s.r++, c_momento, t.momento, aspetto::pressione);
  // The design thrusts fill only the two design columns, in a row for each way. The row is
  // recorded before it is written, and via_di picks it later.
  for (const via v : {via::effetti, via::azioni}) {
    const spinta_per_via& sd = v == via::effetti ? f.progetto.effetti : f.progetto.azioni;
    (v == via::effetti ? rf.effetti : rf.azioni) = s.r;
    c.testo(s.r, c_nome, "S_d, via " + std::string(nome_via(v)), aspetto::intestazione);
    c.numero(s.r, c_valore_d, sd.spinta, aspetto::pressione);
    c.numero(s.r++, c_momento_d, sd.momento, aspetto::pressione);
  }
  return rf;
}

// The sliding and overturning checks of one way in column k.
void colonna_verifiche(compositore& c, int riga, int k, via v, const dati_muro& d,
                       const righe_forze& rf, bool drenato, const figure_muro& f) {
  const verifica_scorrimento& s = v == via::effetti ? f.scorrimento.effetti : f.scorrimento.azioni;
  const risultato_verifica& o = v == via::effetti ? f.ribaltamento.effetti : f.ribaltamento.azioni;
  // Names the cell j rows below riga in this column. The offsets are those of the labels in
  // scrivi_verifiche: a row added or moved there must be moved here too.
  const auto qui = [&](int j) { return nome_cella(riga + j, k); };
  const int sd = rf.via_di(v);
  // Empty for an undrained base, so that N_d and its moment are then taken without the uplift. The
  // overturning moment further down adds the uplift in both cases.
  const std::string sottratta = drenato ? "-" + rf.x(rf.sottospinta, c_valore_d) : "";
  const std::string sottratto = drenato ? "-" + rf.x(rf.sottospinta, c_momento_d) : "";
  c.testo(riga, k, nome_via(v), aspetto::intestazione);
  c.formula(riga + 1, k, "=" + rf.x(sd, c_valore_d), s.verifica.e_d, aspetto::pressione);
  c.formula(riga + 2, k, "=" + rf.somma(c_valore_d) + sottratta, s.risultante.n,
            aspetto::pressione);
  c.formula(riga + 3, k, "=" + rf.somma(c_momento_d) + sottratto + "-" + rf.x(sd, c_momento_d),
            s.risultante.momento, aspetto::pressione);
  // Without a position of the resultant the cells of x_R, e and B' stay empty, and the rows below
  // keep their places. With B = 3, N_d = 200 and a moment of 240: x_R = 1.2, e = 0.3 and B' = 3 -
  // 2 * 0.3 = 2.4. The MAX keeps B' from going below 0 when the resultant leaves the base.
  if (s.risultante.x) {
    c.formula(riga + 4, k, "=" + qui(3) + "/" + qui(2), *s.risultante.x, aspetto::profondita);
    c.formula(riga + 5, k, "=" + d.b + "/2-" + qui(4), s.risultante.e, aspetto::profondita);
    c.formula(riga + 6, k, "=MAX(0," + d.b + "-2*ABS(" + qui(5) + "))",
              s.risultante.larghezza_efficace, aspetto::profondita);
  }
  // Words take the place of the resistance, and the ratio's cell stays empty, as it would have no
  // number to divide.
  if (fuori_dalla_base(s.risultante)) {
    c.testo(riga + 7, k, risultante_fuori);
  } else {
    // Drained, friction on N_d plus adhesion on B', the angle turned from degrees with the sheet's
    // π cell; undrained, cu on B', where d.attrito names the cell of cu. B' = 2.4 m, cu = 50 kPa
    // and a factor of 1.1 give 109.1 kN/m.
    const std::string resistenza = drenato
                                       ? "=(" + qui(2) + "*TAN(" + d.attrito + "*" + d.pi +
                                             "/180)+" + d.adesione + "*" + qui(6) + ")/" + d.gamma_s
                                       : "=" + qui(6) + "*" + d.attrito + "/" + d.gamma_s;
    c.formula(riga + 7, k, resistenza, s.verifica.r_d, aspetto::pressione);
    if (s.verifica.rapporto)
      c.formula(riga + 8, k, "=" + qui(7) + "/" + qui(1), *s.verifica.rapporto,
                aspetto::profondita);
  }
  // The outcome is text worked out by the program: unlike the formulas above it, it does not
  // change when a cell of the sheet is edited.
  c.testo(riga + 9, k, esito_in_parole(s.verifica));
  // Overturning sets the moments of the thrust and of the uplift against those of the downward
  // loads, so here the uplift is on the side of the actions and is not subtracted from the
  // resistance.
  c.formula(riga + 10, k, "=" + rf.x(sd, c_momento_d) + "+" + rf.x(rf.sottospinta, c_momento_d),
            o.e_d, aspetto::pressione);
  c.formula(riga + 11, k, "=" + rf.somma(c_momento_d) + "/" + d.gamma_r, o.r_d, aspetto::pressione);
  if (o.rapporto)
    c.formula(riga + 12, k, "=" + qui(11) + "/" + qui(10), *o.rapporto, aspetto::profondita);
  c.testo(riga + 13, k, esito_in_parole(o));
}

// Writes the labels once in column A and the two ways beside them. s.r stays on the block's first
// row until the end, because both columns count their offsets from it.
void scrivi_verifiche(scrittura_muro& s, const dati_muro& d, const righe_forze& rf, bool drenato,
                      const figure_muro& f) {
  s.titolo("Verifiche di scorrimento e di ribaltamento (A1+M1+R3)");
  // The first entry is empty since that row holds only the names of the ways, above their columns;
  // the loop below therefore starts from 1.
  const char* righe[] = {"",
                         "E_d scorrimento = S_d [kN/m]",
                         "N_d [kN/m]",
                         "N_d · x_R [kN·m/m]",
                         "x_R [m]",
                         "e [m]",
                         "B' [m]",
                         "R_d scorrimento [kN/m]",
                         "R_d/E_d scorrimento",
                         "esito scorrimento",
                         "E_d ribaltamento [kN·m/m]",
                         "R_d ribaltamento [kN·m/m]",
                         "R_d/E_d ribaltamento",
                         "esito ribaltamento"};
  for (int j = 1; j < 14; ++j) s.c.testo(s.r + j, 0, righe[j], aspetto::intestazione);
  colonna_verifiche(s.c, s.r, 1, via::effetti, d, rf, drenato, f);
  colonna_verifiche(s.c, s.r, 2, via::azioni, d, rf, drenato, f);
  s.c.testo(s.r + 14, 0,
            "Governa: scorrimento via " + std::string(nome_via(f.scorrimento.governa)) +
                ", ribaltamento via " + std::string(nome_via(f.ribaltamento.governa)),
            aspetto::nota);
  // Offsets 0 to 13 for the table and 14 for the sentence on which way governs.
  s.r += 15;
}

// The resultant from the characteristic columns, without factors. The uplift is subtracted here
// for drained and undrained soil alike, unlike in the checks above.
void scrivi_risultante(scrittura_muro& s, const dati_muro& d, const righe_forze& rf,
                       const figure_muro& f) {
  const risultante_base& r = f.risultante;
  s.titolo("Risultante sulla base (valori caratteristici)");
  const std::string n =
      s.formula("N [kN/m]", "=" + rf.somma(c_valore) + "-" + rf.x(rf.sottospinta, c_valore), r.n,
                aspetto::pressione);
  const std::string nx =
      s.formula("N · x_R [kN·m/m]",
                "=" + rf.somma(c_momento) + "-" + rf.x(rf.sottospinta, c_momento) + "-" +
                    rf.x(rf.spinta, c_momento),
                r.momento, aspetto::pressione);
  // Without a position there is no eccentricity to show. The two rows already written have
  // advanced s.r, so the next block still starts in the right place.
  if (!r.x) return;
  const std::string x =
      s.formula("x_R dalla punta [m]", "=" + nx + "/" + n, *r.x, aspetto::profondita);
  // x_R is measured from the toe, so e is positive when the resultant falls on the toe's side of
  // the middle.
  s.formula("e = B/2 − x_R [m]", "=" + d.b + "/2-" + x, r.e, aspetto::profondita);
  // The limit to compare e with: for B = 3 m it is 0.5 m, and e = 0.3 m is within it. The sentence
  // below comes from the computed flag and not from these cells.
  s.formula("B/6 [m]", "=" + d.b + "/6", f.forze.larghezza / 6.0, aspetto::profondita);
  s.c.testo(s.r++, 0, r.nel_terzo_medio ? "nel terzo medio" : "fuori dal terzo medio",
            aspetto::nota);
}

// A row per section of the stem, then one for each face of the stem on the foundation, all as
// plain numbers. Only the last cell of a row advances s.r, so the order of the calls matters.
void scrivi_fusto_e_fondazione(scrittura_muro& s, const figure_muro& f) {
  s.titolo("Fusto (STR): taglio e momento di progetto alla profondità z");
  s.c.testo(s.r, 0, "z [m]", aspetto::intestazione);
  s.c.testo(s.r, 1, "V_d [kN/m]", aspetto::intestazione);
  s.c.testo(s.r++, 2, "M_d [kN·m/m]", aspetto::intestazione);
  for (const sezione_fusto& z : f.fusto) {
    s.c.numero(s.r, 0, z.z, aspetto::profondita);
    s.c.numero(s.r, 1, z.taglio, aspetto::pressione);
    s.c.numero(s.r++, 2, z.momento, aspetto::pressione);
  }
  s.vuota();
  s.titolo("Fondazione (STR): sezioni alle facce del fusto");
  // The missing sections are stated in words, so that the block is never a title with nothing
  // under it.
  if (!f.fondazione) {
    s.c.testo(s.r++, 0, "nessuna sezione: la risultante dei carichi di progetto è fuori dalla base",
              aspetto::nota);
    return;
  }
  s.c.testo(s.r, 0, "sezione", aspetto::intestazione);
  s.c.testo(s.r, 1, "V_d [kN/m]", aspetto::intestazione);
  s.c.testo(s.r++, 2, "M_d [kN·m/m]", aspetto::intestazione);
  for (const auto& [nome, sez] :
       {std::pair{"punta", f.fondazione->punta}, std::pair{"tallone", f.fondazione->tallone}}) {
    s.c.testo(s.r, 0, nome, aspetto::intestazione);
    s.c.numero(s.r, 1, sez.taglio, aspetto::pressione);
    s.c.numero(s.r++, 2, sez.momento, aspetto::pressione);
  }
}

void scrivi_carico_limite(scrittura_muro& s, const figure_muro& f) {
  // The γR in this title is literal text, whereas the cells of scrivi_dati get theirs from
  // gamma_r; a change of the factors does not reach it.
  s.titolo("Carico limite della fondazione (A1+M1+R3, γR = 1.4)");
  // The figure is either the check or some other alternative, for which the sheet says that it
  // cannot be verified and ends there.
  const auto* v = std::get_if<verifica_carico_limite>(&f.carico_limite);
  if (!v) {
    s.c.testo(s.r++, 0, "non verificabile: manca gamma_saturo di [fondazione]", aspetto::nota);
    return;
  }
  const char* teste[] = {"caso",   "via",         "pesi",       "N_d = E_d [kN/m]", "H_d [kN/m]",
                         "B' [m]", "q_lim [kPa]", "R_d [kN/m]", "R_d/E_d",          "esito"};
  for (int j = 0; j < 10; ++j) s.c.testo(s.r, j, teste[j], aspetto::intestazione);
  ++s.r;
  for (std::size_t i = 0; i < v->casi.size(); ++i) {
    const caso_carico_limite& c = v->casi[i];
    // The row is fixed once for the whole case, since s.r already points to the next one.
    const int r = s.r++;
    s.c.numero(r, 0, static_cast<double>(i + 1), aspetto::intero);
    s.c.testo(r, 1, nome_via(c.v));
    s.c.testo(r, 2,
              c.insieme == insieme_verticale::sfavorevole ? "(a) sfavorevoli" : "(b) favorevoli");
    s.c.numero(r, 3, c.verifica.e_d, aspetto::pressione);
    s.c.numero(r, 4, c.dati.h, aspetto::pressione);
    s.c.numero(r, 5, c.dati.larghezza, aspetto::profondita);
    // The limit pressure may be missing; its cell is then empty while R_d and the outcome are
    // still written.
    if (c.resistenza) s.c.numero(r, 6, c.resistenza->q_lim, aspetto::pressione);
    s.c.numero(r, 7, c.verifica.r_d, aspetto::pressione);
    // The only formula of this table, R_d over N_d, from columns H and D of the same row.
    if (c.verifica.rapporto)
      s.c.formula(r, 8, "=" + nome_cella(r, 7) + "/" + nome_cella(r, 3), *c.verifica.rapporto,
                  aspetto::profondita);
    s.c.testo(r, 9, esito_in_parole(c.verifica));
  }
  // governa counts the cases from 0, the first column from 1.
  s.c.testo(s.r++, 0, "Governa il caso " + std::to_string(v->governa + 1), aspetto::nota);
}

}  // namespace

foglio foglio_muro(const muro_del_lavoro& w, natura_sovraccarico n, pi_greco pi, float q,
                   const figure_muro& f) {
  // No head rows stay in view, as the sheet has several tables with different heads; the column of
  // the labels does.
  foglio fo{"Muro", {}, 0, 1, {}, {}};
  scrittura_muro s{compositore{fo}};
  s.c.testo(0, 0, titolo_verifiche_muro, aspetto::titolo);
  // Leaves an empty row under the sheet's title. The first block must start from a set row,
  // because every cell name that follows derives from it.
  s.r = 2;
  const dati_muro d = scrivi_dati(s, w, pi, q, f.forze);
  s.vuota();
  const righe_forze rf = scrivi_forze(s, d, n, f);
  s.vuota();
  scrivi_verifiche(s, d, rf, w.terreno.phi > 0, f);
  s.vuota();
  scrivi_risultante(s, d, rf, f);
  s.vuota();
  scrivi_fusto_e_fondazione(s, f);
  s.vuota();
  scrivi_carico_limite(s, f);
  return finito(std::move(fo));
}
