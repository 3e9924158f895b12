#include "model/spinta.h"

namespace {

// Trapezoid of pressures from sa1 at the top to sa2 at the bottom.
double spinta_ordinaria(const terreno& s) {
  return (double{s.sa1} + double{s.sa2}) * double{s.potenza} / 2.0;
}

struct fessura {
  double z0;      // depth below the layer's top where the pressure reaches zero
  double spinta;  // the positive pressure below it
};

// A layer whose pressure goes linearly from sa1 < 0 at its top to sa2 at its
// bottom: only the part below the crack pushes on the wall. When sa2 is not
// positive the whole layer is in tension.
fessura spinta_con_fessura(const terreno& s) {
  if (s.sa2 <= 0) return {s.potenza, 0.0};
  const double potenza = s.potenza, sa1 = s.sa1, sa2 = s.sa2;
  const double z0 = potenza * -sa1 / (sa2 - sa1);
  return {z0, sa2 * (potenza - z0) / 2.0};
}

}  // namespace

void spinta_muro(std::ostream& out, const tabella_strati& strati, int numero_strati) {
  double spinta_totale = 0;
  for (int i = 1; i <= numero_strati; ++i) {
    const terreno& s = strati[i];
    double spinta_strato;
    if (s.sa1 < 0) {
      const fessura f = spinta_con_fessura(s);
      out << "Z0: " << f.z0 << "\n";
      spinta_strato = f.spinta;
    } else {
      spinta_strato = spinta_ordinaria(s);
    }
    out << "spinta " << i << spinta_strato << "\n";
    spinta_totale += spinta_strato;
  }
  out << spinta_totale << "\n";
}
