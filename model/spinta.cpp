#include "model/spinta.h"

namespace {

// Trapezoid of pressures from sa1 at the top to sa2 at the bottom.
double spinta_ordinaria(const terreno& s) {
  return (double{s.sa1} + double{s.sa2}) * double{s.potenza} / 2.0;
}

// Depth below the layer's top at which the linear pressure from sa1 < 0 to
// sa2 reaches zero; the whole thickness when sa2 is not positive.
double profondita_fessura(const terreno& s) {
  if (s.sa2 <= 0) return s.potenza;
  const double sa1 = s.sa1, sa2 = s.sa2;
  return double{s.potenza} * -sa1 / (sa2 - sa1);
}

// Triangle of positive pressure below the crack.
double spinta_sotto_fessura(const terreno& s, double z0) {
  if (s.sa2 <= 0) return 0.0;
  return double{s.sa2} * (double{s.potenza} - z0) / 2.0;
}

}  // namespace

void spinta_muro(std::ostream& out, const tabella_strati& strati, int numero_strati) {
  double spinta_totale = 0;
  for (int i = 1; i <= numero_strati; ++i) {
    const terreno& s = strati[i];
    double spinta_strato;
    if (s.sa1 < 0) {
      const double z0 = profondita_fessura(s);
      out << "Z0: " << z0 << "\n";
      spinta_strato = spinta_sotto_fessura(s, z0);
    } else {
      spinta_strato = spinta_ordinaria(s);
    }
    out << "spinta " << i << spinta_strato << "\n";
    spinta_totale += spinta_strato;
  }
  out << spinta_totale << "\n";
}
