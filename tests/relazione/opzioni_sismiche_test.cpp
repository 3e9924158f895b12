#include "relazione/opzioni_sismiche.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The reader of the seismic options that spinta and spinta-foglio share:
// what it makes of a command line, and the normalized form that spinta hands
// the writer, which must read back as the same data.

namespace {

// The options as getopt_long hands them over, from "--name value" pairs.
std::vector<opzione_data> date(const std::vector<std::string>& parole) {
  std::vector<opzione_data> d;
  for (std::size_t k = 0; k + 1 < parole.size(); k += 2)
    for (const option& o : opzioni_sismiche)
      if (parole[k] == std::string("--") + o.name) d.push_back({o.val, parole[k + 1]});
  return d;
}

dati_sismici letti(const std::vector<std::string>& parole) {
  const lettura_sismica l = leggi_opzioni_sismiche(date(parole));
  EXPECT_EQ(l.errore, "");
  EXPECT_TRUE(l.dati.has_value());
  return l.dati.value_or(dati_sismici{});
}

TEST(OpzioniSismiche, NoneGivenAsksForNothing) {
  const lettura_sismica l = leggi_opzioni_sismiche({});
  EXPECT_FALSE(l.dati.has_value());
  EXPECT_EQ(l.errore, "");
}

TEST(OpzioniSismiche, CoefficientsWithTheirDefaults) {
  const dati_sismici d = letti({"--kh", "0.1", "--kh-ribaltamento", "0.15"});
  const auto& c = std::get<coefficienti_del_progettista>(d.origine);
  EXPECT_EQ(c.muro.kh, 0.1);
  EXPECT_EQ(c.muro.kv, 0.05);  // 0.5 kh, of the double typed
  EXPECT_FALSE(c.muro.kv_dato);
  ASSERT_TRUE(c.ribaltamento.has_value());
  EXPECT_EQ(c.ribaltamento->kh, 0.15);
  EXPECT_EQ(c.ribaltamento->kv, 0.075);
  EXPECT_EQ(d.psi2, 1.0);
  EXPECT_FALSE(d.psi2_dato);
  // of an option given twice the last counts
  EXPECT_EQ(
      std::get<coefficienti_del_progettista>(letti({"--kh", "0.3", "--kh", "0.2"}).origine).muro.kh,
      0.2);
}

TEST(OpzioniSismiche, TheSiteWithItsDefaults) {
  const dati_sismici d =
      letti({"--ag", "0.18", "--f0", "2.4", "--suolo", "c", "--topografia", "T3", "--psi2", "0.3"});
  const auto& s = std::get<sito>(d.origine);
  EXPECT_EQ(s.ag, 0.18);
  EXPECT_EQ(s.f0, 2.4);
  EXPECT_EQ(s.suolo, categoria_sottosuolo::c);  // either case
  EXPECT_EQ(s.topografia, categoria_topografica::t3);
  EXPECT_EQ(s.stato, stato_limite::slv);
  EXPECT_FALSE(s.st.has_value());
  EXPECT_FALSE(s.vn.has_value());
  EXPECT_FALSE(s.classe.has_value());
  EXPECT_EQ(d.psi2, 0.3);
  EXPECT_TRUE(d.psi2_dato);
  // ST up to the crest value of its category, 1.4 for T4
  EXPECT_EQ(std::get<sito>(letti({"--ag", "0.1", "--f0", "2", "--suolo", "A", "--topografia", "T4",
                                  "--st", "1.4"})
                               .origine)
                .st,
            1.4);
}

TEST(OpzioniSismiche, TheNormalizedFormReadsBackAsTheSameData) {
  const std::vector<std::vector<std::string>> righe = {
      {"--kh", "1e-1"},
      {"--kh", "0.10", "--kv", "0.2", "--psi2", "0.50"},
      {"--kh", "0.1", "--kh-ribaltamento", "0.2", "--kv-ribaltamento", "0.3"},
      {"--ag", "0.18", "--f0", "2.4", "--suolo", "C", "--topografia", "T1"},
      {"--ag", ".5", "--f0", "2.5", "--suolo", "d", "--topografia", "t2", "--st", "1.1", "--stato",
       "sld", "--vn", "10", "--classe-uso", "i", "--psi2", "0"},
      // at the bounds taken: kh,rib = 0.57 * 1.4 * 1.25 = 0.9975, VN 1000
      {"--ag", "1.25", "--f0", "5", "--suolo", "A", "--topografia", "T4", "--vn", "1000",
       "--classe-uso", "IV"},
  };
  const std::vector<std::vector<std::string>> normalizzate = {
      {"--kh", "0.1"},
      {"--kh", "0.1", "--kv", "0.2", "--psi2", "0.5"},
      {"--kh", "0.1", "--kh-ribaltamento", "0.2", "--kv-ribaltamento", "0.3"},
      {"--ag", "0.18", "--f0", "2.4", "--suolo", "C", "--topografia", "T1", "--stato", "SLV"},
      {"--ag", "0.5", "--f0", "2.5", "--suolo", "D", "--topografia", "T2", "--stato", "SLD", "--st",
       "1.1", "--vn", "10", "--classe-uso", "I", "--psi2", "0"},
      {"--ag", "1.25", "--f0", "5", "--suolo", "A", "--topografia", "T4", "--stato", "SLV", "--vn",
       "1000", "--classe-uso", "IV"},
  };
  for (std::size_t k = 0; k < righe.size(); ++k) {
    const dati_sismici d = letti(righe[k]);
    const std::vector<std::string> a = argomenti_sismici(d);
    EXPECT_EQ(a, normalizzate[k]) << k;
    // and back: the same form again
    EXPECT_EQ(argomenti_sismici(letti(a)), a) << k;
  }
}

TEST(OpzioniSismiche, OneTableForEveryReader) {
  // The codes run from opzione_kh in the table's order, and none is a
  // short option's character.
  for (std::size_t k = 0; k < opzioni_sismiche.size(); ++k) {
    EXPECT_EQ(opzioni_sismiche[k].val, opzione_kh + static_cast<int>(k));
    EXPECT_EQ(opzioni_sismiche[k].has_arg, required_argument);
    EXPECT_TRUE(opzione_sismica(opzioni_sismiche[k].val));
  }
  EXPECT_FALSE(opzione_sismica('o'));
  EXPECT_FALSE(opzione_sismica(opzione_kh + static_cast<int>(opzioni_sismiche.size())));
  const option proprie[] = {{"csv", no_argument, nullptr, 1000}};
  const std::vector<option> tutte = con_opzioni_sismiche(proprie);
  ASSERT_EQ(tutte.size(), 2 + opzioni_sismiche.size());
  EXPECT_STREQ(tutte[0].name, "csv");
  EXPECT_STREQ(tutte[1].name, "kh");
  EXPECT_EQ(tutte.back().name, nullptr);
}

}  // namespace
