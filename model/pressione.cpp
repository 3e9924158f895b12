#include "model/pressione.h"

#include <cmath>

// Every formula runs in double from widened float operands and is rounded to
// float once, where it is stored.

namespace {

constexpr float gamma_acqua = 10.0f;
constexpr float quarto_di_pi = 0.785f;  // exactly Pi / 4 in float

void calcola_sv(tabella_strati& strati, int numero_strati) {
  for (int i = 1; i <= numero_strati; ++i) {
    terreno& s = strati[i];
    s.sv = static_cast<float>(double{s.potenza} * double{s.gamma} + double{strati[i - 1].sv});
  }
}

void calcola_pressioni(terreno& s, float sv_sopra) {
  const double ka = s.ka;
  if (s.sotto_falda == 0) {
    const double coesivo = 2.0 * double{s.coesione} * std::sqrt(ka);
    s.sa1 = static_cast<float>(double{sv_sopra} * ka - coesivo);
    s.sa2 = static_cast<float>(double{s.sv} * ka - coesivo);
  } else {
    const double acqua = double{gamma_acqua} * double{s.potenza};
    s.sa1 = static_cast<float>(double{sv_sopra} * ka);
    s.sa2 = static_cast<float>((double{s.sv} - acqua) * ka + acqua);
  }
}

}  // namespace

float gradrad(float x) { return static_cast<float>(double{x} * double{Pi} / 180.0); }

terreno Ka(terreno t) {
  const float r = gradrad(t.attrito);
  const double a = double{quarto_di_pi} - double{r} / 2.0;
  const float q = static_cast<float>(std::tan(a));
  t.ka = static_cast<float>(double{q} * double{q});
  return t;
}

void calcola(tabella_strati& strati, int numero_strati) {
  calcola_sv(strati, numero_strati);
  for (int i = 1; i <= numero_strati; ++i) strati[i] = Ka(strati[i]);
  for (int i = 1; i <= numero_strati; ++i) calcola_pressioni(strati[i], strati[i - 1].sv);
}
