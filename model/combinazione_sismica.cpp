#include "model/combinazione_sismica.h"

#include <utility>

#include "model/ricalcolo.h"

namespace {

void aggiungi_casi(sisma_di_combinazione& c, caso_sismico_di di, const coefficienti_sismici& k,
                   const opzioni_di_calcolo& o) {
  for (const verso s : {verso::piu, verso::meno})
    c.casi.push_back({di, s, k, calcola_sisma(c.strati, k.kh, k.kv, s, o)});
}

}  // namespace

coefficienti_dei_casi calcola_coefficienti_sismici(const dati_sismici& d) {
  coefficienti_dei_casi c;
  if (const auto* p = std::get_if<coefficienti_del_progettista>(&d.origine)) {
    c.muro = {p->muro.kh, p->muro.kv};
    if (p->ribaltamento)
      c.ribaltamento = coefficienti_sismici{p->ribaltamento->kh, p->ribaltamento->kv};
    return c;
  }
  const azione_del_sito a = calcola_azione_del_sito(std::get<sito>(d.origine));
  c.muro = {a.muro.kh, a.muro.kv};
  if (a.ribaltamento) c.ribaltamento = coefficienti_sismici{a.ribaltamento->kh, a.ribaltamento->kv};
  c.azione = a;
  return c;
}

esito_sismico calcola_combinazione_sismica(const stratigrafia& caratteristici,
                                           const coefficienti_sismici& muro,
                                           const std::optional<coefficienti_sismici>& ribaltamento,
                                           double psi2) {
  return calcola_combinazione_sismica(caratteristici, muro, ribaltamento, psi2, {});
}

esito_sismico calcola_combinazione_sismica(const stratigrafia& caratteristici,
                                           const coefficienti_sismici& muro,
                                           const std::optional<coefficienti_sismici>& ribaltamento,
                                           double psi2, const opzioni_di_calcolo& o) {
  sisma_di_combinazione c;
  const auto ridotto = static_cast<float>(psi2 * double{caratteristici.sovraccarico});
  // under the whole surcharge the layers are the characteristic ones, whose
  // figures are not computed a second time: they carry the results of o.pi
  // already, and the cracks' water is worked out from them case by case
  c.strati = ridotto == caratteristici.sovraccarico
                 ? caratteristici
                 : ricalcolata(caratteristici.strati, ridotto, o.pi);
  aggiungi_casi(c, caso_sismico_di::muro, muro, o);
  // calcola_sisma refuses a layer with phi 0 before any angle, in every case
  if (const auto* r = std::get_if<sisma_rifiutato>(&c.casi.front().esito);
      r != nullptr && r->causa == causa_rifiuto::attrito_nullo)
    return *r;
  if (ribaltamento) aggiungi_casi(c, caso_sismico_di::ribaltamento, *ribaltamento, o);
  return c;
}

figure_sismiche calcola_sisma_dei_dati(const stratigrafia& caratteristici, const dati_sismici& d) {
  return calcola_sisma_dei_dati(caratteristici, d, {});
}

figure_sismiche calcola_sisma_dei_dati(const stratigrafia& caratteristici, const dati_sismici& d,
                                       const opzioni_di_calcolo& o) {
  coefficienti_dei_casi k = calcola_coefficienti_sismici(d);
  esito_sismico esito =
      calcola_combinazione_sismica(caratteristici, k.muro, k.ribaltamento, d.psi2, o);
  return {std::move(k), std::move(esito)};
}
