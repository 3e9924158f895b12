#include "model/verifiche_muro.h"

#include <algorithm>
#include <cmath>

#include "model/ricalcolo.h"

namespace {

const fattori_azioni& a1 = approccio_2.azioni;

// The distance between the stem's sections.
constexpr double passo_fusto = 0.5;
// A section closer than this to the stem's base is the base's.
constexpr double sezione_minima = 1e-6;

double fattore_sovraccarico(const coppia_fattori& g2, const coppia_fattori& q,
                            natura_sovraccarico n, bool sfavorevole) {
  const coppia_fattori& k = n == natura_sovraccarico::permanente ? g2 : q;
  return sfavorevole ? k.sfavorevole : k.favorevole;
}

// The force of a pressure over [a, b] and where it acts.
struct carico_ripartito {
  double forza = 0;
  double x = 0;  // where it acts
};

double valore_in(const pressione_lineare& p, double x) {
  const double lunghezza = p.x_fine - p.x_inizio;
  if (lunghezza <= 0) return p.p_inizio;
  return p.p_inizio + (p.p_fine - p.p_inizio) * (x - p.x_inizio) / lunghezza;
}

carico_ripartito su_intervallo(const pressione_lineare& p, double a, double b) {
  const double inizio = std::max(a, p.x_inizio), fine = std::min(b, p.x_fine);
  if (fine <= inizio) return {0.0, a};
  const double pa = valore_in(p, inizio), pb = valore_in(p, fine), l = fine - inizio;
  if (pa + pb == 0) return {0.0, a};
  return {(pa + pb) * l / 2.0, inizio + l * (pa + 2.0 * pb) / (3.0 * (pa + pb))};
}

// The uplift's pressure under the base times its factor.
pressione_lineare pressione_sottospinta(const forze_muro& f, double fattore) {
  return {0.0, f.larghezza, fattore * f.u_valle, fattore * f.u_monte};
}

sezione sezione_punta(const muro& m, const pressione_lineare& contatto,
                      const pressione_lineare& acqua, double k_pesi) {
  const double punta = m.punta;
  const carico_ripartito c = su_intervallo(contatto, 0.0, punta);
  const carico_ripartito u = su_intervallo(acqua, 0.0, punta);
  const double peso_punta = k_pesi * double{m.gamma_cls} * double{m.spessore_fondazione} * punta;
  return {c.forza + u.forza - peso_punta,
          c.forza * (punta - c.x) + u.forza * (punta - u.x) - peso_punta * punta / 2.0};
}

sezione sezione_tallone(const forze_muro& f, const muro& m, const pressione_lineare& contatto,
                        const pressione_lineare& acqua, const fattori_verticali& k) {
  const double faccia = double{m.punta} + double{m.spessore_base}, tallone = m.tallone;
  const double soletta = double{m.gamma_cls} * double{m.spessore_fondazione} * tallone;
  const double giu =
      k.pesi * (soletta + f.terreno_sul_tallone.valore) + k.sovraccarico * f.sovraccarico.valore;
  const carico_ripartito c = su_intervallo(contatto, faccia, f.larghezza);
  const carico_ripartito u = su_intervallo(acqua, faccia, f.larghezza);
  return {giu - c.forza - u.forza,
          giu * tallone / 2.0 - c.forza * (c.x - faccia) - u.forza * (u.x - faccia)};
}

}  // namespace

std::vector<float> profondita_fusto(float altezza) {
  std::vector<float> z;
  for (int k = 1;; ++k) {
    const float zk = static_cast<float>(passo_fusto * k);
    if (double{altezza} - double{zk} < sezione_minima) break;
    z.push_back(zk);
  }
  z.push_back(altezza);
  return z;
}

double gamma_r(const combinazione_muro& c, verifica v) {
  for (const verifica_servita& s : c.verifiche)
    if (s.v == v) return s.gamma_r.value_or(1.0);
  return 1.0;
}

fattori_verticali fattori_favorevoli(const fattori_azioni& a, natura_sovraccarico n) {
  return {a.g1.favorevole, fattore_sovraccarico(a.g2, a.q, n, false), a.g1.sfavorevole};
}

fattori_verticali fattori_sfavorevoli(const fattori_azioni& a, natura_sovraccarico n) {
  return {a.g1.sfavorevole, fattore_sovraccarico(a.g2, a.q, n, true), a.g1.sfavorevole};
}

bool fuori_dalla_base(const risultante_base& r) { return !(r.larghezza_efficace > 0); }

risultante_base risultante(const forze_muro& f, const fattori_verticali& k, double momento_spinta) {
  risultante_base r;
  const peso& q = f.sovraccarico;
  r.n = k.pesi * somma_pesi(f) + k.sovraccarico * q.valore - k.sottospinta * f.sottospinta;
  r.momento = k.pesi * momento_pesi(f) + k.sovraccarico * q.valore * q.x -
              k.sottospinta * f.sottospinta * f.x_sottospinta - momento_spinta;
  if (!(r.n > 0)) return r;
  const double x = r.momento / r.n;
  if (!std::isfinite(x)) return r;
  r.x = x;
  r.e = f.larghezza / 2.0 - x;
  r.larghezza_efficace = std::max(0.0, f.larghezza - 2.0 * std::abs(r.e));
  r.nel_terzo_medio = std::abs(r.e) <= f.larghezza / 6.0;
  return r;
}

risultante_base risultante_caratteristica(const forze_muro& f) {
  return risultante(f, fattori_caratteristici, f.spinta.totale.momento);
}

risultato_verifica giudicata(double e_d, double r_d) {
  risultato_verifica v{e_d, r_d, std::nullopt, giudizio::soddisfatta};
  if (e_d > 0) v.rapporto = r_d / e_d;
  if (r_d < e_d) v.esito = giudizio::non_soddisfatta;
  return v;
}

bool governa_il_secondo(const risultato_verifica& primo, const risultato_verifica& secondo) {
  const auto non_fatta = [](const risultato_verifica& v) {
    return v.esito == giudizio::fuori_dalla_base || v.esito == giudizio::troppo_inclinata;
  };
  if (non_fatta(primo)) return false;
  if (non_fatta(secondo)) return true;
  if (!secondo.rapporto) return false;
  return !primo.rapporto || *secondo.rapporto < *primo.rapporto;
}

double resistenza_allo_scorrimento(const risultante_base& r, const fondazione& suolo, double pi) {
  const double b = r.larghezza_efficace;
  if (!(suolo.phi > 0)) return b * double{suolo.c};
  const double tan_delta = std::tan(double{attrito_base_di(suolo)} * pi / 180.0);
  return r.n * tan_delta + double{suolo.adesione} * b;
}

verifica_scorrimento scorrimento(const forze_muro& f, const fondazione& suolo,
                                 natura_sovraccarico n, const spinta_per_via& s, double pi) {
  const bool drenato = suolo.phi > 0;
  fattori_verticali k = fattori_favorevoli(a1, n);
  if (!drenato) k.sottospinta = 0;
  verifica_scorrimento v;
  v.risultante = risultante(f, k, s.momento);
  const double gamma = gamma_r(approccio_2, verifica::scorrimento);
  if (fuori_dalla_base(v.risultante)) {
    v.verifica = {s.spinta, 0.0, std::nullopt, giudizio::fuori_dalla_base};
    return v;
  }
  v.verifica = giudicata(s.spinta, resistenza_allo_scorrimento(v.risultante, suolo, pi) / gamma);
  return v;
}

risultato_verifica ribaltamento(const forze_muro& f, natura_sovraccarico n,
                                const spinta_per_via& s) {
  const fattori_verticali k = fattori_favorevoli(a1, n);
  const peso& q = f.sovraccarico;
  const double e_d = s.momento + k.sottospinta * f.sottospinta * f.x_sottospinta;
  const double stabilizzante = k.pesi * momento_pesi(f) + k.sovraccarico * q.valore * q.x;
  return giudicata(e_d, stabilizzante / gamma_r(approccio_2, verifica::ribaltamento));
}

per_via<verifica_scorrimento> scorrimento_per_via(const forze_muro& f, const fondazione& suolo,
                                                  natura_sovraccarico n,
                                                  const spinta_di_progetto& d, double pi) {
  per_via<verifica_scorrimento> v{scorrimento(f, suolo, n, d.effetti, pi),
                                  scorrimento(f, suolo, n, d.azioni, pi)};
  if (governa_il_secondo(v.effetti.verifica, v.azioni.verifica)) v.governa = via::azioni;
  return v;
}

per_via<risultato_verifica> ribaltamento_per_via(const forze_muro& f, natura_sovraccarico n,
                                                 const spinta_di_progetto& d) {
  per_via<risultato_verifica> v{ribaltamento(f, n, d.effetti), ribaltamento(f, n, d.azioni)};
  if (governa_il_secondo(v.effetti, v.azioni)) v.governa = via::azioni;
  return v;
}

via via_spinta_maggiore(const spinta_di_progetto& d) {
  return d.azioni.spinta > d.effetti.spinta ? via::azioni : via::effetti;
}

double sigma_max(const pressione_lineare& p) { return std::max(p.p_inizio, p.p_fine); }

double sigma_min(const pressione_lineare& p) { return std::min(p.p_inizio, p.p_fine); }

std::optional<pressione_lineare> pressione_di_contatto(double n, double e, double b) {
  const double a = b / 2.0 - std::abs(e);  // from the resultant to the nearer edge
  if (!(n > 0) || !(a > 0)) return std::nullopt;
  if (std::abs(e) <= b / 6.0)
    return pressione_lineare{0.0, b, n / b * (1.0 + 6.0 * e / b), n / b * (1.0 - 6.0 * e / b)};
  const double larghezza = 3.0 * a, picco = 2.0 * n / larghezza;
  if (e > 0) return pressione_lineare{0.0, larghezza, picco, 0.0};
  return pressione_lineare{b - larghezza, b, 0.0, picco};
}

std::optional<sezioni_fondazione> sezioni_di_fondazione(const forze_muro& f, const muro& m,
                                                        natura_sovraccarico n,
                                                        const spinta_di_progetto& d) {
  sezioni_fondazione s;
  s.spinta = via_spinta_maggiore(d);
  const spinta_per_via& spinta = s.spinta == via::azioni ? d.azioni : d.effetti;
  const fattori_verticali k = fattori_sfavorevoli(a1, n);
  s.risultante = risultante(f, k, spinta.momento);
  if (!s.risultante.x) return std::nullopt;
  const auto contatto = pressione_di_contatto(s.risultante.n, s.risultante.e, f.larghezza);
  if (!contatto) return std::nullopt;
  s.contatto = *contatto;
  const pressione_lineare acqua = pressione_sottospinta(f, k.sottospinta);
  s.punta = sezione_punta(m, s.contatto, acqua, k.pesi);
  s.tallone = sezione_tallone(f, m, s.contatto, acqua, k);
  return s;
}

std::variant<std::vector<sezione_fusto>, strati_insufficienti> sezioni_fusto(const muro& m,
                                                                             const stratigrafia& s,
                                                                             pi_greco pi) {
  return sezioni_fusto(m, s, opzioni_di_calcolo{pi, false});
}

std::variant<std::vector<sezione_fusto>, strati_insufficienti> sezioni_fusto(
    const muro& m, const stratigrafia& s, const opzioni_di_calcolo& o) {
  std::vector<sezione_fusto> sezioni;
  for (const float z : profondita_fusto(m.altezza)) {
    auto sopra = strati_fino_a(s.strati, z);
    if (auto* corti = std::get_if<strati_insufficienti>(&sopra)) return *corti;
    const spinta_di_progetto d = calcola_valori_di_progetto(
        ricalcolata(std::get<std::vector<terreno>>(sopra), s.sovraccarico, o.pi), o);
    sezioni.push_back({z, std::max(d.effetti.spinta, d.azioni.spinta),
                       std::max(d.effetti.momento, d.azioni.momento)});
  }
  return sezioni;
}
