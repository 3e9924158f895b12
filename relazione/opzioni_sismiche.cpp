/*
 * Reads the seismic options into one dati_sismici and writes such data back as options. Reading
 * goes in stages: the last value of each option is kept in an array, the combination of options
 * present is checked, and only then are the values parsed, by a reader that keeps the first error
 * and skips what follows. The array, the option table and the enumeration share one order, so a
 * code less opzione_kh is an index into both array and table.
 */
#include "relazione/opzioni_sismiche.h"

#include <algorithm>
#include <cstddef>

#include "numeri/decimali.h"
#include "numeri/opzione.h"
#include "numeri/piu_breve.h"
#include "numeri/testo.h"

namespace {

// The last value given of each option of opzioni_sismiche, in its order.
using valori = std::array<std::optional<std::string>, opzioni_sismiche.size()>;

// opzione_kh is 2000, so opzione_ag, 2005, lands at position 5. Nothing is checked here: a code
// outside the enumeration gives a position outside the table.
std::size_t posto(int codice) { return static_cast<std::size_t>(codice - opzione_kh); }

// opzione_psi2 is in neither this list nor the next because it goes with either route.
constexpr int opzioni_coefficienti[] = {opzione_kh, opzione_kv, opzione_kh_ribaltamento,
                                        opzione_kv_ribaltamento};
constexpr int opzioni_sito[] = {opzione_ag,    opzione_f0, opzione_suolo, opzione_topografia,
                                opzione_stato, opzione_st, opzione_vn,    opzione_classe_uso};
constexpr int opzioni_sito_necessarie[] = {opzione_ag, opzione_f0, opzione_suolo,
                                           opzione_topografia};

// The first in the order of codici, not in the order typed.
std::optional<int> prima_data(const valori& v, std::span<const int> codici) {
  for (const int c : codici)
    if (v[posto(c)]) return c;
  return std::nullopt;
}

// Which options go together, before any value is read.
std::string errore_di_insieme(const valori& v) {
  const auto dato = [&](int c) { return v[posto(c)].has_value(); };
  const auto coefficiente = prima_data(v, opzioni_coefficienti);
  const auto del_sito = prima_data(v, opzioni_sito);
  if (coefficiente && del_sito)
    return nome_opzione_sismica(*coefficiente) + " e " + nome_opzione_sismica(*del_sito) +
           " insieme: i coefficienti sismici si danno (--kh) o si ricavano dal sito (--ag), "
           "non nei due modi";
  if (del_sito) {
    for (const int c : opzioni_sito_necessarie)
      if (!dato(c))
        return "manca " + nome_opzione_sismica(c) +
               ": l'azione sismica dal sito vuole --ag, --f0, --suolo e --topografia";
    // The two flags differ exactly when one option of the pair is given without the other.
    if (dato(opzione_vn) != dato(opzione_classe_uso))
      return dato(opzione_vn) ? "--vn senza --classe-uso" : "--classe-uso senza --vn";
    return "";
  }
  // With --kh given, --kv and --kh-ribaltamento may each be present or not; only --kv-ribaltamento
  // needs a partner.
  if (dato(opzione_kh)) {
    if (dato(opzione_kv_ribaltamento) && !dato(opzione_kh_ribaltamento))
      return "--kv-ribaltamento senza --kh-ribaltamento";
    return "";
  }
  // A coefficient found at this point is one given without --kh. The last message is left for
  // --psi2 alone, since the caller returns earlier when no option is given.
  if (coefficiente) return nome_opzione_sismica(*coefficiente) + " senza --kh";
  return "--psi2 senza --kh né --ag";
}

// Three names give "A, B o C", two give "SLV o SLD" with no comma.
std::string elenco(std::span<const std::string_view> nomi) {
  std::string testo;
  for (std::size_t k = 0; k < nomi.size(); ++k)
    testo += std::string(k == 0 ? "" : k + 1 == nomi.size() ? " o " : ", ") + std::string(nomi[k]);
  return testo;
}

// Folds ASCII letters only, whatever the locale. The sizes are compared first, since std::equal
// would otherwise read past the end of a shorter b.
bool uguali_senza_maiuscole(std::string_view a, std::string_view b) {
  const auto maiuscola = [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return maiuscola(x) == maiuscola(y);
         });
}

// Reads the values in the order of opzioni_sismiche; the first error stops it.
struct lettore {
  // Held by reference, so the array must outlive the reader.
  const valori& v;
  std::string errore;

  const std::optional<std::string>& di(int codice) const { return v[posto(codice)]; }

  // Gives nullopt both for an option not given and for one that failed; errore tells the two
  // apart. Once errore is set, later reads are skipped, so the first message survives.
  std::optional<double> numero(int codice, const intervallo& i) {
    if (!errore.empty() || !di(codice)) return std::nullopt;
    const auto letto = numero_nell_intervallo(nome_opzione_sismica(codice), *di(codice), i);
    if (const auto* e = std::get_if<std::string>(&letto)) {
      errore = *e;
      return std::nullopt;
    }
    return std::get<double>(letto);
  }

  // The position of the value in nomi, which every value must name.
  template <typename E, std::size_t N>
  std::optional<E> voce(int codice, const std::array<std::string_view, N>& nomi,
                        std::string_view cosa) {
    if (!errore.empty() || !di(codice)) return std::nullopt;
    // The position is cast to E, so nomi must follow the order of its enumeration: "t2" matches
    // "T2" at k = 1 and gives the enumerator of value 1.
    for (std::size_t k = 0; k < N; ++k)
      if (uguali_senza_maiuscole(*di(codice), nomi[k])) return static_cast<E>(k);
    errore = std::string(cosa) + " per " + nome_opzione_sismica(codice) + ": " +
             mostrabile(*di(codice)) + " (" + elenco(nomi) + ")";
    return std::nullopt;
  }

  std::optional<coefficienti_dati> coefficienti(int kh, int kv) {
    constexpr intervallo da_0_a_1{0.0, false, massimo_coefficiente_sismico, true};
    const auto h = numero(kh, da_0_a_1);
    const auto vert = numero(kv, da_0_a_1);
    // Without kh the pair is dropped, kv included. errore_di_insieme has already refused a kv
    // without its kh, so this means a pair not given or an error recorded.
    if (!h) return std::nullopt;
    if (vert) return coefficienti_dati{*h, *vert, true};
    return coefficienti_dati{*h, rapporto_kv_kh * *h, false};
  }

  coefficienti_del_progettista del_progettista() {
    coefficienti_del_progettista c;
    // --kh is present on this route, so the fallback is used only after an error, when
    // leggi_opzioni_sismiche discards the result. An absent overturning pair instead stays absent.
    c.muro = coefficienti(opzione_kh, opzione_kv).value_or(coefficienti_dati{});
    c.ribaltamento = coefficienti(opzione_kh_ribaltamento, opzione_kv_ribaltamento);
    return c;
  }

  // The four needed options are present by now, so their fallbacks matter only after an error;
  // --stato may be missing, and then s.stato keeps its default.
  sito del_sito() {
    sito s;
    s.ag = numero(opzione_ag, {0.0, true, 2.0, false}).value_or(0.0);
    s.f0 = numero(opzione_f0, {1.0, false, 5.0, false}).value_or(0.0);
    s.suolo = voce<categoria_sottosuolo>(opzione_suolo, nomi_sottosuolo,
                                         "categoria di sottosuolo sconosciuta")
                  .value_or(s.suolo);
    s.topografia = voce<categoria_topografica>(opzione_topografia, nomi_topografia,
                                               "categoria topografica sconosciuta")
                       .value_or(s.topografia);
    s.stato =
        voce<stato_limite>(opzione_stato, nomi_stato, "stato limite sconosciuto").value_or(s.stato);
    // The upper limit of st depends on the category, so topografia must be read before it.
    const double cresta = st_in_cresta[static_cast<std::size_t>(s.topografia)];
    // Remembers whether the earlier reads went well. Without it the crest note could be added to
    // another option's message: --ag 3 also gives one that begins with "valore maggiore".
    const bool fin_qui = errore.empty();
    s.st = numero(opzione_st, {1.0, false, cresta, false});
    if (fin_qui && errore.starts_with("valore maggiore"))
      errore += " (il valore in cresta di " +
                std::string(nomi_topografia[static_cast<std::size_t>(s.topografia)]) + ")";
    s.vn = numero(opzione_vn, {vita_nominale_minima, false, vita_nominale_massima, false});
    s.classe = voce<classe_uso>(opzione_classe_uso, nomi_classe_uso, "classe d'uso sconosciuta");
    // After an error s may hold fallback values, so coefficients are derived only from a site read
    // in full.
    if (errore.empty()) coefficienti_del_sito(s);
    return s;
  }

  // The site's kh in the range --kh takes, and the overturning case's.
  void coefficienti_del_sito(const sito& s) {
    if (const auto fuori = coefficiente_fuori_intervallo(s))
      errore = std::string(fuori->nome) + " ricavato dal sito fuori dall'intervallo di kh, [0, " +
               piu_breve(massimo_coefficiente_sismico) + "): " + in_decimali(fuori->kh, 4);
  }
};

void aggiungi(std::vector<std::string>& a, int codice, const std::string& valore) {
  a.insert(a.end(), {nome_opzione_sismica(codice), valore});
}

// A derived kv is left out, so that reading the options back derives it again from kh and leaves
// it marked as not given.
void argomenti_coefficienti(std::vector<std::string>& a, const coefficienti_dati& c, int kh,
                            int kv) {
  aggiungi(a, kh, piu_breve(c.kh));
  if (c.kv_dato) aggiungi(a, kv, piu_breve(c.kv));
}

// The limit state is written even when it came from the default; st, vn and the use class only
// when present.
void argomenti_del_sito(std::vector<std::string>& a, const sito& s) {
  aggiungi(a, opzione_ag, piu_breve(s.ag));
  aggiungi(a, opzione_f0, piu_breve(s.f0));
  aggiungi(a, opzione_suolo, nome_di(s.suolo, nomi_sottosuolo));
  aggiungi(a, opzione_topografia, nome_di(s.topografia, nomi_topografia));
  aggiungi(a, opzione_stato, nome_di(s.stato, nomi_stato));
  if (s.st) aggiungi(a, opzione_st, piu_breve(*s.st));
  if (s.vn) aggiungi(a, opzione_vn, piu_breve(*s.vn));
  if (s.classe) aggiungi(a, opzione_classe_uso, nome_di(*s.classe, nomi_classe_uso));
}

}  // namespace

// The entries are copied but the names they point to are not, so the strings behind proprie must
// outlive the result.
std::vector<option> con_opzioni_sismiche(std::span<const option> proprie) {
  std::vector<option> tutte(proprie.begin(), proprie.end());
  tutte.insert(tutte.end(), opzioni_sismiche.begin(), opzioni_sismiche.end());
  tutte.push_back({});
  return tutte;
}

std::string nome_opzione_sismica(int codice) {
  return std::string("--") + opzioni_sismiche[posto(codice)].name;
}

// Codes 2000 to 2012 pass; 2013 gives position 13, one past the last of the thirteen options.
bool opzione_sismica(int codice) {
  return codice >= opzione_kh && posto(codice) < opzioni_sismiche.size();
}

lettura_sismica leggi_opzioni_sismiche(std::span<const opzione_data> date) {
  valori v;
  // Codes of other options are skipped, so date may hold a command's own options as well.
  for (const opzione_data& d : date)
    if (opzione_sismica(d.codice)) v[posto(d.codice)] = d.valore;
  if (std::none_of(v.begin(), v.end(), [](const auto& x) { return x.has_value(); })) return {};
  if (std::string e = errore_di_insieme(v); !e.empty()) return {std::nullopt, std::move(e)};
  lettore l{v, ""};
  dati_sismici d;
  // The combination has been checked, so without --kh the needed site options are all there.
  if (v[posto(opzione_kh)])
    d.origine = l.del_progettista();
  else
    d.origine = l.del_sito();
  // psi2_dato is set only for a value typed and accepted, so argomenti_sismici does not write out
  // a default psi2.
  if (const auto psi2 = l.numero(opzione_psi2, {0.0, false, 1.0, false})) {
    d.psi2 = *psi2;
    d.psi2_dato = true;
  }
  if (!l.errore.empty()) return {std::nullopt, std::move(l.errore)};
  return {d, ""};
}

std::vector<std::string> argomenti_sismici(const dati_sismici& d) {
  std::vector<std::string> a;
  if (const auto* c = std::get_if<coefficienti_del_progettista>(&d.origine)) {
    argomenti_coefficienti(a, c->muro, opzione_kh, opzione_kv);
    if (c->ribaltamento)
      argomenti_coefficienti(a, *c->ribaltamento, opzione_kh_ribaltamento, opzione_kv_ribaltamento);
  } else {
    argomenti_del_sito(a, std::get<sito>(d.origine));
  }
  if (d.psi2_dato) aggiungi(a, opzione_psi2, piu_breve(d.psi2));
  return a;
}

std::variant<double, std::string> numero_nell_intervallo(std::string_view opzione,
                                                         const std::string& valore,
                                                         const intervallo& i) {
  const std::string scritta = std::string(opzione) + ": " + mostrabile(valore);
  const auto numero = numero_di_opzione(valore);
  if (!numero)  // a number too large for a float is a number all the same
    return (scritto_come_numero(valore) ? "valore fuori intervallo di "
                                        : "valore non numerico di ") +
           scritta;
  const double x = *numero + 0.0;  // "-0" is 0: a negative zero would print as "-0.000000"
  // A bound that is absent is not tested. The minimum of --ag is 0 excluded, so 0 is refused and
  // 0.01 passes; that of --kh is 0 included, so 0 passes.
  if (i.minimo && (i.minimo_escluso ? x <= *i.minimo : x < *i.minimo))
    return (i.minimo_escluso ? "valore non maggiore di " : "valore minore di ") +
           piu_breve(*i.minimo) + " per " + scritta;
  // The maximum of --psi2 is 1 included, so 1 passes and 1.1 is refused, while --kh refuses
  // massimo_coefficiente_sismico itself.
  if (i.massimo && (i.massimo_escluso ? x >= *i.massimo : x > *i.massimo))
    return (i.massimo_escluso ? "valore non minore di " : "valore maggiore di ") +
           piu_breve(*i.massimo) + " per " + scritta;
  return x;
}
