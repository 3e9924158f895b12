#ifndef SPINTA_TESTS_SVG_PROVA_H_
#define SPINTA_TESTS_SVG_PROVA_H_

#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <utility>
#include <vector>

// The pictures' SVG read back as a reader would, for the tests: the texts'
// boxes from the fonts' own widths, not the program's estimate of them.

// v to n decimals by the C library, not by the program's own conversion.
inline std::string decimali(double v, int n) {
  char testo[512];
  std::snprintf(testo, sizeof testo, "%.*f", n, v);
  return testo;
}

namespace dejavu {

// Advance widths of DejaVu Sans and DejaVu Sans Bold in units of 1/2048 em,
// for the printable ASCII characters from the blank on, then the few others
// the figures write; read from the fonts' hmtx tables by
// tests/avanzamenti_dejavu.py.
inline constexpr int normale[] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};
inline constexpr int grassetto[] = {
    713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,  778,  748,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,  1716, 1716, 1716, 1188,
    2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762,  762,  1587, 1305, 2038, 1714, 1741,
    1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485, 936,  748,  936,  1716, 1024,
    1024, 1382, 1466, 1214, 1466, 1389, 891,  1466, 1458, 702,  702,  1362, 702,  2134, 1458, 1407,
    1466, 1466, 1010, 1219, 979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716};
struct altro {
  char32_t codice;
  int normale, grassetto;
};
inline constexpr altro altri[] = {{0x3B3, 1212, 1395}, {0x3C6, 1351, 1602}, {0x3C3, 1298, 1595},
                                  {0xE0, 1255, 1382},  {0xE8, 1260, 1389},  {0xE9, 1260, 1389},
                                  {0xEC, 569, 702},    {0xF2, 1253, 1407},  {0xF9, 1298, 1458},
                                  {0xB3, 821, 897},    {0xB7, 651, 778},    {0xC8, 1294, 1399}};

inline std::u32string codici(const std::string& utf8) {
  std::u32string c;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t v = n == 1 ? b : b & (0x3F >> (n - 1));
    for (int k = 1; k < n; ++k) v = v << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    c += v;
    i += n;
  }
  return c;
}

// The drawn width at 12 pixels; a character outside the table counts as 1 em.
inline double larghezza_dejavu(const std::string& testo, bool bold) {
  int unita = 0;
  for (char32_t c : codici(testo)) {
    int a = 2048;
    if (c >= 0x20 && c < 0x7F) a = bold ? grassetto[c - 0x20] : normale[c - 0x20];
    for (const altro& o : altri)
      if (o.codice == c) a = bold ? o.grassetto : o.normale;
    unita += a;
  }
  return unita * 12.0 / 2048;
}

}  // namespace dejavu

using dejavu::larghezza_dejavu;

// A text element of the picture; its box is that of its glyphs: the font's
// ascent 1901/2048 and descent 483/2048.
struct testo_svg {
  double x, y;
  std::string ancora, testo;
  bool bold;
  double sinistra() const {
    const double l = larghezza_dejavu(testo, bold);
    return ancora == "middle" ? x - l / 2 : ancora == "end" ? x - l : x;
  }
  double destra() const { return sinistra() + larghezza_dejavu(testo, bold); }
  double centro() const { return (sinistra() + destra()) / 2; }
  double alto() const { return y - 12.0 * 1901 / 2048; }
  double basso() const { return y + 12.0 * 483 / 2048; }
  double mezzo() const { return (alto() + basso()) / 2; }
};

// s with the five entities the program writes turned back into characters.
inline std::string senza_entita(std::string s) {
  const std::pair<const char*, const char*> entita[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [e, c] : entita)
    for (std::size_t p; (p = s.find(e)) != std::string::npos;) s.replace(p, std::strlen(e), c);
  return s;
}

// The text elements of svg, their text unescaped.
inline std::vector<testo_svg> testi_di(const std::string& svg) {
  static const std::regex re(
      "<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" text-anchor=\"(\\w+)\"( font-weight=\"bold\")?>"
      "([^<]*)</text>");
  std::vector<testo_svg> t;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it)
    t.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3], senza_entita((*it)[5]),
                 (*it)[4].matched});
  return t;
}

#endif  // SPINTA_TESTS_SVG_PROVA_H_
