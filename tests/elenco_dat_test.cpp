#include "files/elenco_dat.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/processo.h"

namespace fs = std::filesystem;

namespace {

TEST(NomiFileDat, RegularDatFilesInAnyCaseSortedByByte) {
  cartella_temporanea cartella;
  const fs::path& d = cartella.percorso();
  for (const char* nome : {"b.dat", "A.DAT", "c.Dat", "note.txt", "dat", "x.dat.bak", "_.dAt"})
    std::ofstream(d / nome) << "END\n";
  fs::create_directory(d / "cartella.dat");
  fs::create_symlink("b.dat", d / "link.dat");
  fs::create_symlink("manca.dat", d / "rotto.dat");
  EXPECT_EQ(nomi_file_dat(d),
            (std::vector<std::string>{"A.DAT", "_.dAt", "b.dat", "c.Dat", "link.dat"}));
}

TEST(NomiFileDat, UnreadableOrMissingDirectoryListsNothing) {
  EXPECT_TRUE(nomi_file_dat("/nonexistent/spinta").empty());
}

TEST(ElencoLargo, ColumnsOfLongestNamePlusTwo) {
  EXPECT_EQ(elenco_largo({}), " nessun file .dat\n");
  EXPECT_EQ(elenco_largo({"a.dat"}), "a.dat\n");
  EXPECT_EQ(elenco_largo({"a.dat", "bb.dat", "c.dat"}), "a.dat   bb.dat  c.dat\n");
  // width 10: eight names a line, the ninth on a line of its own
  std::vector<std::string> nove;
  for (char c = 'a'; c < 'a' + 9; ++c) nove.push_back(std::string(4, c) + ".dat");
  std::string atteso;
  for (int i = 0; i < 8; ++i) atteso += nove[i] + (i < 7 ? "  " : "\n");
  atteso += nove[8] + "\n";
  EXPECT_EQ(elenco_largo(nove), atteso);
}

TEST(ElencoLargo, NamesTooWideForTwoColumnsTakeOneLineEach) {
  const std::string lungo(79, 'x'), medio(39, 'y');
  EXPECT_EQ(elenco_largo({lungo, "a"}), lungo + "\na\n");
  // 38 + 2 = 40: two to a line
  const std::string due(38, 'z');
  EXPECT_EQ(elenco_largo({due, due, "b"}), due + "  " + due + "\nb\n");
  EXPECT_EQ(elenco_largo({medio, medio}), medio + "\n" + medio + "\n");
}

}  // namespace
