#ifndef SPINTA_TESTS_STRATI_PROVA_H_
#define SPINTA_TESTS_STRATI_PROVA_H_

#include <cstddef>
#include <vector>

#include "model/pressione.h"
#include "model/terreno.h"

// Layer tables for the tests, built from a few numbers.

// What keyboard entry asks of a layer.
struct strato_prova {
  float potenza, gamma, coesione, attrito;
  int sotto_falda;
};

// The table that keyboard entry of sovraccarico and strati leaves: the
// layers in slots 1 to strati.size(), computed by calcola.
inline tabella_strati calcolata(float sovraccarico, const std::vector<strato_prova>& strati) {
  tabella_strati t{};
  t[0].sv = sovraccarico;
  for (std::size_t i = 0; i < strati.size(); ++i) {
    terreno& s = t[i + 1];
    s.potenza = strati[i].potenza;
    s.gamma = strati[i].gamma;
    s.coesione = strati[i].coesione;
    s.attrito = strati[i].attrito;
    s.sotto_falda = strati[i].sotto_falda;
  }
  calcola(t, static_cast<int>(strati.size()));
  return t;
}

// A layer with only its thickness and stored pressures, as a hand-written
// file may hold.
inline terreno con_pressioni(float potenza, float sa1, float sa2) {
  terreno s;
  s.potenza = potenza;
  s.sa1 = sa1;
  s.sa2 = sa2;
  return s;
}

// A layer as a layer file holds it, results included.
inline terreno memorizzato(float potenza, float gamma, float coesione, float attrito, float ka,
                           float sv, float sa1, float sa2, int sotto_falda) {
  return {{}, potenza, gamma, coesione, attrito, ka, sv, sa1, sa2, sotto_falda};
}

// The layers alone of calcolata(sovraccarico, strati), layer 1 first.
inline std::vector<terreno> calcolati(float sovraccarico, const std::vector<strato_prova>& strati) {
  const tabella_strati t = calcolata(sovraccarico, strati);
  const auto primo = t.begin() + 1;
  return {primo, primo + static_cast<std::ptrdiff_t>(strati.size())};
}

// strati in slots 1 to strati.size(), as a load puts them.
inline tabella_strati caricata(const std::vector<terreno>& strati) {
  tabella_strati t{};
  for (std::size_t i = 0; i < strati.size(); ++i) t[i + 1] = strati[i];
  return t;
}

#endif  // SPINTA_TESTS_STRATI_PROVA_H_
