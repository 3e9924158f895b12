#include "console/ingresso.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/processo.h"

namespace {

ingresso da(const std::string& testo) { return ingresso_da_testo(testo); }

TEST(Testo, WordsSkipEveryKindOfWhiteSpace) {
  ingresso in = da(" \t\n\n12 34\r\n\v\fabc");
  EXPECT_EQ(prossima_parola(in), "12");
  EXPECT_EQ(prossima_parola(in), "34");
  EXPECT_EQ(prossima_parola(in), "abc");
  EXPECT_EQ(prossima_parola(in), std::nullopt);
  EXPECT_EQ(prossima_parola(in), std::nullopt);
}

TEST(Testo, DiscardingTheLineKeepsTheNextOne) {
  ingresso in = da("x y z\nnext\nlast");
  EXPECT_EQ(prossima_parola(in), "x");
  scarta_riga(in);
  EXPECT_EQ(prossima_parola(in), "next");
  scarta_riga(in);  // only the line feed after "next" is left of its line
  EXPECT_EQ(prossima_parola(in), "last");
  scarta_riga(in);  // at end of input it returns
  EXPECT_EQ(prossima_parola(in), std::nullopt);
}

TEST(Testo, NumberAnswersReportRefusalsAndEnd) {
  ingresso in = da("3 2,5\n");
  auto r = leggi_intero(in);
  EXPECT_FALSE(r.fine_ingresso);
  EXPECT_EQ(r.valore, 3);
  r = leggi_intero(in);
  EXPECT_FALSE(r.fine_ingresso);
  EXPECT_EQ(r.valore, std::nullopt);
  EXPECT_TRUE(leggi_decimale(in).fine_ingresso);
}

// Over a real descriptor, so that the word crosses the reader's reads.
TEST(Descrittore, WordLongerThanOneReadBlock) {
  const std::string lunga(200000, '7');
  ingresso in;
  in.fd = file_in_memoria("  " + lunga + " 8");
  EXPECT_EQ(prossima_parola(in), lunga);
  EXPECT_EQ(prossima_parola(in), "8");
  EXPECT_EQ(prossima_parola(in), std::nullopt);
  ::close(in.fd);
}

}  // namespace
