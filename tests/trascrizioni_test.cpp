// End-to-end dialogue: each case runs the built program in an empty
// directory with trascrizioni/NAME.in as its standard input and compares its
// whole standard output with trascrizioni/NAME.out.

#include <gtest/gtest.h>

#include "tests/processo.h"

namespace {

const std::filesystem::path trascrizioni = SPINTA_TRASCRIZIONI;

class Trascrizione : public ::testing::TestWithParam<const char*> {};

TEST_P(Trascrizione, MatchesExpectedOutput) {
  const std::string nome = GetParam();
  cartella_temporanea cartella;
  const auto esito = esegui_spinta(leggi_tutto(trascrizioni / (nome + ".in")), cartella.percorso());
  EXPECT_EQ(esito.stato, 0);
  EXPECT_EQ(esito.uscita, leggi_tutto(trascrizioni / (nome + ".out")));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogo, Trascrizione,
    ::testing::Values("menu_esci", "scelte_non_valide", "segno_e_righe_vuote",
                      "risposte_anticipate", "conteggio_zero", "conteggio_due_falda",
                      "risposte_rifiutate", "cinquecento_rifiutato", "esempio_tre_strati",
                      "seconda_immissione", "fine_al_menu", "fine_al_menu_dopo_rifiuto",
                      "fine_al_conteggio", "fine_al_conteggio_dopo_rifiuto",
                      "fine_al_sovraccarico", "fine_alla_potenza", "fine_alla_falda",
                      "fine_alla_falda_dopo_rifiuto", "fine_al_nome_salvataggio",
                      "fine_al_nome_caricamento"),
    [](const auto& info) { return std::string(info.param); });

TEST(Dialogo, FullTableOf499LayersEntersListsAndExits) {
  std::string ingresso = "1\n499 5\n";
  for (int i = 1; i <= 499; ++i) ingresso += "0.5 18 " + std::to_string(i % 7) + " 30\n" + std::to_string(i % 2) + "\n";
  ingresso += "3\n5\n6\n";
  cartella_temporanea cartella;
  const auto esito = esegui_spinta(ingresso, cartella.percorso());
  EXPECT_EQ(esito.stato, 0);
  EXPECT_NE(esito.uscita.find("\n   STRATO   499\n potenza         0.500000\n"), std::string::npos);
  EXPECT_EQ(esito.uscita.find("   STRATO   500"), std::string::npos);
  EXPECT_NE(esito.uscita.find("\nspinta 499"), std::string::npos);
}

}  // namespace
