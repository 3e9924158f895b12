// The one cleaning of the workbook's texts.

#include "foglio/testo_pulito.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// How a spreadsheet reads a cell's stored text (ECMA-376-1, the type
// ST_Xstring): from the left, each "_xHHHH_" is the character U+HHHH, and
// reading goes on after it. Here only for the characters below U+0080,
// which are all that the table below holds in that form.
std::string come_letto(const std::string& memorizzato) {
  std::string letto;
  for (std::size_t i = 0; i < memorizzato.size();) {
    const std::string forma = memorizzato.substr(i, 7);
    if (forma.size() == 7 && forma.starts_with("_x") && forma[6] == '_' &&
        forma.substr(2, 4).find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos) {
      letto += static_cast<char>(std::stoi(forma.substr(2, 4), nullptr, 16));
      i += 7;
    } else {
      letto += memorizzato[i++];
    }
  }
  return letto;
}

// A "?" for every control character (C0, DEL, C1), stray byte, U+FFFE and
// U+FFFF; in a cell each "_x" of a "_xHHHH_" form gets its "_" as
// "_x005F_", including where two forms share an underscore, and the cell
// then reads back as the cleaned text.
TEST(TestoPulito, ControlsAndNonCharactersAsQuestionMarksAndXFormsEscaped) {
  const struct {
    std::string testo, pulito, cella;
  } casi[] = {
      {"Muro di via Roma", "Muro di via Roma", "Muro di via Roma"},
      {"a\tb\nc\x1b[31m\x7f", "a?b?c?[31m?", "a?b?c?[31m?"},
      {"C1 \xc2\x85 \xc2\x9b fine \xc2\xa0", "C1 ? ? fine \xc2\xa0", "C1 ? ? fine \xc2\xa0"},
      {"\xef\xbf\xbe\xef\xbf\xbf\xef\xbf\xbd", "??\xef\xbf\xbd", "??\xef\xbf\xbd"},
      {"caff\xe9 \xc3", "caff? ?", "caff? ?"},
      {"_x000A_", "_x000A_", "_x005F_x000A_"},
      {"A_x0041_x0042_B", "A_x0041_x0042_B", "A_x005F_x0041_x005F_x0042_B"},
      {"_x005F_x0041_", "_x005F_x0041_", "_x005F_x005F_x005F_x0041_"},
      {"_x_x001b_", "_x_x001b_", "_x_x005F_x001b_"},
      {"_x12_ _xZZZZ_ _X0041_ _x0041", "_x12_ _xZZZZ_ _X0041_ _x0041",
       "_x12_ _xZZZZ_ _X0041_ _x0041"},
      {"<&>\"'", "<&>\"'", "<&>\"'"},  // libxlsxwriter writes the entities
  };
  for (const auto& c : casi) {
    EXPECT_EQ(pulito(c.testo), c.pulito) << c.testo;
    EXPECT_EQ(per_la_cella(c.testo), c.cella) << c.testo;
    EXPECT_EQ(come_letto(per_la_cella(c.testo)), c.pulito) << c.testo;
  }
}

}  // namespace
