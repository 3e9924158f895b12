#include "model/spinta.h"

namespace {

// Trapezoid of pressures from sa1 at the top to sa2 at the bottom.
contributo senza_fessura(const terreno& s) {
  return {false, 0.0, (double{s.sa1} + double{s.sa2}) * double{s.potenza} / 2.0};
}

// A layer whose pressure goes linearly from sa1 < 0 at its top to sa2 at its
// bottom: only the part below the crack pushes on the wall.
contributo con_fessura(const terreno& s) {
  if (s.sa2 <= 0) return {true, s.potenza, 0.0};
  const double potenza = s.potenza, sa1 = s.sa1, sa2 = s.sa2;
  const double z0 = potenza * -sa1 / (sa2 - sa1);
  return {true, z0, sa2 * (potenza - z0) / 2.0};
}

}  // namespace

contributo contributo_strato(const terreno& s) {
  return s.sa1 < 0 ? con_fessura(s) : senza_fessura(s);
}

double spinta_totale(std::span<const terreno> strati) {
  double totale = 0;
  for (const terreno& s : strati) totale += contributo_strato(s).spinta;
  return totale;
}
