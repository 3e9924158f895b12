/*
 * Formats the results of the wall's seismic checks into the report's subsection, the CSV lines and
 * the warnings; the figures themselves come ready from the model. Each of the three builders first
 * asks whether the result holds verifiche_sismiche_muro and, when it does not, gives a fixed
 * explanation, no lines or no warnings. Otherwise they walk the checks of verifiche_sismiche_fatte
 * and the directions of versi, where index 0 is s = +1 and index 1 is s = −1, an order that table
 * heads and lookups here take for granted. A value that could not be computed becomes a dash in
 * the text and is left unset in the CSV.
 */
#include "relazione/verifiche_sismiche_muro.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <variant>

#include "numeri/piu_breve.h"
#include "numeri/testo.h"

namespace {

using riga = std::vector<std::string>;

// Two decimals serve forces, moments, angles, depths and γR; d3 serves the arms x and y and the
// ratio R_d/E_d.
std::string d2(double x) { return in_decimali(x, 2); }
std::string d3(double x) { return in_decimali(x, 3); }

const std::string trattino = "-";

// A subsection's title: after a blank line, underlined with "~".
std::string sottotitolo(std::string_view titolo) {
  // The underline's length comes from caratteri and not from titolo.size(), which counts bytes and
  // would be too long for a title with accented or Greek letters.
  return "\n" + std::string(titolo) + "\n" + std::string(caratteri(titolo), '~') + "\n\n";
}

// Writes an ASCII hyphen, so that a reader of the CSV can take the field as a number; segno_verso
// writes the typographic minus for the text.
std::string segno_csv(verso s) { return s == verso::piu ? "+1" : "-1"; }

// Identifiers for the CSV, apart from the words of nome_verifica_muro: the bearing check is
// "carico_limite" here and "capacità portante" in the report. Enumerators other than the three
// give an empty text.
std::string_view nome_csv(verifica v) {
  switch (v) {
    case verifica::scorrimento:
      return "scorrimento";
    case verifica::carico_limite:
      return "carico_limite";
    case verifica::ribaltamento:
      return "ribaltamento";
    default:
      return "";
  }
}

// Null when the coefficients come from the site. The pointer looks into d, so it must not outlive
// it.
const coefficienti_del_progettista* del_progettista(const dati_sismici& d) {
  return std::get_if<coefficienti_del_progettista>(&d.origine);
}

// A coefficient as the seismic section prints it: given, the decimal typed;
// from the site, four decimals.
std::string coefficiente(const dati_sismici& d, double k) {
  if (del_progettista(d) != nullptr) return piu_breve(k);
  return in_decimali(k, 4);
}

// The reason as a clause without a final stop, because the callers end it differently: ".\n" in
// chi_governa, "; il valore..." in fusto_non_verificabile, nothing in the warnings. The layer's
// data in r are read for the first two reasons only.
std::string perche(const non_verificabile& n) {
  const sisma_rifiutato& r = n.strato;
  switch (n.motivo) {
    case motivo_non_verificabile::nessun_equilibrio:
      return "nessun equilibrio nello strato " + std::to_string(r.strato) + ", φ* " +
             d2(r.phi_star) + "° minore di θ " + d2(r.theta) + "°";
    case motivo_non_verificabile::strato_non_drenato:
      return "lo strato " + std::to_string(r.strato) +
             " ha φ = 0, non drenato: la spinta sismica non ha K_AE";
    case motivo_non_verificabile::kh_ribaltamento_mancante:
      return "kh,rib del caso del ribaltamento non è dato";
    // Breaks to the return after the switch, which gives a value on every path while the switch
    // stays without a default, so a compiler can still warn of an enumerator that has no words.
    case motivo_non_verificabile::gamma_saturo_mancante:
      break;
  }
  return "manca gamma_saturo del terreno di fondazione";
}

// Null when the overturning of this direction was not computed; otherwise a pointer into s.
const azioni_sismiche* azioni_ribaltamento(const verso_sismico& s) {
  const auto* r = std::get_if<ribaltamento_sismico>(&s.ribaltamento);
  return r != nullptr ? &r->azioni : nullptr;
}

// The reason a check was not made, null when it was. The default branch answers for the
// overturning, and so for any enumerator that is not sliding or bearing.
const non_verificabile* mancata(const verso_sismico& s, verifica v) {
  switch (v) {
    case verifica::scorrimento:
      return std::get_if<non_verificabile>(&s.scorrimento);
    case verifica::carico_limite:
      return std::get_if<non_verificabile>(&s.carico_limite);
    default:
      return std::get_if<non_verificabile>(&s.ribaltamento);
  }
}

std::string apertura(const verifiche_sismiche_muro& v, const dati_sismici& d, const muro& m,
                     natura_sovraccarico n) {
  std::string testo =
      "Verifiche allo SLV nella combinazione sismica E + G1 + G2 + ψ2 · Q (NTC 2018,\n"
      "§7.11.1 e §7.11.6.2.1): coefficienti parziali 1 sulle azioni e sui parametri\n"
      "del terreno, sulle resistenze i γR della Tab. 7.11.III, nei due versi s = ±1\n"
      "dell'inerzia verticale.\n"
      "Scorrimento e capacità portante: kh = " +
      coefficiente(d, v.muro.kh) + ", kv = ± " + coefficiente(d, v.muro.kv) + ".\n";
  // The overturning has its own optional pair of coefficients; without them the text says so and
  // does not fall back on those of sliding and bearing.
  if (v.ribaltamento)
    testo += "Ribaltamento: kh,rib = " + coefficiente(d, v.ribaltamento->kh) + ", kv,rib = ± " +
             coefficiente(d, v.ribaltamento->kv) + ".\n";
  else
    testo += "Ribaltamento: non verificabile, kh,rib non è dato.\n";
  // Only the words depend on the nature of the surcharge: the figure printed after them is
  // v.sovraccarico in both cases, and ψ2 is not applied here.
  const std::string q = n == natura_sovraccarico::permanente
                            ? "il sovraccarico permanente (G2) per intero, q = "
                            : "il sovraccarico variabile come ψ2 · q = ";
  return testo +
         "La spinta sul dorso virtuale è la spinta sismica S_E degli strati fino a\n"
         "H = " +
         d2(altezza_dorso(m)) + " m, con " + q + d2(v.sovraccarico) +
         " kPa;\n"
         "M_E è il suo momento rispetto alla base, con l'incremento ΔS a H / 2.\n";
}

// Fixed text, not derived from the results, so a change of these rules in the calculation must be
// repeated here by hand. As an example of the last step for N, B = 3.00 m and x_R = 1.20 m give e
// = 1.50 − 1.20 = 0.30 m and B' = 3.00 − 2 · 0.30 = 2.40 m.
constexpr std::string_view regole =
    "Regole:\n"
    "- ogni peso W (il fusto, la fondazione, il terreno sul tallone, strato per\n"
    "  strato) ha l'inerzia orizzontale kh · W nel suo baricentro, all'altezza y\n"
    "  sulla base, e l'inerzia verticale s · kv · W, che si somma al peso;\n"
    "- il sovraccarico sul tallone: variabile (Q), entra come ψ2 · q nella spinta e\n"
    "  con la sola inerzia orizzontale kh · ψ2 · q · tallone, mai come peso\n"
    "  stabilizzante (un'azione variabile favorevole non si conta, §2.5.3);\n"
    "  permanente (G2), come un peso con le sue inerzie;\n"
    "- la sottospinta U come nelle verifiche statiche, con coefficiente 1;\n"
    "- N = Σ (1 + s · kv) · W − U (senza U su terreno non drenato), H = S_E + Σ kh · W,\n"
    "  x_R = (Σ (1 + s · kv) · W · x − U · x_U − M_E − Σ kh · W · y) / N dalla punta,\n"
    "  e = B/2 − x_R e B' = B − 2 · |e|;\n"
    "- scorrimento: E_d = H, R_d = (N · tan δ + adesione · B') / γR, o B' · cu / γR\n"
    "  su terreno non drenato;\n"
    "- capacità portante: E_d = N, R_d = q_lim · B' / γR, q_lim con le formule della\n"
    "  verifica statica (EN 1997-1, Allegato D) con i carichi sismici H e N;\n"
    "- ribaltamento intorno alla punta, con kh,rib e kv,rib:\n"
    "  E_d = M_E + Σ kh · W · y + U · x_U, R_d = Σ (1 + s · kv) · W · x / γR.\n";

// W, x and y are taken from the loads of muro alone; rib, null when there is no overturning case,
// adds just its two columns of inertia forces.
std::string tabella_forze(const azioni_sismiche& muro, const azioni_sismiche* rib,
                          natura_sovraccarico n) {
  riga testa{"carico", "W [kN/m]", "x [m]", "y [m]", "kh·W [kN/m]", "kv·W [kN/m]"};
  if (rib != nullptr) {
    testa.emplace_back("kh,rib·W [kN/m]");
    testa.emplace_back("kv,rib·W [kN/m]");
  }
  // The head is copied here, so the columns of the overturning case have to be appended before
  // this line, or the rows would be longer than the head.
  std::vector<riga> righe{testa};
  const bool variabile = n == natura_sovraccarico::variabile;
  for (std::size_t i = 0; i < muro.carichi.size(); ++i) {
    const inerzia_carico& c = muro.carichi[i];
    // The vertical inertia changes sign with s, and one table serves both directions, hence its
    // absolute value. A load with pesa false has a dash there, since it has no vertical inertia to
    // show, which is not the same as 0.00.
    riga r{std::string(nome_carico_sismico(c.carico, variabile)),
           d2(c.peso),
           d3(c.x),
           d3(c.y),
           d2(c.orizzontale),
           c.pesa ? d2(std::abs(c.verticale)) : trattino};
    if (rib != nullptr) {
      // Paired by index: the loads of rib must be the same as those of muro, in the same order and
      // no fewer, or a row would mix two loads.
      const inerzia_carico& k = rib->carichi[i];
      r.push_back(d2(k.orizzontale));
      r.push_back(k.pesa ? d2(std::abs(k.verticale)) : trattino);
    }
    righe.push_back(std::move(r));
  }
  return tabella_allineata(righe);
}

// One row of the table of the directions. The value is a plain function pointer, so the lambdas in
// voci_dei_versi cannot capture anything; an empty result is printed as a dash.
struct voce_verso {
  std::string_view nome;
  int decimali;
  std::optional<double> (*valore)(const verso_sismico&);
};

// The member pointer picks the field, so one function serves all the rows on the wall's actions. A
// direction without actions gives empty, which leaves the other direction's column untouched.
std::optional<double> di_muro(const verso_sismico& s, double azioni_sismiche::*campo) {
  const auto* a = std::get_if<azioni_sismiche>(&s.azioni);
  if (a == nullptr) return std::nullopt;
  return (*a).*campo;
}

// N, e and B' are read from the sliding check's resultant, so they are missing whenever that check
// was not made, even if the direction's actions exist.
std::optional<double> di_risultante(const verso_sismico& s, double risultante_base::*campo) {
  const auto* a = std::get_if<scorrimento_sismico>(&s.scorrimento);
  if (a == nullptr) return std::nullopt;
  return a->risultante.*campo;
}

// Same as di_muro, on the actions computed with kh,rib and kv,rib.
std::optional<double> di_ribaltamento(const verso_sismico& s, double azioni_sismiche::*campo) {
  const azioni_sismiche* a = azioni_ribaltamento(s);
  if (a == nullptr) return std::nullopt;
  return (*a).*campo;
}

// The order here is the order of the printed rows. The rows draw on three separate results, the
// actions, the sliding check and the overturning, so one column can have figures in some rows and
// dashes in others.
const voce_verso voci_dei_versi[] = {
    {"S_E [kN/m]", 2, [](const verso_sismico& s) { return di_muro(s, &azioni_sismiche::spinta); }},
    {"M_E [kN·m/m]", 2,
     [](const verso_sismico& s) { return di_muro(s, &azioni_sismiche::momento_spinta); }},
    {"Σ kh · W [kN/m]", 2,
     [](const verso_sismico& s) { return di_muro(s, &azioni_sismiche::inerzie); }},
    {"Σ kh · W · y [kN·m/m]", 2,
     [](const verso_sismico& s) { return di_muro(s, &azioni_sismiche::momento_inerzie); }},
    {"H = S_E + Σ kh · W [kN/m]", 2,
     [](const verso_sismico& s) { return di_muro(s, &azioni_sismiche::orizzontale); }},
    {"Σ (1 + s · kv) · W [kN/m]", 2,
     [](const verso_sismico& s) { return di_muro(s, &azioni_sismiche::pesi); }},
    {"N [kN/m]", 2, [](const verso_sismico& s) { return di_risultante(s, &risultante_base::n); }},
    {"e [m]", 3, [](const verso_sismico& s) { return di_risultante(s, &risultante_base::e); }},
    {"B' [m]", 3,
     [](const verso_sismico& s) { return di_risultante(s, &risultante_base::larghezza_efficace); }},
    {"S_E,rib [kN/m]", 2,
     [](const verso_sismico& s) { return di_ribaltamento(s, &azioni_sismiche::spinta); }},
    {"M_E,rib [kN·m/m]", 2,
     [](const verso_sismico& s) { return di_ribaltamento(s, &azioni_sismiche::momento_spinta); }},
    {"Σ kh,rib · W · y [kN·m/m]", 2,
     [](const verso_sismico& s) { return di_ribaltamento(s, &azioni_sismiche::momento_inerzie); }},
    {"Σ (1 + s · kv,rib) · W · x [kN·m/m]", 2,
     [](const verso_sismico& s) { return di_ribaltamento(s, &azioni_sismiche::momento_pesi); }},
};

// The two heads are fixed text: the columns are right only while v.versi holds s = +1 first and s
// = −1 second.
std::string tabella_versi(const verifiche_sismiche_muro& v) {
  std::vector<riga> righe{{"", "s = +1", "s = −1"}};
  for (const voce_verso& voce : voci_dei_versi) {
    riga r{std::string(voce.nome)};
    for (const verso_sismico& s : v.versi) {
      const std::optional<double> x = voce.valore(s);
      r.push_back(x ? in_decimali(*x, voce.decimali) : trattino);
    }
    righe.push_back(std::move(r));
  }
  return tabella_allineata(righe);
}

// Gives eight cells to match the head in tabella_verifiche. The branch without a result must keep
// that count too: two cells to begin with and six inserted, with the unit and γR still shown.
riga riga_verifica(const verso_sismico& s, verifica v) {
  riga r{std::string(nome_verifica_muro(v)), segno_verso(s.s)};
  const risultato_verifica* e = risultato_di(s, v);
  const std::string gamma = d2(gamma_r_sismico(v));
  if (e == nullptr) {
    r.insert(r.end(), {trattino, trattino, std::string(unita_verifica_sismica(v)), gamma, trattino,
                       std::string(esito_non_verificabile)});
    return r;
  }
  r.push_back(d2(e->e_d));
  // E_d is known even when the outcome stopped the check, so it is printed regardless; R_d and the
  // ratio mean something only when verifica_fatta accepts the outcome.
  r.push_back(verifica_fatta(e->esito) ? d2(e->r_d) : trattino);
  r.emplace_back(unita_verifica_sismica(v));
  r.push_back(gamma);
  r.push_back(e->rapporto && verifica_fatta(e->esito) ? d3(*e->rapporto) : trattino);
  r.emplace_back(esito_sismico_in_parole(e->esito));
  return r;
}

std::string tabella_verifiche(const verifiche_sismiche_muro& v) {
  std::vector<riga> righe{{"verifica", "s", "E_d", "R_d", "unità", "γR", "R_d/E_d", "esito"}};
  for (const verifica k : verifiche_sismiche_fatte)
    for (const verso_sismico& s : v.versi) righe.push_back(riga_verifica(s, k));
  // One flag per column, true for the columns of figures and false for those of words; a column
  // added to the head needs its flag here.
  return tabella_allineata(righe, {false, true, true, true, false, true, true, false});
}

// First a line for each check that has a governing direction, then the reason for each check and
// direction not made. With one direction missing, a check can therefore appear in both groups.
std::string chi_governa(const verifiche_sismiche_muro& v) {
  std::string testo;
  for (const verifica k : verifiche_sismiche_fatte) {
    const std::optional<verso> g = verso_che_governa(v, k);
    if (!g) continue;
    // Used below without a null test: verso_che_governa has to name a direction for which
    // risultato_di has a result.
    const risultato_verifica* e = risultato_di(v.versi[*g == verso::piu ? 0 : 1], k);
    testo += std::string(nome_verifica_muro(k)) + ": governa s = " + segno_verso(*g);
    if (e->rapporto && verifica_fatta(e->esito)) testo += ", R_d/E_d = " + d3(*e->rapporto);
    testo += ".\n";
  }
  for (const verso_sismico& s : v.versi)
    for (const verifica k : verifiche_sismiche_fatte)
      if (const non_verificabile* n = mancata(s, k))
        testo += std::string(nome_verifica_muro(k)) + ", s = " + segno_verso(s.s) +
                 ": non verificabile, " + perche(*n) + ".\n";
  return testo;
}

// Empty g gives a dash. Otherwise the direction named must hold a sezione, because std::get throws
// std::bad_variant_access if it holds the reason for a failure.
std::string nel_verso(const std::array<verificabile<sezione>, 2>& versi, std::optional<verso> g,
                      double sezione::*campo) {
  if (!g) return trattino;
  return d2(std::get<sezione>(versi[*g == verso::piu ? 0 : 1]).*campo);
}

// Shear and moment each have their own larger direction, so a row may show V_E for s = +1 beside
// M_E for s = −1; this is why the head has two "s" columns.
std::string tabella_fusto(const std::vector<sezione_fusto_sismica>& fusto) {
  std::vector<riga> righe{{"z [m]", "V_E [kN/m]", "s", "M_E [kN·m/m]", "s", "note"}};
  for (const sezione_fusto_sismica& f : fusto) {
    std::string nota;
    // With both directions missing the note reads "s = +1 non verificabile; s = −1 non
    // verificabile"; the separator is put only before the second.
    for (std::size_t i = 0; i < 2; ++i)
      if (std::holds_alternative<non_verificabile>(f.versi[i]))
        nota += (nota.empty() ? "" : "; ") + std::string("s = ") +
                segno_verso(i == 0 ? verso::piu : verso::meno) + " non verificabile";
    righe.push_back({d2(f.z), nel_verso(f.versi, f.taglio_maggiore, &sezione::taglio),
                     f.taglio_maggiore ? segno_verso(*f.taglio_maggiore) : trattino,
                     nel_verso(f.versi, f.momento_maggiore, &sezione::momento),
                     f.momento_maggiore ? segno_verso(*f.momento_maggiore) : trattino, nota});
  }
  return tabella_allineata(righe, {true, true, true, true, true, false});
}

// Why a direction of the stem is not verifiable, once, from its first
// section that is not.
std::string fusto_non_verificabile(const std::vector<sezione_fusto_sismica>& fusto) {
  std::string testo;
  for (std::size_t i = 0; i < 2; ++i)
    for (const sezione_fusto_sismica& f : fusto)
      if (const auto* n = std::get_if<non_verificabile>(&f.versi[i])) {
        testo += "s = " + segno_verso(i == 0 ? verso::piu : verso::meno) +
                 ": non verificabile da z = " + d2(f.z) + " m, " + perche(*n) +
                 "; il valore è dell'altro verso.\n";
        // Leaves the loop over the sections only, so each direction gets at most one line. If s =
        // −1 fails at 2.50 m and again at 3.00 m, just "da z = 2.50 m" is printed, which presumes
        // that the sections are listed from the top down.
        break;
      }
  return testo;
}

// The 0.5 m step is stated in words only: tabella_fusto prints whatever depths the list holds, so
// the two must be kept in agreement.
constexpr std::string_view regola_fusto =
    "Il fusto nella combinazione sismica, per la progettazione delle armature: a ogni\n"
    "0.5 m sotto la testa e alla base, il taglio V_E e il momento M_E della spinta\n"
    "sismica degli strati fino alla profondità z della sezione (l'incremento ΔS a\n"
    "z / 2) e dell'inerzia kh · W del fusto sopra la sezione, nel suo baricentro; il\n"
    "maggiore dei due versi, con il suo s.\n";

// The 1.2 is typed in the text, whereas the table of the checks takes γR from gamma_r_sismico; a
// change of one needs the other.
constexpr std::string_view note_finali =
    "Note:\n"
    "- γR = 1.2 per la capacità portante è quello della Tab. 7.11.III per i muri di\n"
    "  sostegno; un muro in prossimità di un pendio ricade invece nel §7.11.5.\n";
// An item of the list opened by note_finali, so it has to be appended right after it.
constexpr std::string_view nota_kh_dato = "- kh dato direttamente vale per lo SLV.\n";

// A coefficient in the CSV, as the seismic thrust's lines write it: given,
// the decimal typed; from the site, the figure.
std::string coefficiente_csv(const dati_sismici& d, double k) {
  return del_progettista(d) != nullptr ? piu_breve(k) : testo_della_figura(k);
}

// Three outcomes: empty when no direction governs, "1" on the governing one, "0" on the other. The
// empty field keeps a check without a governing direction apart from one that the other direction
// governs.
std::string verso_csv(const std::optional<verso>& g, verso s) {
  if (!g) return "";
  return *g == s ? "1" : "0";
}

riga_csv_sezione riga_csv_verifica(const verifiche_sismiche_muro& v, const dati_sismici& d,
                                   const verso_sismico& s, verifica k) {
  using colonna = colonna_aggiunta;
  riga_csv_sezione r{"verifica", "sisma", "", "", "", {}};
  r[colonna::verifica] = nome_csv(k);
  r[colonna::verso] = segno_csv(s.s);
  // The overturning line carries its own kh and kv, left unset when they were not given, so that
  // the line does not show coefficients the check did not use.
  const coefficienti_sismici* c =
      k == verifica::ribaltamento ? (v.ribaltamento ? &*v.ribaltamento : nullptr) : &v.muro;
  if (c != nullptr) {
    r[colonna::kh] = coefficiente_csv(d, c->kh);
    r[colonna::kv] = coefficiente_csv(d, c->kv);
  }
  r[colonna::psi2] = piu_breve(v.psi2);
  const risultato_verifica* e = risultato_di(s, k);
  r[colonna::governa] = verso_csv(verso_che_governa(v, k), s.s);
  // The fields that do not need a result are already written at this point, so a check not made
  // still tells its direction, its coefficients and ψ2.
  if (e == nullptr) {
    r[colonna::esito] = esito_non_verificabile;
    return r;
  }
  r[colonna::E_d] = testo_della_figura(e->e_d);
  if (verifica_fatta(e->esito)) r[colonna::R_d] = testo_della_figura(e->r_d);
  if (e->rapporto && verifica_fatta(e->esito))
    r[colonna::rapporto] = testo_della_figura(*e->rapporto);
  r[colonna::esito] = esito_sismico_in_parole(e->esito);
  return r;
}

}  // namespace

std::string_view nome_verifica_muro(verifica v) {
  switch (v) {
    case verifica::scorrimento:
      return "scorrimento";
    case verifica::carico_limite:
      return "capacità portante";
    case verifica::ribaltamento:
      return "ribaltamento";
    default:
      return "";
  }
}

// The overturning compares moments about the toe, the other two checks compare forces.
std::string_view unita_verifica_sismica(verifica v) {
  return v == verifica::ribaltamento ? "kN·m/m" : "kN/m";
}

// The minus is the typographic one, three bytes in UTF-8, so the width of this text must not be
// measured in bytes.
std::string segno_verso(verso s) { return s == verso::piu ? "+1" : "−1"; }

// The flag variabile matters for the surcharge alone, which breaks out of the switch to the return
// that reads it.
std::string_view nome_carico_sismico(carico_sismico c, bool variabile) {
  switch (c) {
    case carico_sismico::fusto_rettangolo:
      return "fusto, rettangolo";
    case carico_sismico::fusto_triangolo:
      return "fusto, triangolo";
    case carico_sismico::fondazione:
      return "fondazione";
    case carico_sismico::terreno_sul_tallone:
      return "terreno sul tallone";
    case carico_sismico::sovraccarico:
      break;
  }
  return variabile ? "sovraccarico sul tallone (Q, ψ2 · q)" : "sovraccarico sul tallone (G2)";
}

// These words go into the CSV as well as the report and the warnings, so rewording an outcome also
// changes a field that other programs may compare.
std::string_view esito_sismico_in_parole(giudizio g) {
  switch (g) {
    case giudizio::soddisfatta:
      return esito_soddisfatta;
    case giudizio::non_soddisfatta:
      return esito_non_soddisfatta;
    case giudizio::fuori_dalla_base:
      return esito_fuori_base;
    case giudizio::troppo_inclinata:
      break;
  }
  return esito_troppo_inclinata;
}

// The result is tested once, and v is then passed down; the parts are appended in reading order,
// each one supplying its own line ends and the blank lines being added here.
std::string sezione_combinazione_sismica(const esito_verifiche_sismiche& e,
                                         const dati_sismici& dati, const muro& m) {
  std::string testo = sottotitolo(titolo_combinazione_sismica);
  const auto* v = std::get_if<verifiche_sismiche_muro>(&e);
  if (v == nullptr)
    return testo +
           "Allo SLD le verifiche del muro nella combinazione sismica non si fanno: lo\n"
           "scorrimento, la capacità portante e il ribaltamento sono verifiche agli stati\n"
           "limite ultimi, che si fanno allo SLV (§7.11.1).\n";
  const natura_sovraccarico n = v->natura;
  testo += apertura(*v, dati, m, n) + "\n" + std::string(regole);
  // With no actions in either direction there is nothing to tabulate, and both tables are left
  // out; the table of the checks and the reasons still follow, and explain why.
  if (const azioni_sismiche* a = azioni_del_muro(*v))
    testo += "\nForze sismiche, per metro di muro (x dalla punta, y sulla base):\n\n" +
             tabella_forze(*a, azioni_del_ribaltamento(*v), n) + "\n" + tabella_versi(*v);
  testo += "\n" + tabella_verifiche(*v) + "\n" + chi_governa(*v);
  testo += "\n" + std::string(regola_fusto) + "\n" + tabella_fusto(v->fusto) +
           fusto_non_verificabile(v->fusto);
  testo += "\n" + std::string(note_finali);
  if (del_progettista(dati) != nullptr) testo += nota_kh_dato;
  return testo;
}

// Checks come first, each with its two directions, then the stem's sections. With 7 sections that
// makes 3 · 2 + 7 · 2 = 20 lines.
std::vector<riga_csv_sezione> righe_csv_verifiche_sismiche(const esito_verifiche_sismiche& e,
                                                           const dati_sismici& dati) {
  std::vector<riga_csv_sezione> righe;
  const auto* v = std::get_if<verifiche_sismiche_muro>(&e);
  if (v == nullptr) return righe;
  for (const verifica k : verifiche_sismiche_fatte)
    for (const verso_sismico& s : v->versi) righe.push_back(riga_csv_verifica(*v, dati, s, k));
  using colonna = colonna_aggiunta;
  for (const sezione_fusto_sismica& f : v->fusto)
    for (std::size_t i = 0; i < 2; ++i) {
      riga_csv_sezione r{"fusto", "sisma", "", "", "", {}};
      r[colonna::verso] = segno_csv(i == 0 ? verso::piu : verso::meno);
      // The stem is computed with the coefficients of sliding and bearing, so these are written
      // even when the overturning has a pair of its own.
      r[colonna::kh] = coefficiente_csv(dati, v->muro.kh);
      r[colonna::kv] = coefficiente_csv(dati, v->muro.kv);
      r[colonna::z] = testo_della_figura(f.z);
      if (const auto* s = std::get_if<sezione>(&f.versi[i])) {
        r[colonna::V_d] = testo_della_figura(s->taglio);
        r[colonna::M_d] = testo_della_figura(s->momento);
      } else {
        // The line is kept with its depth and direction, so each section has two lines whether or
        // not it could be computed.
        r[colonna::esito] = esito_non_verificabile;
      }
      righe.push_back(std::move(r));
    }
  return righe;
}

// Goes direction by direction, unlike the CSV, which goes check by check; the stem's sections give
// no warning of their own.
std::vector<std::string> avvisi_verifiche_sismiche(const esito_verifiche_sismiche& e) {
  std::vector<std::string> avvisi;
  const auto* v = std::get_if<verifiche_sismiche_muro>(&e);
  if (v == nullptr) return avvisi;
  for (const verso_sismico& s : v->versi)
    for (const verifica k : verifiche_sismiche_fatte) {
      const std::string nome =
          "verifica sismica di " + std::string(nome_verifica_muro(k)) + ", s = " + segno_verso(s.s);
      if (const non_verificabile* n = mancata(s, k)) {
        avvisi.push_back(nome + ": non verificabile, " + perche(*n));
        // Needed because a check that was not made has no result for the lines below to read.
        continue;
      }
      // Read without a null test: this relies on risultato_di having a result wherever mancata
      // found no reason.
      const risultato_verifica* r = risultato_di(s, k);
      if (r->esito == giudizio::soddisfatta) continue;
      // The ratio is added only when the check was really made, so an outcome such as a resultant
      // outside the base is reported by its words alone if verifica_fatta rejects it.
      avvisi.push_back(
          nome + ": " + std::string(esito_sismico_in_parole(r->esito)) +
          (r->rapporto && verifica_fatta(r->esito) ? ", R_d/E_d = " + d3(*r->rapporto) : ""));
    }
  return avvisi;
}
