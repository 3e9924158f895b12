#ifndef SPINTA_TESTS_STRATI_PROVA_H_
#define SPINTA_TESTS_STRATI_PROVA_H_

#include <vector>

#include "model/pressione.h"
#include "model/terreno.h"

// A layer as a layer file holds it, results included.
inline terreno memorizzato(float potenza, float gamma, float coesione, float attrito, float ka,
                           float sv, float sa1, float sa2, int sotto_falda) {
  return {{}, potenza, gamma, coesione, attrito, ka, sv, sa1, sa2, sotto_falda};
}

struct dati_strato {
  float potenza, gamma, coesione, attrito;
  int sotto_falda;
};

// Layers as keyboard entry leaves them, after the computation.
inline std::vector<terreno> calcolati(float sovraccarico, const std::vector<dati_strato>& strati) {
  tabella_strati t{};
  t[0].sv = sovraccarico;
  for (std::size_t i = 0; i < strati.size(); ++i) {
    const dati_strato& d = strati[i];
    t[i + 1] = memorizzato(d.potenza, d.gamma, d.coesione, d.attrito, 0, 0, 0, 0, d.sotto_falda);
  }
  calcola(t, static_cast<int>(strati.size()));
  const auto primo = t.begin() + 1;
  return {primo, primo + static_cast<std::ptrdiff_t>(strati.size())};
}

#endif  // SPINTA_TESTS_STRATI_PROVA_H_
