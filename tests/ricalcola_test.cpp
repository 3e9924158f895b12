// spinta ricalcola: a layer file computed again from its own inputs, run
// through the built program. Expected figures were worked out apart from the
// program, in binary64 with each stored value rounded to binary32, pi 3.14.

#include <gtest/gtest.h>

#include <string>

#include "files/formato.h"
#include "tests/processo.h"
#include "tests/strati_prova.h"

namespace fs = std::filesystem;

namespace {

const fs::path file_prova = SPINTA_FILE;

std::string testo_di(float sovraccarico, const std::vector<strato_prova>& strati) {
  return testo_file_strati(calcolata(sovraccarico, strati), static_cast<int>(strati.size()));
}

class Ricalcola : public ::testing::Test {
 protected:
  fs::path file(const char* nome) const { return cartella_.percorso() / nome; }
  esito_processo ricalcola(std::vector<std::string> altri) const {
    altri.insert(altri.begin(), "ricalcola");
    return esegui_comando_spinta(altri, cartella_.percorso());
  }
  cartella_temporanea cartella_;
};

TEST_F(Ricalcola, FileSavedByTheProgramComesBackByteForByte) {
  const std::string salvato =
      testo_di(0, {{1, 18, 0, 30, 0}, {2, 19, 10, 20, 0}, {2, 20, 0, 35, 1}});
  scrivi_tutto(file("tre.dat"), salvato);
  const auto esito = ricalcola({"tre.dat"});
  EXPECT_EQ(esito.stato, 0) << esito.errori;
  EXPECT_EQ(esito.errori, "");
  EXPECT_EQ(leggi_tutto(file("tre.dat")), salvato);
  // thrust of the three layers: 68.4112, as choice 5 reports it
  EXPECT_EQ(esito.uscita,
            "sovraccarico derivato dallo strato 1 (sv - gamma x potenza): 0\n"
            "nessun risultato cambiato\n"
            "spinta totale: prima 68.4112, dopo 68.4112\n");
}

TEST_F(Ricalcola, OldWaterRuleRisesToTheMendedThrust) {
  fs::copy_file(file_prova / "falda_regola_vecchia.dat", file("falda.dat"));
  const auto esito = ricalcola({"falda.dat"});
  EXPECT_EQ(esito.stato, 0) << esito.errori;
  // two submerged 4 m layers, gamma 20, phi 30: the pore pressure is 40 at
  // the top of layer 2, so its sa1 is 40 ka + 40 and its sa2 80 ka + 80
  EXPECT_EQ(esito.uscita,
            "sovraccarico derivato dallo strato 1 (sv - gamma x potenza): 0\n"
            "strato 2: ka 0.332925 -> 0.332925, sv 160.000000 -> 160.000000, "
            "sa1 26.633987 -> 53.316994, sa2 79.950981 -> 106.633987\n"
            "spinta totale: prima 319.804, dopo 426.536\n");
  EXPECT_EQ(leggi_tutto(file("falda.dat")), leggi_tutto(file_prova / "falda_regola_nuova.dat"));
}

std::string con_riga_cambiata(std::string testo, const std::string& vecchia,
                              const std::string& nuova) {
  const auto dove = testo.find(vecchia);
  EXPECT_NE(dove, std::string::npos) << vecchia;
  return testo.replace(dove, vecchia.size(), nuova);
}

int righe_che_iniziano(const std::string& testo, const std::string& inizio) {
  int n = 0;
  for (std::size_t p = 0; (p = testo.find(inizio, p)) != std::string::npos; ++p)
    n += p == 0 || testo[p - 1] == '\n';
  return n;
}

// Only the edited layer's ka, sa1 and sa2 depend on its friction angle.
TEST_F(Ricalcola, HandEditedFrictionAngleChangesThatLayerAsAFreshEntry) {
  const std::vector<strato_prova> prima = {{2, 18, 0, 30, 0}, {3, 19, 5, 25, 0}, {2, 20, 0, 32, 1}};
  auto dopo = prima;
  dopo[1].attrito = 35;
  const std::string salvato = testo_di(10, prima);
  scrivi_tutto(file("muro.dat"),
               con_riga_cambiata(salvato, "\r\n25.000000\r\n", "\r\n35.000000\r\n"));
  const auto esito = ricalcola({"muro.dat"});
  EXPECT_EQ(esito.stato, 0) << esito.errori;
  EXPECT_EQ(leggi_tutto(file("muro.dat")), testo_di(10, dopo));
  EXPECT_EQ(righe_che_iniziano(esito.uscita, "strato "), 1) << esito.uscita;
  EXPECT_EQ(righe_che_iniziano(esito.uscita, "strato 2: "), 1) << esito.uscita;
  EXPECT_EQ(righe_che_iniziano(esito.uscita,
                               "sovraccarico derivato dallo strato 1 (sv - gamma x potenza): 10\n"),
            1)
      << esito.uscita;
}

// A unit weight changes the vertical stress of every layer below.
TEST_F(Ricalcola, HandEditedUnitWeightChangesTheLayersBelowToo) {
  const std::vector<strato_prova> prima = {{2, 18, 0, 30, 0}, {3, 19, 5, 25, 0}, {2, 20, 0, 32, 1}};
  auto dopo = prima;
  dopo[1].gamma = 21;
  scrivi_tutto(file("muro.dat"),
               con_riga_cambiata(testo_di(10, prima), "\r\n19.000000\r\n", "\r\n21.000000\r\n"));
  const auto esito = ricalcola({"muro.dat"});
  EXPECT_EQ(esito.stato, 0) << esito.errori;
  EXPECT_EQ(leggi_tutto(file("muro.dat")), testo_di(10, dopo));
  EXPECT_EQ(righe_che_iniziano(esito.uscita, "strato 1: "), 0) << esito.uscita;
  EXPECT_EQ(righe_che_iniziano(esito.uscita, "strato 2: "), 1) << esito.uscita;
  EXPECT_EQ(righe_che_iniziano(esito.uscita, "strato 3: "), 1) << esito.uscita;
}

TEST_F(Ricalcola, GivenSurchargeAndAnotherOutputFile) {
  const std::vector<strato_prova> strati = {{2, 18, 0, 30, 0}};
  const std::string salvato = testo_di(0, strati);
  scrivi_tutto(file("a.dat"), salvato);
  const auto esito = ricalcola({"a.dat", "--sovraccarico", "10", "-o", "b.dat"});
  EXPECT_EQ(esito.stato, 0) << esito.errori;
  EXPECT_EQ(leggi_tutto(file("a.dat")), salvato);
  EXPECT_EQ(leggi_tutto(file("b.dat")), testo_di(10, strati));
  // sa1 from 0 to 10 ka, sa2 from 36 ka to 46 ka; the thrust from 36 ka to
  // (10 + 46) ka: 11.9853 to 18.6438
  EXPECT_EQ(esito.uscita,
            "strato 1: ka 0.332925 -> 0.332925, sv 36.000000 -> 46.000000, "
            "sa1 0.000000 -> 3.329248, sa2 11.985294 -> 15.314543\n"
            "spinta totale: prima 11.9853, dopo 18.6438\n");
}

TEST_F(Ricalcola, RefusesAWaterTableFlagOtherThanZeroOrOne) {
  const std::string testo = con_riga_cambiata(testo_di(0, {{2, 18, 0, 30, 0}, {2, 18, 0, 30, 1}}),
                                              "\r\n1\r\nEND", "\r\n7\r\nEND");
  scrivi_tutto(file("sette.dat"), testo);
  const auto esito = ricalcola({"sette.dat"});
  EXPECT_EQ(esito.stato, 1);
  EXPECT_EQ(esito.uscita, "");
  EXPECT_EQ(esito.errori, "spinta: sette.dat, strato 2: sotto falda 7 deve essere 0 o 1\n");
  EXPECT_EQ(leggi_tutto(file("sette.dat")), testo);
}

// The surcharge is not in the file, and the one derived from layer 1 can be
// off by float rounding: sv 141.399002 less 20.1 x 5.99 gives 21.000004, not
// the 21 typed. Then layer 1's sa1 (surcharge times ka) moves in its sixth
// decimal; the program says so, and --sovraccarico gives the typed figures.
TEST_F(Ricalcola, DerivedSurchargeOffByRoundingIsShownAndCanBeGiven) {
  const std::string salvato = testo_di(21, {{5.99f, 20.1f, 38, 0, 1}});
  scrivi_tutto(file("a.dat"), salvato);
  const auto dato = ricalcola({"a.dat", "--sovraccarico", "21", "-o", "b.dat"});
  EXPECT_EQ(dato.stato, 0) << dato.errori;
  EXPECT_EQ(leggi_tutto(file("b.dat")), salvato);
  EXPECT_EQ(dato.uscita, "nessun risultato cambiato\nspinta totale: prima 485.897, dopo 485.897\n");

  const auto derivato = ricalcola({"a.dat"});
  EXPECT_EQ(derivato.stato, 0) << derivato.errori;
  EXPECT_EQ(derivato.uscita,
            "sovraccarico derivato dallo strato 1 (sv - gamma x potenza): 21.000004\n"
            "strato 1: ka 0.998409 -> 0.998409, sv 141.399002 -> 141.399002, "
            "sa1 20.966583 -> 20.966587, sa2 141.269318 -> 141.269318\n"
            "spinta totale: prima 485.897, dopo 485.897\n");
}

}  // namespace
