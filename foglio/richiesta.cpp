/*
 * Turns a command line into a richiesta, or into the text of the first thing found wrong with it.
 * leggi_richiesta walks the options with getopt_long and hands them to the prendi functions, which
 * fill one lettura passed by reference. What depends on several options waits until the walk ends,
 * since they may come in any order: the seismic values are read, the marks of their source set,
 * the job's declarations checked against the rest, and the wall paired with its soil. The marks
 * must be set before the declarations are checked, because that check compares them with
 * --dalla-riga.
 */
#include "foglio/richiesta.h"

#include <getopt.h>

#include <charconv>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "numeri/opzione.h"
#include "numeri/testo.h"
#include "relazione/opzioni_lavoro.h"
#include "relazione/opzioni_muro.h"
#include "relazione/opzioni_sismiche.h"

namespace {

// The options' codes, past every character code.
namespace opzione {
// Starting at 1000 keeps these codes apart from '?' and ':', which getopt_long returns for a bad
// option and the loop tests first.
enum : int {
  uscita = 1000,
  programma,
  data,
  creato,
  file,
  titolo,
  ntc,
  genitore,
  luogo,
  committente,
  progettista,
  permanente,
  pi_esatto,
  fessure_piene,
  sisma_dal_file,
  psi2_dal_file,
  sovraccarico,
  muro,
  fondazione,
  falda,
  psi2_dichiarato,
  pesi_dichiarati,
  nome,
  dalla_riga,
};
}  // namespace opzione

// This array lacks the zeroed closing entry that getopt_long needs, so lunghe is what gets passed
// to it; nome_di searches this one by its bounds.
const option proprie[] = {{"uscita", required_argument, nullptr, opzione::uscita},
                          {"programma", required_argument, nullptr, opzione::programma},
                          {"data", required_argument, nullptr, opzione::data},
                          {"creato", required_argument, nullptr, opzione::creato},
                          {"file", required_argument, nullptr, opzione::file},
                          {"titolo", required_argument, nullptr, opzione::titolo},
                          {"ntc", no_argument, nullptr, opzione::ntc},
                          {"genitore", required_argument, nullptr, opzione::genitore},
                          {"luogo", required_argument, nullptr, opzione::luogo},
                          {"committente", required_argument, nullptr, opzione::committente},
                          {"progettista", required_argument, nullptr, opzione::progettista},
                          {"sovraccarico-permanente", no_argument, nullptr, opzione::permanente},
                          {"pi-esatto", no_argument, nullptr, opzione::pi_esatto},
                          {"fessure-piene", no_argument, nullptr, opzione::fessure_piene},
                          {"sisma-dal-file", no_argument, nullptr, opzione::sisma_dal_file},
                          {"psi2-dal-file", no_argument, nullptr, opzione::psi2_dal_file},
                          {"sovraccarico", required_argument, nullptr, opzione::sovraccarico},
                          {"muro", required_argument, nullptr, opzione::muro},
                          {"fondazione", required_argument, nullptr, opzione::fondazione},
                          {"falda", required_argument, nullptr, opzione::falda},
                          {"psi2-dichiarato", required_argument, nullptr, opzione::psi2_dichiarato},
                          {"pesi-dichiarati", required_argument, nullptr, opzione::pesi_dichiarati},
                          {"nome", required_argument, nullptr, opzione::nome},
                          {"dalla-riga", required_argument, nullptr, opzione::dalla_riga}};
// the seismic ones from the table that spinta writes them by
const std::vector<option> lunghe = con_opzioni_sismiche(proprie);

std::string nome_di(int c) {
  // Asked first because the seismic options are not in proprie, where the search below would end
  // in "?".
  if (opzione_sismica(c)) return nome_opzione_sismica(c);
  for (const option& o : proprie)
    if (o.name != nullptr && o.val == c) return std::string("--") + o.name;
  return "?";
}

// A whole number of decimal digits alone, from minimo to massimo.
std::optional<long long> intero(const std::string& testo, long long minimo, long long massimo) {
  // std::from_chars would take a leading minus sign, so anything but digits is refused before it
  // runs; leading zeros pass, and "007" gives 7.
  if (testo.empty() || testo.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  long long n = 0;
  const auto [fine, ec] = std::from_chars(testo.data(), testo.data() + testo.size(), n);
  // A number too long for long long, such as twenty nines, sets ec and is refused here instead of
  // wrapping round.
  if (ec != std::errc() || fine != testo.data() + testo.size() || n < minimo || n > massimo)
    return std::nullopt;
  return n;
}

// What has been read so far. r is the result; the other fields hold pieces that can be checked or
// joined only once the whole command line is known.
struct lettura {
  richiesta r;
  std::vector<opzione_data> sismiche;
  bool sisma_dal_file = false;
  bool psi2_dal_file = false;
  std::optional<muro> geometria;      // --muro
  std::optional<fondazione> terreno;  // --fondazione
  // a job's declarations beyond its surcharge
  bool dichiarazioni = false;  // any of them given
  dati_del_lavoro dichiarato;
  // Stays empty when --pesi-dichiarati is not given, which counts as zero records when the names
  // are matched.
  std::optional<std::vector<pesi_record>> pesi;
  std::vector<std::string> nomi;
  std::optional<std::string> dalla_riga;
};

// Takes a job's declaration, c one of their options; false when the value
// is not one.
bool prendi_dichiarato(int c, const std::string& valore, lettura& l) {
  l.dichiarazioni = true;
  dati_del_lavoro& d = l.dichiarato;
  switch (c) {
    case opzione::falda: {
      // The double serves only for the range check, and the float is parsed again from the text,
      // since rounding to double and then to float can land on a neighbouring float. Adding 0.0f
      // turns a negative zero into a plain one.
      const auto z = numero_nell_intervallo("--falda", valore, {0.0, false, {}, false});
      // a depth, stored as a float: read straight to it
      if (std::holds_alternative<double>(z)) d.falda = *float_di_opzione(valore) + 0.0f;
      // The field was empty before this call, as a repeated option is refused earlier, so having a
      // value means that this text was accepted.
      return d.falda.has_value();
    }
    case opzione::psi2_dichiarato: {
      const auto p = numero_nell_intervallo("--psi2-dichiarato", valore, {0.0, false, 1.0, false});
      if (const auto* x = std::get_if<double>(&p)) d.psi2 = *x;
      return d.psi2.has_value();
    }
    case opzione::pesi_dichiarati: {
      auto p = pesi_dell_opzione(valore);
      if (auto* v = std::get_if<std::vector<pesi_record>>(&p)) l.pesi = std::move(*v);
      return l.pesi.has_value();
    }
    case opzione::nome:
      // The order of the names matters: the first goes with the first record of --pesi-dichiarati,
      // the second with the second, wherever the options stand.
      l.nomi.push_back(mostrabile(valore));
      return true;
    default:
      // The text is kept as given for the message of metti_dichiarato. Any code without a case
      // above ends up here, so callers must ask dichiarazione first.
      l.dalla_riga = valore;
      return !fonti_dell_opzione(valore, d).has_value();
  }
}

// Must list the same codes that prendi_dichiarato handles: one missing here goes to prendi, which
// refuses it, and one only here is read there as --dalla-riga.
bool dichiarazione(int c) {
  return c == opzione::falda || c == opzione::psi2_dichiarato || c == opzione::pesi_dichiarati ||
         c == opzione::nome || c == opzione::dalla_riga;
}

// Whether the command line's choices that --dalla-riga names agree with the
// request: each one made, and the seismic data's marks of their source.
bool fonti_coerenti(const lavoro& chiesto, const dati_del_lavoro& d) {
  const auto riga = [](fonte_dato f) { return f == fonte_dato::riga_di_comando; };
  const auto& sisma = chiesto.sezioni.sisma;
  // These checks run one way: a choice named by --dalla-riga must have been made, but --ntc given
  // without being named there still passes.
  if (riga(d.fonte_titolo) && chiesto.id.titolo.empty()) return false;
  if (riga(d.fonte_ntc) && !chiesto.sezioni.ntc) return false;
  if (riga(d.fonte_pi) && chiesto.calcolo.pi != pi_greco::esatto) return false;
  if (riga(d.fonte_fessure) && !chiesto.calcolo.fessure_piene) return false;
  if (riga(d.fonte_psi2) && !d.psi2) return false;
  if (!sisma) return !riga(d.fonte_sisma);
  // For seismic data the check runs both ways: exactly one of the two sources must be claimed.
  // Both true contradict each other, and both false leave the data without a source.
  if (riga(d.fonte_sisma) == sisma->dal_file) return false;
  if (!sisma->psi2_dato) return true;
  // The declared psi2 must equal the seismic one exactly, with no tolerance, and its source must
  // again be exactly one of command line and file.
  return d.psi2 == sisma->psi2 && riga(d.fonte_psi2) != sisma->psi2_dal_file;
}

// The job's declarations into the request, given with its surcharge; the
// reason when they are not whole.
std::optional<std::string> metti_dichiarato(lettura& l) {
  richiesta& r = l.r;
  // The surcharge is what makes the request a job's. Without it and without declarations,
  // dichiarato is left unset and that is no error.
  if (!r.sovraccarico) {
    if (!l.dichiarazioni) return std::nullopt;
    return "--falda, --psi2-dichiarato, --pesi-dichiarati, --nome e --dalla-riga sono di un file "
           "di lavoro e vogliono --sovraccarico";
  }
  dati_del_lavoro d = l.dichiarato;
  d.sovraccarico = *r.sovraccarico;
  const std::size_t n = l.pesi ? l.pesi->size() : 0;
  // With two records and one name this gives "1 --nome per 2 record di --pesi-dichiarati"; a name
  // without any record is refused too. The loop below relies on the equal counts to index both
  // lists.
  if (l.nomi.size() != n)
    return std::to_string(l.nomi.size()) + " --nome per " + std::to_string(n) +
           " record di --pesi-dichiarati";
  for (std::size_t i = 0; i < n; ++i)
    d.strati.push_back({l.nomi[i], (*l.pesi)[i].gamma, (*l.pesi)[i].gamma_saturo});
  if (!fonti_coerenti(r.chiesto, d))
    return "--dalla-riga " + (l.dalla_riga ? mostrabile(*l.dalla_riga) : "assente") +
           " contraddice le altre opzioni";
  r.chiesto.dichiarato = std::move(d);
  return std::nullopt;
}

// Takes the value of option c; false when it is not one.
bool prendi(int c, const std::string& valore, lettura& l) {
  richiesta& r = l.r;
  switch (c) {
    case opzione::uscita:
      r.uscita = valore;
      // Refuses an empty value; an option left out altogether is caught after the loop.
      return !valore.empty();
    case opzione::programma:
      r.chiesto.id.programma = valore;
      return true;
    case opzione::data:
      r.chiesto.id.data = valore;
      return true;
    case opzione::file:
      r.chiesto.id.file = valore;
      return true;
    case opzione::titolo:
      r.chiesto.id.titolo = valore;
      return true;
    case opzione::sovraccarico: {
      const auto q = numero_nell_intervallo("--sovraccarico", valore, {0.0, false, {}, false});
      // a layer's surcharge, stored as a float: read straight to it
      if (std::holds_alternative<double>(q)) r.sovraccarico = *float_di_opzione(valore) + 0.0f;
      return r.sovraccarico.has_value();
    }
    case opzione::luogo:
      r.chiesto.id.opera.luogo = valore;
      return true;
    case opzione::committente:
      r.chiesto.id.opera.committente = valore;
      return true;
    case opzione::progettista:
      r.chiesto.id.opera.progettista = valore;
      return true;
    case opzione::creato: {
      const auto s = intero(valore, 0, ultimo_istante);
      // On a bad value the 0 stored here goes no further, since the false returned ends the
      // reading. creato_dato tells a given 0 from no option at all.
      r.chiesto.id.istante = static_cast<std::time_t>(s.value_or(0));
      r.creato_dato = true;
      return s.has_value();
    }
    case opzione::genitore: {
      // The upper bound is the largest pid_t, so the cast below cannot change the number.
      const auto p = intero(valore, 1, std::numeric_limits<pid_t>::max());
      if (p) r.genitore = static_cast<pid_t>(*p);
      return p.has_value();
    }
    default:
      // Seismic values are only collected here, unchecked, so a bad one still returns true and is
      // reported after the loop by leggi_opzioni_sismiche.
      if (!opzione_sismica(c)) return false;
      l.sismiche.push_back({c, valore});
      return true;
  }
}

// Takes option c when it is one without a value; false when it is not.
bool prendi_bandiera(int c, lavoro& chiesto) {
  switch (c) {
    case opzione::ntc:
      chiesto.sezioni.ntc = true;
      return true;
    case opzione::permanente:
      chiesto.natura_sovraccarico = natura_carico::permanente;
      return true;
    case opzione::pi_esatto:
      chiesto.calcolo.pi = pi_greco::esatto;
      return true;
    case opzione::fessure_piene:
      chiesto.calcolo.fessure_piene = true;
      return true;
    default:
      return false;
  }
}

// Takes the wall or its foundation soil, c one of their options; the reason
// when the value is not one.
std::optional<std::string> prendi_muro(int c, const std::string& valore, lettura& l) {
  // Any code other than --muro is read as the foundation, so the caller passes only these two.
  if (c == opzione::muro) {
    auto m = muro_dell_opzione(valore);
    if (auto* errore = std::get_if<std::string>(&m)) return std::move(*errore);
    l.geometria = std::get<muro>(m);
  } else {
    auto f = fondazione_dell_opzione(valore);
    if (auto* errore = std::get_if<std::string>(&f)) return std::move(*errore);
    l.terreno = std::get<fondazione>(f);
  }
  return std::nullopt;
}

// The wall of the request, given with its foundation soil; true when one
// is given without the other.
bool metti_muro(lettura& l) {
  // Giving neither is fine and leaves the request without a wall.
  if (l.geometria.has_value() != l.terreno.has_value()) return true;
  if (l.geometria) l.r.chiesto.muro = muro_del_lavoro{*l.geometria, *l.terreno};
  return false;
}

// Marks where the seismic data came from; true when a mark has no data to
// go to.
bool dati_del_file(lettura& l) {
  auto& sisma = l.r.chiesto.sezioni.sisma;
  if (!sisma) return l.sisma_dal_file || l.psi2_dal_file;
  // The psi2 mark needs more than seismic data: psi2 itself must have been given among them.
  if (l.psi2_dal_file && !sisma->psi2_dato) return true;
  sisma->dal_file = l.sisma_dal_file;
  sisma->psi2_dal_file = l.psi2_dal_file;
  return false;
}

}  // namespace

std::variant<richiesta, std::string> leggi_richiesta(int argc, char* argv[]) {
  lettura l;
  std::set<int> viste;
  // Silences getopt's own messages on stderr, as errors are returned as text.
  opterr = 0;
  optind = 1;
  for (int c; (c = ::getopt_long(argc, argv, "", lunghe.data(), nullptr)) != -1;) {
    if (c == '?' || c == ':')
      return "opzione sconosciuta o senza valore: " + mostrabile(argv[optind > 1 ? optind - 1 : 1]);
    // --nome comes once per record
    if (c != opzione::nome && !viste.insert(c).second) return "opzione ripetuta: " + nome_di(c);
    if (prendi_bandiera(c, l.r.chiesto)) continue;
    // These two marks wait in lettura because the seismic data they belong to do not exist until
    // the loop is over.
    if (c == opzione::sisma_dal_file || c == opzione::psi2_dal_file) {
      (c == opzione::sisma_dal_file ? l.sisma_dal_file : l.psi2_dal_file) = true;
      continue;
    }
    // optarg is null for an option without a value, and building a std::string from null is
    // undefined.
    const std::string valore = optarg != nullptr ? optarg : "";
    if (c == opzione::muro || c == opzione::fondazione) {
      if (auto errore = prendi_muro(c, valore, l)) return *errore;
      continue;
    }
    if (dichiarazione(c) ? !prendi_dichiarato(c, valore, l) : !prendi(c, valore, l))
      return "valore non valido per " + nome_di(c) + ": " + mostrabile(valore);
  }
  // getopt_long stops with optind at the first argument that is not an option, so anything short
  // of argc is a stray word.
  if (optind != argc) return "argomento in più: " + mostrabile(argv[optind]);
  if (l.r.uscita.empty()) return "manca --uscita";
  // the seismic values checked by the reader that spinta checked them with
  lettura_sismica letta = leggi_opzioni_sismiche(l.sismiche);
  if (!letta.errore.empty()) return letta.errore;
  l.r.chiesto.sezioni.sisma = std::move(letta.dati);
  if (dati_del_file(l)) return "--sisma-dal-file o --psi2-dal-file senza i dati che dicono";
  if (auto errore = metti_dichiarato(l)) return *errore;
  if (metti_muro(l)) return "--muro senza --fondazione o --fondazione senza --muro: vanno insieme";
  return l.r;
}
