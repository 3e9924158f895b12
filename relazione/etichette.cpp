// Sets the boxes of the pictures' labels.

#include "relazione/etichette.h"

#include <utility>

namespace {

// Widths of DejaVu Sans, the widest of the fonts named, in ems, grouped and
// rounded up: an estimate that stays above the width drawn.
double em(unsigned char c) {
  static constexpr std::string_view stretti = " !',./:;I[]ijl|f";
  static constexpr std::string_view medi = "()-rt\"";
  static constexpr std::string_view larghi = "mwMW%@#&+<=>~^";
  const auto in = [c](std::string_view gruppo) {
    return gruppo.find(static_cast<char>(c)) != std::string_view::npos;
  };
  if (c >= 0x80) return 1.1;  // outside ASCII: a Greek letter, a sign, a name's letter
  if (in(stretti)) return 0.36;
  if (in(medi)) return 0.47;
  if (in(larghi)) return 1.0;
  if (c >= 'A' && c <= 'Z') return 0.8;
  return 0.65;
}

}  // namespace

double ems_di(std::string_view testo) {
  double ems = 0;
  for (char c : testo) {
    const auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0) != 0x80) ems += em(b);  // once per character, not per byte
  }
  return ems;
}

double larghezza_stimata(std::string_view testo, bool grassetto) {
  if (testo.empty()) return 0;
  return ems_di(testo) * dimensione_carattere * (grassetto ? 1.15 : 1.0) + 2;
}

riquadro ingombro_di(const etichetta& e) {
  const double l = larghezza_stimata(e.testo, e.grassetto);
  double x = e.x - 1;
  if (e.allineamento == ancoraggio::centro) x = e.x - l / 2;
  if (e.allineamento == ancoraggio::fine) x = e.x - l + 1;
  return {x, e.y - ascesa, l, altezza_riga};
}

etichetta testo_a(std::string testo, double x, double y, ancoraggio a, bool grassetto) {
  etichetta e{std::move(testo), x, y, a, grassetto, {}};
  e.ingombro = ingombro_di(e);
  return e;
}

double destra_di(const riquadro& r) { return r.x + r.larghezza; }
