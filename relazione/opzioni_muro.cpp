/*
 * Writes a wall and its foundation soil as comma-separated values and reads them back, with the
 * same templates serving both types. A table per type pairs each key with a member pointer; its
 * order is at once that of the written values, that expected on reading, and the index by which a
 * range error finds its key. Reading splits the text, checks the count, stores the values one by
 * one and only then checks the ranges, since some limits compare one key with another.
 */
#include "relazione/opzioni_muro.h"

#include <cstddef>
#include <optional>

#include "model/terreno.h"
#include "numeri/opzione.h"
#include "numeri/piu_breve.h"
#include "numeri/testo.h"

namespace {

// Where a value goes: a key that must be given, or one that may be absent.
template <typename T>
using campo = std::variant<float T::*, std::optional<float> T::*>;

// One key and the member it fills; the alternative that dove holds decides whether "-" is accepted
// for it.
template <typename T>
struct voce {
  std::string_view nome;
  campo<T> dove;
};

// In the order of chiave_muro and chiave_fondazione, which index them.
const voce<muro> voci_muro[] = {{"altezza", &muro::altezza},
                                {"spessore_testa", &muro::spessore_testa},
                                {"spessore_base", &muro::spessore_base},
                                {"punta", &muro::punta},
                                {"tallone", &muro::tallone},
                                {"spessore_fondazione", &muro::spessore_fondazione},
                                {"gamma_cls", &muro::gamma_cls},
                                {"interramento", &muro::interramento},
                                {"falda_valle", &muro::falda_valle}};
const voce<fondazione> voci_fondazione[] = {{"gamma", &fondazione::gamma},
                                            {"gamma_saturo", &fondazione::gamma_saturo},
                                            {"c", &fondazione::c},
                                            {"phi", &fondazione::phi},
                                            {"attrito_base", &fondazione::attrito_base},
                                            {"adesione", &fondazione::adesione}};

constexpr std::string_view assente = "-";

// A required member always yields a value here, so only an absent optional one ends up written as
// "-".
template <typename T>
std::optional<float> valore_di(const T& t, const campo<T>& dove) {
  if (const auto* d = std::get_if<float T::*>(&dove)) return t.*(*d);
  return t.*std::get<std::optional<float> T::*>(dove);
}

// The values carry no names, so an absent key still takes its place: a wall always gives nine
// values, a foundation six.
template <typename T, std::size_t N>
std::string valori(const T& t, const voce<T> (&voci)[N]) {
  std::string testo;
  for (const voce<T>& v : voci) {
    if (!testo.empty()) testo += ',';
    const auto x = valore_di(t, v.dove);
    testo += x ? piu_breve(*x) : std::string(assente);
  }
  return testo;
}

// Neighbouring commas are not merged: "1,,3" gives three parts, the middle one empty, so later
// values keep their positions. The parts are views into the caller's text.
std::vector<std::string_view> separati(std::string_view testo) {
  std::vector<std::string_view> parti;
  for (std::size_t virgola; (virgola = testo.find(',')) != std::string_view::npos;) {
    parti.push_back(testo.substr(0, virgola));
    testo.remove_prefix(virgola + 1);
  }
  parti.push_back(testo);
  return parti;
}

// There is no default case, so a compiler that warns about unhandled enumerators can point out a
// limit added without its wording. The return after the switch covers a value outside the
// enumeration.
std::string_view motivo(limite_muro l) {
  switch (l) {
    case limite_muro::non_finito:
      return "non finito";
    case limite_muro::non_positivo:
      return "non positivo";
    case limite_muro::negativo:
      return "negativo";
    case limite_muro::oltre_spessore_base:
      return "maggiore di spessore_base";
    case limite_muro::fuori_da_0_90:
      return "fuori da [0, 90)";
    case limite_muro::oltre_phi:
      return "maggiore di phi";
    case limite_muro::non_piu_pesante_acqua:
      return "non maggiore di 10, il peso di volume dell'acqua";
  }
  return "fuori intervallo";
}

// Takes one value into t; the reason when it is not one.
template <typename T>
std::optional<std::string> prendi(T& t, const voce<T>& v, std::string_view opzione,
                                  std::string_view testo) {
  const std::string di = std::string(opzione) + ", " + std::string(v.nome);
  const auto* obbligatorio = std::get_if<float T::*>(&v.dove);
  // A dash is accepted only for an optional key, whose member is then left untouched.
  if (testo == assente) {
    if (obbligatorio) return "valore mancante per " + di;
    return std::nullopt;
  }
  const auto x = float_di_opzione(testo);
  if (!x)
    return (scritto_come_numero(testo) ? "valore fuori intervallo per "
                                       : "valore non numerico per ") +
           di + ": " + mostrabile(testo);
  const float numero = *x + 0.0f;  // "-0" is 0
  if (obbligatorio)
    t.*(*obbligatorio) = numero;
  else
    t.*std::get<std::optional<float> T::*>(v.dove) = numero;
  return std::nullopt;
}

// T and N both come from the table, so the two options differ only in their table and range check.
// The first value that cannot be taken ends the reading, and its message names that key alone.
template <typename T, std::size_t N, typename Controllo>
std::variant<T, std::string> leggi(std::string_view opzione, const std::string& valore,
                                   const voce<T> (&voci)[N], Controllo fuori_intervallo) {
  const std::vector<std::string_view> parti = separati(valore);
  // The count must match before the loop, which indexes parti up to N - 1.
  if (parti.size() != N)
    return "valore non valido per " + std::string(opzione) + ": " + mostrabile(valore) + " (" +
           std::to_string(N) + " valori separati da virgole, " + std::string(assente) +
           " per uno assente)";
  T t;
  for (std::size_t i = 0; i < N; ++i)
    if (auto errore = prendi(t, voci[i], opzione, parti[i])) return *errore;
  if (const auto fuori = fuori_intervallo(t)) {
    // The enumerator is used as a position, so reordering a table without its enumeration would
    // blame the wrong key.
    const voce<T>& v = voci[static_cast<std::size_t>(fuori->chiave)];
    // value_or(0) only supplies a number to print should the named key be absent.
    return "valore fuori intervallo per " + std::string(opzione) + ", " + std::string(v.nome) +
           ": " + piu_breve(valore_di(t, v.dove).value_or(0)) + " (" +
           std::string(motivo(fuori->limite)) + ")";
  }
  return t;
}

}  // namespace

std::vector<std::string> argomenti_muro(const muro_del_lavoro& w) {
  return {std::string(opzione_muro), valori(w.geometria, voci_muro),
          std::string(opzione_fondazione), valori(w.terreno, voci_fondazione)};
}

std::variant<muro, std::string> muro_dell_opzione(const std::string& valore) {
  return leggi(opzione_muro, valore, voci_muro, fuori_intervallo_muro);
}

std::variant<fondazione, std::string> fondazione_dell_opzione(const std::string& valore) {
  return leggi(opzione_fondazione, valore, voci_fondazione, fuori_intervallo_fondazione);
}
