// The writer's command line: what spinta passes of a job file comes back in
// the request.

#include "foglio/richiesta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "relazione/opzioni_lavoro.h"
#include "relazione/opzioni_muro.h"
#include "tests/muro_prova.h"

namespace {

// Runs the parser on options alone. Every test goes through here and gets a variant back: the
// request on success, or the one-line error as a string. The arguments are taken by value because
// argv needs writable strings that stay alive during the call.
std::variant<richiesta, std::string> leggi(std::vector<std::string> argomenti) {
  // The program's name takes argv[0], as the shell would give it. It goes in before the pointers
  // are gathered, since an insertion can move the strings and leave earlier pointers dangling.
  argomenti.insert(argomenti.begin(), "spinta-foglio");
  std::vector<char*> argv;
  for (std::string& a : argomenti) argv.push_back(a.data());
  // argv ends with a null pointer, as main's does. The count passed below comes from argomenti, so
  // it leaves the null out.
  argv.push_back(nullptr);
  return leggi_richiesta(static_cast<int>(argomenti.size()), argv.data());
}

TEST(RichiestaFoglio, TheJobsIdentificationNatureAndOptions) {
  // Text options, bare flags and a number are mixed in one call, so a flag that swallowed the
  // argument after it would upset the values that follow.
  const auto letta =
      leggi({"--uscita", "x.xlsx", "--titolo", "Muro", "--luogo", "Vicenza", "--committente",
             "Comune", "--progettista", "Ing. Rossi", "--sovraccarico-permanente", "--pi-esatto",
             "--fessure-piene", "--sovraccarico", "12.5"});
  // The message after << is evaluated only when the assertion fails, which is when the variant
  // holds the error string. On success the std::get is not run and cannot throw.
  ASSERT_TRUE(std::holds_alternative<richiesta>(letta)) << std::get<std::string>(letta);
  const lavoro& l = std::get<richiesta>(letta).chiesto;
  EXPECT_EQ(l.id.titolo, "Muro");
  EXPECT_EQ(l.id.opera.luogo, "Vicenza");
  EXPECT_EQ(l.id.opera.committente, "Comune");
  EXPECT_EQ(l.id.opera.progettista, "Ing. Rossi");
  EXPECT_EQ(l.natura_sovraccarico, natura_carico::permanente);
  EXPECT_EQ(l.calcolo.pi, pi_greco::esatto);
  EXPECT_TRUE(l.calcolo.fessure_piene);
  // 12.5 has an exact binary form, so plain equality with the float is enough.
  EXPECT_EQ(std::get<richiesta>(letta).sovraccarico, 12.5f);
  // If the negative load were accepted, std::get<std::string> would throw std::bad_variant_access
  // and the test would fail, so no separate check of the alternative is needed.
  EXPECT_EQ(std::get<std::string>(leggi({"--uscita", "x.xlsx", "--sovraccarico", "-1"})),
            "valore non valido per --sovraccarico: -1");
}

TEST(RichiestaFoglio, SeismicDataFromAJobFile) {
  const auto letta =
      leggi({"--uscita", "x.xlsx", "--kh", "0.1", "--psi2", "0.3", "--sisma-dal-file"});
  ASSERT_TRUE(std::holds_alternative<richiesta>(letta)) << std::get<std::string>(letta);
  const auto& s = std::get<richiesta>(letta).chiesto.sezioni.sisma;
  // Stops the test before s is dereferenced when the request carries no seismic data.
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->dal_file);
  EXPECT_FALSE(s->psi2_dal_file);  // --psi2 from the command line over the file's
  // Each origin flag needs the datum it speaks of. The first list has no --kh at all; the second
  // has --kh but no --psi2 for --psi2-dal-file to describe. Both get the same message.
  for (const std::vector<std::string>& sbagliate :
       {std::vector<std::string>{"--uscita", "x.xlsx", "--sisma-dal-file"},
        {"--uscita", "x.xlsx", "--kh", "0.1", "--psi2-dal-file"}})
    EXPECT_EQ(std::get<std::string>(leggi(sbagliate)),
              "--sisma-dal-file o --psi2-dal-file senza i dati che dicono");
}

TEST(RichiestaFoglio, WithoutThemALayerFilesDefaults) {
  const auto letta = leggi({"--uscita", "x.xlsx"});
  ASSERT_TRUE(std::holds_alternative<richiesta>(letta));
  const lavoro& l = std::get<richiesta>(letta).chiesto;
  EXPECT_EQ(l.natura_sovraccarico, natura_carico::variabile);
  EXPECT_EQ(l.calcolo.pi, pi_greco::tre_e_quattordici);
  EXPECT_FALSE(l.calcolo.fessure_piene);
  // A flag takes no value: written with =1 it is refused whole, not read as the flag being set.
  EXPECT_EQ(std::get<std::string>(leggi({"--uscita", "x.xlsx", "--pi-esatto=1"})),
            "opzione sconosciuta o senza valore: --pi-esatto=1");
}

// The wall as spinta hands it over: each float the same float again,
// whatever its digits, and an absent value absent.
TEST(RichiestaFoglio, TheWallComesBackExactly) {
  // The list for --muro is positional: altezza, spessore_testa, spessore_base, punta, tallone,
  // spessore_fondazione, gamma_cls, interramento, falda_valle. The test wall has no interramento,
  // hence the - in eighth place of the text expected below.
  muro_del_lavoro w{muro_di_prova(), sabbia_di_fondazione()};
  w.geometria.falda_valle = 0.3f;
  // The test wall's own text: the shortest digits of each float.
  EXPECT_EQ(argomenti_muro(w), (std::vector<std::string>{"--muro", "5,0.3,0.6,0.8,2.4,0.6,25,-,0.3",
                                                         "--fondazione", "19,-,0,30,30,0"}));
  // Floats whose digits a fixed format would lose or overflow.
  w.geometria.altezza = std::numeric_limits<float>::max();
  // The float just above 0.3f, about 3e-8 away: a text of six or seven digits would read back as
  // 0.3f. spessore_base gets the same value because a head thicker than the base is refused, while
  // equal ones pass.
  w.geometria.spessore_testa = std::nextafter(0.3f, 1.0f);
  w.geometria.spessore_base = std::nextafter(0.3f, 1.0f);
  // Negative zero is not below zero, so the range check on punta lets it through; it must come
  // back without its sign.
  w.geometria.punta = -0.0f;
  // The smallest positive float, about 1.4e-45. tallone must be positive, so a text that rounded
  // it to 0 would turn a valid wall into a refused one.
  w.geometria.tallone = std::numeric_limits<float>::denorm_min();
  w.geometria.spessore_fondazione = 1e-7f;
  w.geometria.interramento = 0.1f;
  // The reverse of the first text: interramento is now given and falda_valle absent, so each
  // optional place is tried both full and empty.
  w.geometria.falda_valle.reset();
  // The smallest float above 10, about 10.00000095. gamma_saturo must be greater than 10, so
  // losing its last digit would make it invalid.
  w.terreno.gamma_saturo = std::nextafter(10.0f, 11.0f);
  w.terreno.c = 1.0f / 3.0f;
  // The largest float below 90, the open end of phi's range: rounded up to 90 it would be refused.
  w.terreno.phi = std::nextafter(90.0f, 0.0f);
  w.terreno.attrito_base.reset();
  // Eight significant digits; cut to six it would read back as 123457.
  w.terreno.adesione = 123456.79f;
  std::vector<std::string> argomenti = {"--uscita", "x.xlsx"};
  // argomenti_muro gives both options with their values, --muro and --fondazione, ready to be
  // appended as they are.
  for (const std::string& a : argomenti_muro(w)) argomenti.push_back(a);
  const auto letta = leggi(argomenti);
  ASSERT_TRUE(std::holds_alternative<richiesta>(letta)) << std::get<std::string>(letta);
  const auto& l = std::get<richiesta>(letta).chiesto.muro;
  ASSERT_TRUE(l);
  const muro& m = l->geometria;
  EXPECT_EQ(m.altezza, w.geometria.altezza);
  EXPECT_EQ(m.spessore_testa, w.geometria.spessore_testa);
  EXPECT_EQ(m.spessore_base, w.geometria.spessore_base);
  EXPECT_EQ(m.punta, 0.0f);
  // The equality above also holds for -0.0f, so only the sign bit shows that the minus is gone.
  EXPECT_FALSE(std::signbit(m.punta));
  EXPECT_EQ(m.tallone, w.geometria.tallone);
  EXPECT_EQ(m.spessore_fondazione, 1e-7f);
  EXPECT_EQ(m.gamma_cls, 25.0f);
  EXPECT_EQ(m.interramento, std::optional<float>(0.1f));
  EXPECT_FALSE(m.falda_valle);
  const fondazione& f = l->terreno;
  EXPECT_EQ(f.gamma, 19.0f);
  EXPECT_EQ(f.gamma_saturo, w.terreno.gamma_saturo);
  EXPECT_EQ(f.c, 1.0f / 3.0f);
  EXPECT_EQ(f.phi, w.terreno.phi);
  EXPECT_FALSE(f.attrito_base);
  EXPECT_EQ(f.adesione, 123456.79f);
  EXPECT_FALSE(std::get<richiesta>(leggi({"--uscita", "x.xlsx"})).chiesto.muro);
}

// Every value out of the model's ranges, or not a value, refused in one
// line that names the option and the key.
TEST(RichiestaFoglio, BadWallValues) {
  // Two valid records. A case that tests a value spoils one of them and keeps the other good, so
  // the error can come only from the spoiled one.
  const std::string fondazione = "19,-,0,30,-,0", muro = "5,0.3,0.6,0.8,2.4,0.6,25,-,-";
  // The errors fall into kinds: wrong number of values, a required one missing, not a number, out
  // of range. inf counts as not a number, while 1e999 is a number too large for a float and so out
  // of range. -1e-45 rounds to a nonzero negative float and is refused, unlike the -0 accepted at
  // the end of this test.
  const struct {
    std::optional<std::string> muro, fondazione;  // empty: the option not given
    std::string errore;
  } casi[] = {
      {"5,0.3,0.6,0.8,2.4,0.6,25,-", fondazione,
       "valore non valido per --muro: 5,0.3,0.6,0.8,2.4,0.6,25,- (9 valori separati da virgole, "
       "- per uno assente)"},
      {muro + ",", fondazione,
       "valore non valido per --muro: 5,0.3,0.6,0.8,2.4,0.6,25,-,-, (9 valori separati da "
       "virgole, - per uno assente)"},
      {"", fondazione,
       "valore non valido per --muro:  (9 valori separati da virgole, - per uno assente)"},
      {"-,0.3,0.6,0.8,2.4,0.6,25,-,-", fondazione, "valore mancante per --muro, altezza"},
      {"5,0.3,0.6,0.8,2.4,0.6,-,-,-", fondazione, "valore mancante per --muro, gamma_cls"},
      {"5,0.3,0.6,0.8,2.4,0.6,25,x,-", fondazione,
       "valore non numerico per --muro, interramento: x"},
      {"5,0.3,0.6,0.8,2.4,,25,-,-", fondazione,
       "valore non numerico per --muro, spessore_fondazione: "},
      {"5, 0.3,0.6,0.8,2.4,0.6,25,-,-", fondazione,
       "valore non numerico per --muro, spessore_testa:  0.3"},
      {"inf,0.3,0.6,0.8,2.4,0.6,25,-,-", fondazione,
       "valore non numerico per --muro, altezza: inf"},
      {"5,0.3,0.6,0.8,2.4,0.6,1e999,-,-", fondazione,
       "valore fuori intervallo per --muro, gamma_cls: 1e999"},
      {"0,0.3,0.6,0.8,2.4,0.6,25,-,-", fondazione,
       "valore fuori intervallo per --muro, altezza: 0 (non positivo)"},
      {"5,0.7,0.6,0.8,2.4,0.6,25,-,-", fondazione,
       "valore fuori intervallo per --muro, spessore_testa: 0.7 (maggiore di spessore_base)"},
      {"5,0.3,0.6,-0.1,2.4,0.6,25,-,-", fondazione,
       "valore fuori intervallo per --muro, punta: -0.1 (negativo)"},
      {"5,0.3,0.6,0.8,-2.4,0.6,25,-,-", fondazione,
       "valore fuori intervallo per --muro, tallone: -2.4 (non positivo)"},
      {"5,0.3,0.6,0.8,2.4,0.6,25,-,-1e-45", fondazione,
       "valore fuori intervallo per --muro, falda_valle: -1e-45 (negativo)"},
      {muro, "19,10,0,30,-,0",
       "valore fuori intervallo per --fondazione, gamma_saturo: 10 (non maggiore di 10, il peso "
       "di volume dell'acqua)"},
      {muro, "0,-,0,30,-,0", "valore fuori intervallo per --fondazione, gamma: 0 (non positivo)"},
      {muro, "19,-,-1,30,-,0", "valore fuori intervallo per --fondazione, c: -1 (negativo)"},
      {muro, "19,-,0,90,-,0",
       "valore fuori intervallo per --fondazione, phi: 90 (fuori da [0, 90))"},
      {muro, "19,-,0,30,30.5,0",
       "valore fuori intervallo per --fondazione, attrito_base: 30.5 (maggiore di phi)"},
      {muro, "19,-,0,30,-,-3", "valore fuori intervallo per --fondazione, adesione: -3 (negativo)"},
      {muro, "19,-,-,30,-,0", "valore mancante per --fondazione, c"},
      {muro, "19,-,0,30,-",
       "valore non valido per --fondazione: 19,-,0,30,- (6 valori separati da virgole, - per uno "
       "assente)"},
      {muro, std::nullopt, "--muro senza --fondazione o --fondazione senza --muro: vanno insieme"},
      {std::nullopt, fondazione,
       "--muro senza --fondazione o --fondazione senza --muro: vanno insieme"},
  };
  for (const auto& c : casi) {
    std::vector<std::string> argomenti = {"--uscita", "x.xlsx"};
    // An absent optional leaves out both the option and its value, which is how the last two cases
    // give one option without the other.
    if (c.muro) argomenti.insert(argomenti.end(), {"--muro", *c.muro});
    if (c.fondazione) argomenti.insert(argomenti.end(), {"--fondazione", *c.fondazione});
    const auto letta = leggi(argomenti);
    // Prints the expected error, which tells which row of the table failed.
    ASSERT_TRUE(std::holds_alternative<std::string>(letta)) << c.errore;
    EXPECT_EQ(std::get<std::string>(letta), c.errore);
  }
  // Kept out of the table because a row can give each option only once. The two values are
  // identical, so it is the repetition itself that is refused.
  EXPECT_EQ(std::get<std::string>(leggi({"--uscita", "x.xlsx", "--muro", muro, "--muro", muro,
                                         "--fondazione", fondazione})),
            "opzione ripetuta: --muro");
  // the edges of the ranges are in them
  const auto ai_limiti = leggi({"--uscita", "x.xlsx", "--muro", "5,0.6,0.6,0,2.4,0.6,25,0,-0",
                                "--fondazione", "19,10.000001,0,0,0,0"});
  // The limits tried are spessore_testa equal to spessore_base, zero for punta, interramento and
  // falda_valle, gamma_saturo just above 10, and attrito_base equal to a phi of 0.
  EXPECT_TRUE(std::holds_alternative<richiesta>(ai_limiti)) << std::get<std::string>(ai_limiti);
}

// A job's declarations as spinta hands them over come back whole: each
// float the same float, an absent weight absent, each name as written
// (commas, semicolons, a newline's spelling and all), each source.
TEST(RichiestaFoglio, TheJobsDeclarationsComeBackExactly) {
  dati_del_lavoro d;
  d.sovraccarico = 10;
  d.psi2 = std::nextafter(0.3f, 1.0f);
  d.falda = 1.4000001f;
  // The layers cover a natural weight alone, a saturated weight alone, and both together. The
  // first name holds the comma and semicolon that separate the weights in --pesi-dichiarati, so it
  // must not be split like them.
  d.strati = {{"riporto, sciolto; umido", 18.0f, std::nullopt},
              {"_x000A_ limo", std::nullopt, 19.5f},
              {"", 1.0f / 3.0f, std::numeric_limits<float>::max()}};
  // A source set to riga_di_comando has to agree with the other options: the one for pi is
  // accepted because --pi-esatto is among the arguments below.
  d.fonte_psi2 = fonte_dato::riga_di_comando;
  d.fonte_pi = fonte_dato::riga_di_comando;
  std::vector<std::string> argomenti = {"--uscita", "x.xlsx", "--sovraccarico", "10",
                                        "--pi-esatto"};
  for (const std::string& a : argomenti_dichiarati(d)) argomenti.push_back(a);
  const auto letta = leggi(argomenti);
  ASSERT_TRUE(std::holds_alternative<richiesta>(letta)) << std::get<std::string>(letta);
  const auto& l = std::get<richiesta>(letta).chiesto.dichiarato;
  ASSERT_TRUE(l);
  EXPECT_EQ(l->sovraccarico, 10.0f);
  EXPECT_EQ(l->psi2, d.psi2);
  EXPECT_EQ(l->falda, std::optional<float>(1.4000001f));
  // The loop indexes the layers read back, so a wrong count must end the test here.
  ASSERT_EQ(l->strati.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(l->strati[i].nome, d.strati[i].nome);
    // These compare optionals: two absent weights are equal, an absent one differs from any
    // number, and two numbers must be the same float.
    EXPECT_EQ(l->strati[i].gamma, d.strati[i].gamma);
    EXPECT_EQ(l->strati[i].gamma_saturo, d.strati[i].gamma_saturo);
  }
  EXPECT_EQ(l->fonte_psi2, fonte_dato::riga_di_comando);
  EXPECT_EQ(l->fonte_pi, fonte_dato::riga_di_comando);
  // The two sources left unset above come back as the file's, so naming some on the command line
  // does not change the others.
  EXPECT_EQ(l->fonte_titolo, fonte_dato::file);
  EXPECT_EQ(l->fonte_sisma, fonte_dato::file);
  // a layer file's request has none
  EXPECT_FALSE(std::get<richiesta>(leggi({"--uscita", "x.xlsx"})).chiesto.dichiarato);
}

// Declarations that do not hang together are refused in one line.
TEST(RichiestaFoglio, BadJobDeclarations) {
  // Every case starts from options that are valid for a job file; --sovraccarico is among them
  // because declarations are refused without it.
  const std::vector<std::string> lavoro = {"--uscita", "x.xlsx", "--sovraccarico", "10"};
  // Names and weight records are paired one to one, so the case with a zero weight gives two names
  // for its two records and leaves the zero as the only error. The contradictions work both ways:
  // a source claimed for a choice that was not made, and a choice made with no source claimed.
  const struct {
    std::vector<std::string> opzioni;
    std::string errore;
  } casi[] = {
      {{"--falda", "-1"}, "valore non valido per --falda: -1"},
      {{"--psi2-dichiarato", "1.5"}, "valore non valido per --psi2-dichiarato: 1.5"},
      {{"--pesi-dichiarati", "18,-;0,-", "--nome", "a", "--nome", "b"},
       "valore non valido per --pesi-dichiarati: 18,-;0,-"},
      {{"--pesi-dichiarati", "18", "--nome", "a"}, "valore non valido per --pesi-dichiarati: 18"},
      {{"--pesi-dichiarati", "18,-;19,-", "--nome", "a"},
       "1 --nome per 2 record di --pesi-dichiarati"},
      {{"--nome", "a"}, "1 --nome per 0 record di --pesi-dichiarati"},
      {{"--dalla-riga", "pi,pi"}, "valore non valido per --dalla-riga: pi,pi"},
      {{"--dalla-riga", "falda"}, "valore non valido per --dalla-riga: falda"},
      // a choice the command line did not make
      {{"--dalla-riga", "pi"}, "--dalla-riga pi contraddice le altre opzioni"},
      {{"--dalla-riga", "titolo"}, "--dalla-riga titolo contraddice le altre opzioni"},
      {{"--dalla-riga", "psi2"}, "--dalla-riga psi2 contraddice le altre opzioni"},
      {{"--kh", "0.1", "--sisma-dal-file", "--dalla-riga", "sisma"},
       "--dalla-riga sisma contraddice le altre opzioni"},
      // the command line's seismic data, said to be the file's
      {{"--kh", "0.1"}, "--dalla-riga assente contraddice le altre opzioni"},
      {{"--kh", "0.1", "--psi2", "0.3", "--sisma-dal-file", "--psi2-dichiarato", "0.2"},
       "--dalla-riga assente contraddice le altre opzioni"},
  };
  for (const auto& c : casi) {
    // A fresh copy for each case, so the options of one do not reach the next.
    std::vector<std::string> argomenti = lavoro;
    argomenti.insert(argomenti.end(), c.opzioni.begin(), c.opzioni.end());
    const auto letta = leggi(argomenti);
    ASSERT_TRUE(std::holds_alternative<std::string>(letta)) << c.errore;
    EXPECT_EQ(std::get<std::string>(letta), c.errore);
  }
  // The depth is a valid one here; the missing --sovraccarico alone causes the refusal.
  EXPECT_EQ(std::get<std::string>(leggi({"--uscita", "x.xlsx", "--falda", "2"})),
            "--falda, --psi2-dichiarato, --pesi-dichiarati, --nome e --dalla-riga sono di un file "
            "di lavoro e vogliono --sovraccarico");
}

}  // namespace
