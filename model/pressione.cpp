#include "model/pressione.h"

#include <cmath>
#include <numbers>
#include <optional>

// Every formula runs in double from widened float operands and is rounded to
// float once, where it is stored.

namespace {

void calcola_sv(std::span<terreno> strati, float sovraccarico) {
  float sopra = sovraccarico;
  for (terreno& s : strati) {
    s.sv = static_cast<float>(double{s.potenza} * double{s.gamma} + double{sopra});
    sopra = s.sv;
  }
}

void pressioni_asciutte(terreno& s, float sv_sopra) {
  const double ka = s.ka;
  const double coesivo = 2.0 * double{s.coesione} * std::sqrt(ka);
  s.sa1 = static_cast<float>(double{sv_sopra} * ka - coesivo);
  s.sa2 = static_cast<float>(double{s.sv} * ka - coesivo);
}

// A layer under the water table; no cohesion. The pore pressure acts in full,
// ka only on the effective stress. acqua_sopra is the pore pressure at the
// layer's top when the layer above is under the water table too; without it
// the water table lies at the layer's top. Returns the pore pressure at the
// layer's bottom.
double pressioni_in_falda(terreno& s, float sv_sopra, std::optional<double> acqua_sopra) {
  const double ka = s.ka;
  const double acqua_propria = double{gamma_acqua} * double{s.potenza};
  if (!acqua_sopra) {
    s.sa1 = static_cast<float>(double{sv_sopra} * ka);
    s.sa2 = static_cast<float>((double{s.sv} - acqua_propria) * ka + acqua_propria);
    return acqua_propria;
  }
  const double u_sopra = *acqua_sopra;
  const double u_sotto = u_sopra + acqua_propria;
  s.sa1 = static_cast<float>((double{sv_sopra} - u_sopra) * ka + u_sopra);
  s.sa2 = static_cast<float>((double{s.sv} - u_sotto) * ka + u_sotto);
  return u_sotto;
}

void calcola_pressioni(std::span<terreno> strati, float sovraccarico) {
  // Pore pressure at the bottom of the layer above while it is under the
  // water table; kept in double down a run of submerged layers.
  std::optional<double> acqua;
  float sv_sopra = sovraccarico;
  for (terreno& s : strati) {
    if (s.sotto_falda == 0) {
      pressioni_asciutte(s, sv_sopra);
      acqua.reset();
    } else {
      acqua = pressioni_in_falda(s, sv_sopra, acqua);
    }
    sv_sopra = s.sv;
  }
}

}  // namespace

float gradrad(float x) { return gradrad(x, pi_greco::tre_e_quattordici); }

float gradrad(float x, pi_greco pi) {
  return static_cast<float>(double{x} * valore_di(pi) / 180.0);
}

terreno Ka(terreno t) { return Ka(t, pi_greco::tre_e_quattordici); }

// 45 degrees is pi / 4, exact in double: with 3.14 it is 0.785f, the
// constant the program has always used.
terreno Ka(terreno t, pi_greco pi) {
  const float r = gradrad(t.attrito, pi);
  const double a = valore_di(pi) / 4.0 - double{r} / 2.0;
  const float q = static_cast<float>(std::tan(a));
  t.ka = static_cast<float>(double{q} * double{q});
  return t;
}

void calcola_strati(std::span<terreno> strati, float sovraccarico) {
  calcola_strati(strati, sovraccarico, pi_greco::tre_e_quattordici);
}

void calcola_strati(std::span<terreno> strati, float sovraccarico, pi_greco pi) {
  calcola_sv(strati, sovraccarico);
  for (terreno& s : strati) s = Ka(s, pi);
  calcola_pressioni(strati, sovraccarico);
}

void calcola(tabella_strati& strati, int numero_strati) {
  calcola_strati(strati_della_tabella(strati, numero_strati), strati[0].sv);
}
