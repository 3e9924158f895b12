#include "model/spinta.h"

#include <charconv>

#include "numeri/generale.h"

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

void aggiungi_numero(std::string& testo, double valore) {
  char cifre[massimo_notazione_generale];
  testo.append(cifre, in_notazione_generale(valore, cifre));
}

void aggiungi_intero(std::string& testo, int valore) {
  char cifre[12];
  testo.append(cifre, std::to_chars(cifre, cifre + sizeof cifre, valore).ptr);
}

}  // namespace

contributo contributo_pressioni(double potenza, double sa1, double sa2) {
  return sa1 < 0 ? con_fessura(potenza, sa1, sa2) : senza_fessura(potenza, sa1, sa2);
}

contributo contributo_strato(const terreno& s) {
  return contributo_pressioni(s.potenza, s.sa1, s.sa2);
}

void spinta_muro(std::string& testo, const tabella_strati& strati, int numero_strati) {
  double spinta_totale = 0;
  for (int i = 1; i <= numero_strati; ++i) {
    const contributo c = contributo_strato(strati[i]);
    if (c.fessura) {
      testo += "Z0: ";
      aggiungi_numero(testo, c.z0);
      testo += '\n';
    }
    testo += "spinta ";
    aggiungi_intero(testo, i);
    aggiungi_numero(testo, c.spinta);
    testo += '\n';
    spinta_totale += c.spinta;
  }
  aggiungi_numero(testo, spinta_totale);
  testo += '\n';
}
