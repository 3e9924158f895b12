// The writer's command line: what spinta passes of a job file comes back in
// the request.

#include "foglio/richiesta.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

std::variant<richiesta, std::string> leggi(std::vector<std::string> argomenti) {
  argomenti.insert(argomenti.begin(), "spinta-foglio");
  std::vector<char*> argv;
  for (std::string& a : argomenti) argv.push_back(a.data());
  argv.push_back(nullptr);
  return leggi_richiesta(static_cast<int>(argomenti.size()), argv.data());
}

TEST(RichiestaFoglio, TheJobsIdentificationNatureAndOptions) {
  const auto letta =
      leggi({"--uscita", "x.xlsx", "--titolo", "Muro", "--luogo", "Vicenza", "--committente",
             "Comune", "--progettista", "Ing. Rossi", "--sovraccarico-permanente", "--pi-esatto",
             "--fessure-piene", "--sovraccarico", "12.5"});
  ASSERT_TRUE(std::holds_alternative<richiesta>(letta)) << std::get<std::string>(letta);
  const lavoro& l = std::get<richiesta>(letta).chiesto;
  EXPECT_EQ(l.id.titolo, "Muro");
  EXPECT_EQ(l.id.opera.luogo, "Vicenza");
  EXPECT_EQ(l.id.opera.committente, "Comune");
  EXPECT_EQ(l.id.opera.progettista, "Ing. Rossi");
  EXPECT_EQ(l.natura_sovraccarico, natura_carico::permanente);
  EXPECT_EQ(l.calcolo.pi, pi_greco::esatto);
  EXPECT_TRUE(l.calcolo.fessure_piene);
  EXPECT_EQ(std::get<richiesta>(letta).sovraccarico, 12.5f);
  EXPECT_EQ(std::get<std::string>(leggi({"--uscita", "x.xlsx", "--sovraccarico", "-1"})),
            "valore non valido per --sovraccarico: -1");
}

TEST(RichiestaFoglio, SeismicDataFromAJobFile) {
  const auto letta =
      leggi({"--uscita", "x.xlsx", "--kh", "0.1", "--psi2", "0.3", "--sisma-dal-file"});
  ASSERT_TRUE(std::holds_alternative<richiesta>(letta)) << std::get<std::string>(letta);
  const auto& s = std::get<richiesta>(letta).chiesto.sezioni.sisma;
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->dal_file);
  EXPECT_FALSE(s->psi2_dal_file);  // --psi2 from the command line over the file's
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
  EXPECT_EQ(std::get<std::string>(leggi({"--uscita", "x.xlsx", "--pi-esatto=1"})),
            "opzione sconosciuta o senza valore: --pi-esatto=1");
}

}  // namespace
