#include "numeri/piu_breve.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "numeri/decimali.h"
#include "numeri/generale.h"

namespace {

// Room for the longest shortest form of a double, as "-2.2250738585072014e-308".
constexpr std::size_t massimo_breve = 32;

template <typename T>
std::string con_to_chars(T valore) {
  char testo[massimo_breve];
  return zero_senza_segno(
      std::string(testo, std::to_chars(testo, testo + sizeof testo, valore).ptr));
}

bool un_float(double valore) {
  return std::fabs(valore) <= double{std::numeric_limits<float>::max()} &&
         static_cast<double>(static_cast<float>(valore)) == valore;
}

}  // namespace

std::string piu_breve(double valore) {
  if (!std::isfinite(valore)) return std::string(nome_non_finito(valore));
  return con_to_chars(valore);
}

std::string piu_breve(float valore) { return con_to_chars(valore); }

std::string testo_della_figura(double valore) {
  if (!std::isfinite(valore)) return piu_breve(valore);
  if (un_float(valore)) return piu_breve(static_cast<float>(valore));
  return in_cifre(valore, 7);
}

double valore_della_figura(double valore) {
  if (!std::isfinite(valore)) return valore;
  const std::string testo = testo_della_figura(valore);
  double letto = 0;
  std::from_chars(testo.data(), testo.data() + testo.size(), letto);
  return letto;
}
