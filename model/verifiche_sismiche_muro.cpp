#include "model/verifiche_sismiche_muro.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "model/ricalcolo.h"

namespace {

double segno_di(verso s) { return static_cast<int>(s); }

bool allo_sld(const dati_sismici& d) {
  const auto* s = std::get_if<sito>(&d.origine);
  return s != nullptr && s->stato == stato_limite::sld;
}

non_verificabile per_il_rifiuto(const sisma_rifiutato& r) {
  return {r.causa == causa_rifiuto::attrito_nullo ? motivo_non_verificabile::strato_non_drenato
                                                  : motivo_non_verificabile::nessun_equilibrio,
          r};
}

// The wall's weights and the surcharge over the heel: a variable one with
// psi2 and without weight, a permanent one in full as a weight.
std::vector<inerzia_carico> carichi_del_muro(const forze_muro& f, natura_sovraccarico n,
                                             double psi2) {
  const carico_sismico voci[] = {carico_sismico::fusto_rettangolo, carico_sismico::fusto_triangolo,
                                 carico_sismico::fondazione, carico_sismico::terreno_sul_tallone};
  std::vector<inerzia_carico> c;
  const std::vector<peso> p = pesi(f);
  for (std::size_t i = 0; i < p.size(); ++i)
    c.push_back({voci[i], p[i].valore, p[i].x, p[i].y, true, 0.0, 0.0});
  const bool permanente = n == natura_sovraccarico::permanente;
  const peso& q = f.sovraccarico;
  c.push_back({carico_sismico::sovraccarico, (permanente ? 1.0 : psi2) * q.valore, q.x, q.y,
               permanente, 0.0, 0.0});
  return c;
}

azioni_sismiche azioni(std::vector<inerzia_carico> carichi, const caso_sismico& caso,
                       const sisma_muro& spinta) {
  azioni_sismiche a;
  a.k = caso.k;
  a.s = caso.s;
  a.spinta = spinta.spinta;
  a.momento_spinta = spinta.momento;
  const double s = segno_di(caso.s);
  for (inerzia_carico& c : carichi) {
    c.orizzontale = caso.k.kh * c.peso;
    c.verticale = c.pesa ? s * caso.k.kv * c.peso : 0.0;
    a.inerzie += c.orizzontale;
    a.momento_inerzie += c.orizzontale * c.y;
    if (!c.pesa) continue;
    a.pesi += c.peso + c.verticale;
    a.momento_pesi += (c.peso + c.verticale) * c.x;
  }
  a.orizzontale = a.spinta + a.inerzie;
  a.carichi = std::move(carichi);
  return a;
}

// The resultant on the base of a direction's loads, by the static rule: the
// weights with 1 + s kv, a permanent surcharge so too, a variable one not at
// all; the uplift with 1, left out on an undrained soil (a total-stress
// analysis).
risultante_base risultante_sismica(const forze_muro& f, const fondazione& suolo,
                                   natura_sovraccarico n, const azioni_sismiche& a) {
  const double verticale = 1.0 + segno_di(a.s) * a.k.kv;
  const fattori_verticali k{verticale, n == natura_sovraccarico::permanente ? verticale : 0.0,
                            suolo.phi > 0 ? 1.0 : 0.0};
  return risultante(f, k, a.momento_spinta + a.momento_inerzie);
}

scorrimento_sismico scorrimento(const forze_muro& f, const fondazione& suolo, natura_sovraccarico n,
                                const azioni_sismiche& a, double pi) {
  scorrimento_sismico v;
  v.risultante = risultante_sismica(f, suolo, n, a);
  if (fuori_dalla_base(v.risultante)) {
    v.verifica = {a.orizzontale, 0.0, std::nullopt, giudizio::fuori_dalla_base};
    return v;
  }
  v.verifica = giudicata(a.orizzontale, resistenza_allo_scorrimento(v.risultante, suolo, pi) /
                                            gamma_r_sismico(verifica::scorrimento));
  return v;
}

verificabile<carico_limite_sismico> carico_limite_di(const forze_muro& f, const muro& m,
                                                     const fondazione& suolo, natura_sovraccarico n,
                                                     const azioni_sismiche& a, double pi) {
  const non_verificabile senza_gamma_saturo{motivo_non_verificabile::gamma_saturo_mancante, {}};
  const bool drenato = suolo.phi > 0;
  const std::optional<double> q = sovraccarico_a_valle(m, suolo, drenato);
  if (!q) return senza_gamma_saturo;
  carico_limite_sismico c;
  c.risultante = risultante_sismica(f, suolo, n, a);
  const double n_d = c.risultante.n;
  c.dati = {double{suolo.c}, double{suolo.phi}, *q, 0.0, c.risultante.larghezza_efficace, n_d,
            a.orizzontale};
  if (fuori_dalla_base(c.risultante)) {
    c.verifica = {n_d, 0.0, std::nullopt, giudizio::fuori_dalla_base};
    return c;
  }
  if (drenato) {
    const std::optional<double> g = gamma_sotto_base(f, m, suolo, c.dati.larghezza);
    if (!g) return senza_gamma_saturo;
    c.dati.gamma = *g;
  }
  c.resistenza = carico_limite(c.dati, pi);
  if (!c.resistenza) {
    c.verifica = {n_d, 0.0, std::nullopt, giudizio::troppo_inclinata};
    return c;
  }
  c.verifica = giudicata(
      n_d, c.resistenza->q_lim * c.dati.larghezza / gamma_r_sismico(verifica::carico_limite));
  return c;
}

ribaltamento_sismico ribaltamento(const forze_muro& f, azioni_sismiche a) {
  ribaltamento_sismico r;
  const double e_d = a.momento_spinta + a.momento_inerzie + f.sottospinta * f.x_sottospinta;
  r.verifica = giudicata(e_d, a.momento_pesi / gamma_r_sismico(verifica::ribaltamento));
  r.azioni = std::move(a);
  return r;
}

// The case of the combination with the coefficients di and direction s.
const caso_sismico* caso_di(const sisma_di_combinazione& c, caso_sismico_di di, verso s) {
  for (const caso_sismico& k : c.casi)
    if (k.di == di && k.s == s) return &k;
  return nullptr;
}

verificabile<azioni_sismiche> azioni_del_caso(const caso_sismico& c,
                                              const std::vector<inerzia_carico>& carichi) {
  if (const auto* r = std::get_if<sisma_rifiutato>(&c.esito)) return per_il_rifiuto(*r);
  return azioni(carichi, c, std::get<sisma_muro>(c.esito));
}

verso_sismico verso_verificato(const forze_muro& f, const muro& m, const fondazione& suolo,
                               natura_sovraccarico n, const sisma_di_combinazione& c,
                               const std::vector<inerzia_carico>& carichi, verso s, double pi) {
  verso_sismico v{s, azioni_del_caso(*caso_di(c, caso_sismico_di::muro, s), carichi),
                  non_verificabile{}, non_verificabile{}, non_verificabile{}};
  if (const auto* a = std::get_if<azioni_sismiche>(&v.azioni)) {
    v.scorrimento = scorrimento(f, suolo, n, *a, pi);
    v.carico_limite = carico_limite_di(f, m, suolo, n, *a, pi);
  } else {
    v.scorrimento = std::get<non_verificabile>(v.azioni);
    v.carico_limite = std::get<non_verificabile>(v.azioni);
  }
  const caso_sismico* rib = caso_di(c, caso_sismico_di::ribaltamento, s);
  if (rib == nullptr) {
    v.ribaltamento = non_verificabile{motivo_non_verificabile::kh_ribaltamento_mancante, {}};
    return v;
  }
  verificabile<azioni_sismiche> a = azioni_del_caso(*rib, carichi);
  if (auto* fatte = std::get_if<azioni_sismiche>(&a))
    v.ribaltamento = ribaltamento(f, std::move(*fatte));
  else
    v.ribaltamento = std::get<non_verificabile>(a);
  return v;
}

// The stem above z: its rectangle, gamma_cls t z, z / 2 above the section,
// and its triangle, gamma_cls (sb - t) (z / altezza) z / 2, z / 3 above it.
struct fusto_sopra {
  double peso = 0;
  double momento = 0;  // of the weights about the section's height
};

fusto_sopra fusto_sopra_di(const muro& m, double z) {
  const double g = m.gamma_cls, t = m.spessore_testa;
  const double rastremazione = (double{m.spessore_base} - t) * z / double{m.altezza};
  const double rettangolo = g * t * z, triangolo = g * rastremazione * z / 2.0;
  return {rettangolo + triangolo, rettangolo * z / 2.0 + triangolo * z / 3.0};
}

verificabile<sezione> sezione_sismica(const stratigrafia& sopra, const fusto_sopra& fusto,
                                      const coefficienti_sismici& k, verso s,
                                      const opzioni_di_calcolo& o) {
  const auto e = calcola_sisma(sopra, k.kh, k.kv, s, o);
  if (const auto* r = std::get_if<sisma_rifiutato>(&e)) return per_il_rifiuto(*r);
  const sisma_muro& spinta = std::get<sisma_muro>(e);
  return sezione{spinta.spinta + k.kh * fusto.peso, spinta.momento + k.kh * fusto.momento};
}

// The direction of the larger of two values, the first on a tie; empty
// where neither is given.
std::optional<verso> maggiore(const verificabile<sezione>& piu, const verificabile<sezione>& meno,
                              double sezione::*valore) {
  const auto* a = std::get_if<sezione>(&piu);
  const auto* b = std::get_if<sezione>(&meno);
  if (a == nullptr && b == nullptr) return std::nullopt;
  if (a == nullptr) return verso::meno;
  if (b == nullptr) return verso::piu;
  return (*b).*valore > (*a).*valore ? verso::meno : verso::piu;
}

std::vector<sezione_fusto_sismica> fusto_sismico(const forze_muro& f, const muro& m,
                                                 const coefficienti_sismici& k, float sovraccarico,
                                                 const opzioni_di_calcolo& o) {
  std::vector<sezione_fusto_sismica> sezioni;
  for (const float z : profondita_fusto(m.altezza)) {
    // The layers down to H reach every depth of the stem.
    const stratigrafia sopra =
        ricalcolata(std::get<std::vector<terreno>>(strati_fino_a(f.strati_dorso.strati, z)),
                    sovraccarico, o.pi);
    const fusto_sopra fusto = fusto_sopra_di(m, z);
    sezione_fusto_sismica s{z,
                            {sezione_sismica(sopra, fusto, k, verso::piu, o),
                             sezione_sismica(sopra, fusto, k, verso::meno, o)},
                            std::nullopt,
                            std::nullopt};
    s.taglio_maggiore = maggiore(s.versi[0], s.versi[1], &sezione::taglio);
    s.momento_maggiore = maggiore(s.versi[0], s.versi[1], &sezione::momento);
    sezioni.push_back(std::move(s));
  }
  return sezioni;
}

// Every check of both directions fails for an undrained retained layer,
// which has no K_AE in any case.
verifiche_sismiche_muro tutte_non_verificabili(verifiche_sismiche_muro v,
                                               const sisma_rifiutato& r) {
  const non_verificabile n = per_il_rifiuto(r);
  for (const verso s : {verso::piu, verso::meno})
    v.versi[s == verso::piu ? 0 : 1] = {s, n, n, n, n};
  return v;
}

}  // namespace

double gamma_r_sismico(verifica v) {
  for (const verifica_servita& s : resistenze_slv)
    if (s.v == v) return s.gamma_r.value_or(1.0);
  return 1.0;
}

esito_verifiche_sismiche calcola_verifiche_sismiche_muro(const forze_muro& f, const muro& m,
                                                         const fondazione& suolo,
                                                         natura_sovraccarico n,
                                                         const dati_sismici& d, double pi,
                                                         const opzioni_di_calcolo& o) {
  if (allo_sld(d)) return verifiche_sismiche_non_fatte{};
  const coefficienti_dei_casi k = calcola_coefficienti_sismici(d);
  verifiche_sismiche_muro v;
  v.muro = k.muro;
  v.ribaltamento = k.ribaltamento;
  v.natura = n;
  // psi2 is a variable action's combination factor: a permanent surcharge
  // enters in full.
  v.psi2 = n == natura_sovraccarico::permanente ? 1.0 : double{d.psi2};
  const esito_sismico e =
      calcola_combinazione_sismica(f.strati_dorso, k.muro, k.ribaltamento, v.psi2, o);
  v.sovraccarico = static_cast<float>(v.psi2 * double{f.strati_dorso.sovraccarico});
  if (const auto* r = std::get_if<sisma_rifiutato>(&e)) {
    v.fusto = fusto_sismico(f, m, k.muro, v.sovraccarico, o);
    return tutte_non_verificabili(std::move(v), *r);
  }
  const auto& c = std::get<sisma_di_combinazione>(e);
  const std::vector<inerzia_carico> carichi = carichi_del_muro(f, n, v.psi2);
  v.versi = {verso_verificato(f, m, suolo, n, c, carichi, verso::piu, pi),
             verso_verificato(f, m, suolo, n, c, carichi, verso::meno, pi)};
  v.fusto = fusto_sismico(f, m, k.muro, v.sovraccarico, o);
  return v;
}

const risultato_verifica* risultato_di(const verso_sismico& s, verifica v) {
  switch (v) {
    case verifica::scorrimento:
      if (const auto* r = std::get_if<scorrimento_sismico>(&s.scorrimento)) return &r->verifica;
      return nullptr;
    case verifica::carico_limite:
      if (const auto* r = std::get_if<carico_limite_sismico>(&s.carico_limite)) return &r->verifica;
      return nullptr;
    case verifica::ribaltamento:
      if (const auto* r = std::get_if<ribaltamento_sismico>(&s.ribaltamento)) return &r->verifica;
      return nullptr;
    default:
      return nullptr;
  }
}

std::optional<verso> verso_che_governa(const verifiche_sismiche_muro& c, verifica v) {
  const risultato_verifica* a = risultato_di(c.versi[0], v);
  const risultato_verifica* b = risultato_di(c.versi[1], v);
  if (a == nullptr && b == nullptr) return std::nullopt;
  if (a == nullptr) return verso::meno;
  if (b == nullptr) return verso::piu;
  return governa_il_secondo(*a, *b) ? verso::meno : verso::piu;
}

const azioni_sismiche* azioni_del_muro(const verifiche_sismiche_muro& v) {
  for (const verso_sismico& s : v.versi)
    if (const auto* a = std::get_if<azioni_sismiche>(&s.azioni)) return a;
  return nullptr;
}

const azioni_sismiche* azioni_del_ribaltamento(const verifiche_sismiche_muro& v) {
  for (const verso_sismico& s : v.versi)
    if (const auto* r = std::get_if<ribaltamento_sismico>(&s.ribaltamento)) return &r->azioni;
  return nullptr;
}
