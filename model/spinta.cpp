#include "model/spinta.h"

namespace {

// Trapezoid of pressures from sa1 at the top to sa2 at the bottom.
contributo senza_fessura(double potenza, double sa1, double sa2) {
  return {false, 0.0, (sa1 + sa2) * potenza / 2.0};
}

// A layer whose pressure goes linearly from sa1 < 0 at its top to sa2 at its
// bottom: only the part below the crack pushes on the wall.
contributo con_fessura(double potenza, double sa1, double sa2) {
  if (sa2 <= 0) return {true, potenza, 0.0};
  const double z0 = potenza * -sa1 / (sa2 - sa1);
  return {true, z0, sa2 * (potenza - z0) / 2.0};
}

}  // namespace

contributo contributo_pressioni(double potenza, double sa1, double sa2) {
  return sa1 < 0 ? con_fessura(potenza, sa1, sa2) : senza_fessura(potenza, sa1, sa2);
}

contributo contributo_strato(const terreno& s) {
  return contributo_pressioni(s.potenza, s.sa1, s.sa2);
}

double spinta_totale(std::span<const terreno> strati) {
  double totale = 0;
  for (const terreno& s : strati) totale += contributo_strato(s).spinta;
  return totale;
}
