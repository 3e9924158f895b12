// Lays out the wall's cross-section: its scale, the dimensions, the arrows
// of the forces and every label.

#include <algorithm>
#include <cmath>

#include "numeri/testo.h"
#include "relazione/etichette.h"
#include "relazione/sezione_muro_svg.h"

namespace {

constexpr double margine = 16;
// The wall with the ground either side fills at most this much, across and
// down, at one scale.
constexpr double larghezza_disegno = 520;
constexpr double altezza_disegno = 560;
constexpr double y_titolo = 24, y_dati = 42, y_unita = 60;
constexpr double y_terreno_monte = 156;  // the ground behind, below the surcharge and its labels
// The room the ground either side of the wall takes at least, in pixels:
// in front the two dimension lines of the ground and water in front, behind
// the thrust's arrow.
constexpr double valle_minima = 130, monte_minimo = 100;
// Where the dimension lines of the ground and of the water in front stand,
// right of the ground's left end, each with its value left of it.
constexpr double colonna_interramento = 56, colonna_falda = 116;
constexpr double lunghezza_peso = 40, lunghezza_sovraccarico = 56, lunghezza_spinta = 70;
constexpr double lunghezza_sottospinta = 44, lunghezza_risultante = 30;
constexpr double distacco_catena = 64, distacco_larghezza = 92;  // the dimensions under the base
constexpr double distacco_pressioni = 144;   // the contact pressures' strip under the base
constexpr double profondita_pressioni = 70;  // the largest contact pressure, in pixels
constexpr double distacco_quota = 10;        // between two dimension lines side by side
constexpr double passo_ricerca = 3;

std::string testo_lunghezza(double v) { return in_decimali(v, 3); }
std::string testo_forza(double v) { return in_decimali(v, 2); }
std::string testo_pressione(double v) { return in_decimali(v, 2); }

// testo cut after a character, "…" after it, so that its box takes at most
// larghezza.
std::string entro(const std::string& testo, double larghezza, bool grassetto) {
  if (larghezza_stimata(testo, grassetto) <= larghezza) return testo;
  std::string corto;
  for (std::size_t i = 0; i < testo.size();) {
    std::size_t n = 1;
    while (i + n < testo.size() && (static_cast<unsigned char>(testo[i + n]) & 0xC0) == 0x80) ++n;
    const std::string prova = corto + testo.substr(i, n);
    if (larghezza_stimata(prova + "…", grassetto) > larghezza) break;
    corto = prova;
    i += n;
  }
  return corto + "…";
}

// Places labels where they overlap nothing placed before them.
struct posatore {
  std::vector<etichetta> etichette;
  std::vector<riquadro> occupati;
  std::vector<richiamo> richiami;

  bool libero(const riquadro& r) const {
    return r.x >= 2 && r.y >= 2 && std::none_of(occupati.begin(), occupati.end(), [&](auto& o) {
             return si_sovrappongono(r, o);
           });
  }
  bool posa(const etichetta& e) {
    if (!libero(e.ingombro)) return false;
    etichette.push_back(e);
    occupati.push_back(e.ingombro);
    return true;
  }
  // The first of candidate that finds room as it is; else the first moved
  // up or down by the least step up to scarto, with a leader from punto
  // (where the value belongs) to it.
  bool posa_tra(const std::vector<etichetta>& candidate, double scarto, double x_punto,
                double y_punto) {
    for (const etichetta& e : candidate)
      if (posa(e)) return true;
    if (candidate.empty()) return false;
    etichetta e = candidate.front();
    const double y0 = e.y;
    for (double d = passo_ricerca; d <= scarto; d += passo_ricerca)
      for (double verso : {-1.0, 1.0}) {
        e.y = y0 + verso * d;
        e.ingombro = ingombro_di(e);
        if (posa(e)) {
          const double y_testo = e.y - ascesa / 2 + discesa;
          richiami.push_back({x_punto, y_punto,
                              e.ingombro.x + (e.x > x_punto ? 0 : e.ingombro.larghezza), y_testo});
          return true;
        }
      }
    return false;
  }
};

profilo_muro profilo_di(const muro& m, const forze_muro& f) {
  profilo_muro g;
  g.punta = m.punta;
  g.fusto_base = m.spessore_base;
  g.fusto_testa = m.spessore_testa;
  g.tallone = m.tallone;
  g.b = f.larghezza;
  g.altezza = m.altezza;
  g.fondazione = m.spessore_fondazione;
  g.h = f.altezza_dorso;
  g.interramento = interramento_di(m);
  if (m.falda_valle) g.falda_valle = g.interramento - double{*m.falda_valle};
  return g;
}

// The scale and the ground drawn either side: the wall and its ground fill
// larghezza_disegno across or altezza_disegno down, the ground either side
// at least as wide as its labels and arrows need.
void fissa_scala(impaginazione_sezione& d, const profilo_muro& g) {
  double valle = std::max(1.0, 0.3 * g.b), monte = std::max(1.2, 0.35 * g.b);
  const double s = std::min(larghezza_disegno / (valle + g.b + monte), altezza_disegno / g.h);
  d.pixel_per_metro = s;
  d.x_terreno_valle = -std::max(valle, valle_minima / s);
  d.x_terreno_monte = g.b + std::max(monte, monte_minimo / s);
}

struct quota_da_posare {
  quota_sezione q;
  std::string testo;
};

quota_sezione orizzontale(const impaginazione_sezione& d, double x1, double x2, double y_linea,
                          double y_riferimento) {
  return {true, x_sezione(d, x1), x_sezione(d, x2), y_linea, y_riferimento, y_riferimento, x2 - x1};
}

quota_sezione verticale(const impaginazione_sezione& d, double y1, double y2, double x_linea,
                        double x_riferimento) {
  return {false,         y_sezione(d, y1), y_sezione(d, y2), x_linea,
          x_riferimento, x_riferimento,    y2 - y1};
}

// A horizontal dimension's value above its line, else below it, else moved
// along it; a vertical one's left of its line, moved up or down.
void posa_quota(posatore& p, const quota_sezione& q, const std::string& testo) {
  if (q.orizzontale) {
    const double x = (q.inizio + q.fine) / 2;
    std::vector<etichetta> c{testo_a(testo, x, q.posizione - 5, ancoraggio::centro),
                             testo_a(testo, x, q.posizione + ascesa + 2, ancoraggio::centro)};
    for (double dx = 6; dx <= 60; dx += 6)
      for (double verso : {1.0, -1.0})
        c.push_back(testo_a(testo, x + verso * dx, q.posizione - 5, ancoraggio::centro));
    p.posa_tra(c, 0, x, q.posizione);
    return;
  }
  const double y = (q.inizio + q.fine) / 2;
  p.posa_tra({testo_a(testo, q.posizione - 4, y + 4, ancoraggio::fine)}, 40, q.posizione - 2, y);
}

// The box a dimension line takes, that no label may cross.
riquadro riquadro_quota(const quota_sezione& q) {
  const double a = std::min(q.inizio, q.fine), l = std::abs(q.fine - q.inizio);
  return q.orizzontale ? riquadro{a, q.posizione - 2, l, 4} : riquadro{q.posizione - 2, a, 4, l};
}

// The widest of the texts.
double piu_largo(const std::vector<std::string>& testi) {
  double l = 0;
  for (const std::string& t : testi) l = std::max(l, larghezza_stimata(t));
  return l;
}

// The dimensions of the wall: across under the base the toe, the stem and
// the heel, and below them B; the stem's top over it; down the left the
// footing and the stem, and beyond them H; in front the base's depth and
// the water in front.
std::vector<quota_da_posare> quote_del_muro(const impaginazione_sezione& d, const profilo_muro& g,
                                            double x_colonna_interna, double x_colonna_esterna) {
  std::vector<quota_da_posare> q;
  const auto aggiungi = [&](const quota_sezione& s) {
    if (s.valore > 0) q.push_back({s, testo_lunghezza(s.valore)});
  };
  const double yb = y_sezione(d, 0), yt = y_sezione(d, g.h);
  const double x_fm = g.x_fusto_monte();
  aggiungi(orizzontale(d, 0, g.punta, yb + distacco_catena, yb));
  aggiungi(orizzontale(d, g.punta, x_fm, yb + distacco_catena, yb));
  aggiungi(orizzontale(d, x_fm, g.b, yb + distacco_catena, yb));
  aggiungi(orizzontale(d, 0, g.b, yb + distacco_larghezza, yb));
  aggiungi(orizzontale(d, x_fm - g.fusto_testa, x_fm, yt - 26, yt));
  // the extension lines from the toe's edge and from the stem's top
  const double x0 = x_sezione(d, 0), x_testa = x_sezione(d, x_fm - g.fusto_testa);
  const auto con_testa = [&](quota_sezione s) {
    s.riferimento_fine = x_testa;
    return s;
  };
  aggiungi(verticale(d, 0, g.fondazione, x_colonna_interna, x0));
  aggiungi(con_testa(verticale(d, g.fondazione, g.h, x_colonna_interna, x0)));
  aggiungi(con_testa(verticale(d, 0, g.h, x_colonna_esterna, x0)));
  const double x_valle = x_sezione(d, d.x_terreno_valle);
  const double x_interramento = x_valle + colonna_interramento, x_falda = x_valle + colonna_falda;
  aggiungi(verticale(d, 0, g.interramento, x_interramento, x_valle));
  if (g.falda_valle && *g.falda_valle >= 0)
    aggiungi(verticale(d, *g.falda_valle, g.interramento, x_falda, x_valle));
  return q;
}

// The layers behind, from the top: depth of the top and of the bottom.
struct strato_disegnato {
  double tetto, fondo;
  const terreno* s;
};

std::vector<strato_disegnato> strati_disegnati(const forze_muro& f) {
  std::vector<strato_disegnato> v;
  double z = 0;
  for (const terreno& s : f.strati_dorso.strati) {
    v.push_back({z, z + double{s.potenza}, &s});
    z += double{s.potenza};
  }
  return v;
}

std::string testo_strato(std::size_t i, const terreno& s) {
  return std::to_string(i + 1) + ": γ " + in_decimali(s.gamma, 2) + ", c " +
         in_decimali(s.coesione, 2) + ", φ " + in_decimali(s.attrito, 2) +
         (s.sotto_falda != 0 ? ", sotto falda" : "");
}

// The layers' thicknesses in a dimension chain right of the ground behind,
// and each layer's soil beside it, as near its middle as there is room.
void posa_strati(impaginazione_sezione& d, posatore& p, const forze_muro& f, double h) {
  const std::vector<strato_disegnato> v = strati_disegnati(f);
  const double x_catena = x_sezione(d, d.x_terreno_monte) + 14;
  std::vector<std::string> spessori;
  for (const strato_disegnato& s : v) spessori.push_back(testo_lunghezza(s.fondo - s.tetto));
  const double x_testi = x_catena + 6 + piu_largo(spessori) + 12;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double y1 = y_sezione(d, h - v[i].tetto), y2 = y_sezione(d, h - v[i].fondo);
    quota_sezione q{false,
                    y1,
                    y2,
                    x_catena,
                    x_sezione(d, d.x_terreno_monte),
                    x_sezione(d, d.x_terreno_monte),
                    v[i].fondo - v[i].tetto};
    d.quote.push_back(q);
    p.occupati.push_back(riquadro_quota(q));
  }
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double y1 = y_sezione(d, h - v[i].tetto), y2 = y_sezione(d, h - v[i].fondo);
    if (y2 - y1 < altezza_riga) continue;
    const double y = (y1 + y2) / 2 + 4;
    p.posa_tra({testo_a(spessori[i], x_catena + 6, y)}, (y2 - y1) / 2 - altezza_riga / 2, x_catena,
               y - 4);
    for (double dy = 0; dy <= (y2 - y1) / 2; dy += passo_ricerca) {
      const etichetta e = testo_a(testo_strato(i, *v[i].s), x_testi, y + dy);
      if (e.ingombro.y < y1 - 1 || e.ingombro.y + e.ingombro.altezza > y2 + 1) break;
      if (p.posa(e)) break;
    }
  }
}

// An arrow's own box, that no label may cover.
riquadro riquadro_freccia(const freccia_sezione& a) {
  const double x = std::min(a.x_coda, a.x_punta), y = std::min(a.y_coda, a.y_punta);
  return {x - 5, y - 5, std::abs(a.x_punta - a.x_coda) + 10, std::abs(a.y_punta - a.y_coda) + 10};
}

struct forza_da_disegnare {
  freccia_sezione freccia;
  std::string testo;
  std::string sotto;  // a horizontal arrow's second line, below it; empty for none
};

// A vertical arrow's label beside its tail, right then left, else above it
// or moved up or down with a leader; a horizontal one's over it from its
// head, its second line under it, so that both keep within the arrow's
// length.
void posa_valore_freccia(posatore& p, const forza_da_disegnare& f) {
  const freccia_sezione& a = f.freccia;
  if (a.y_coda == a.y_punta) {
    const double x = std::min(a.x_coda, a.x_punta) + 8, y = a.y_punta;
    p.posa_tra({testo_a(f.testo, x, y - 9)}, 40, x, y);
    if (!f.sotto.empty()) p.posa_tra({testo_a(f.sotto, x, y + ascesa + 6)}, 40, x, y);
    return;
  }
  const double x = a.x_coda, y = a.y_coda;
  p.posa_tra({testo_a(f.testo, x + 6, y + 4), testo_a(f.testo, x - 6, y + 4, ancoraggio::fine),
              testo_a(f.testo, x, y - 8, ancoraggio::centro)},
             60, x, y);
}

// The arrows: each weight onto its centroid from above, the surcharge over
// the heel onto the ground, the thrust onto the virtual back at its height,
// the uplift onto the base from below at its centroid.
std::vector<forza_da_disegnare> forze_disegnate(const impaginazione_sezione& d, const forze_muro& f,
                                                natura_carico n) {
  std::vector<forza_da_disegnare> v;
  const peso* pesi_muro[] = {&f.fusto_rettangolo, &f.fusto_triangolo, &f.fondazione,
                             &f.terreno_sul_tallone};
  for (std::size_t i = 0; i < 4; ++i) {
    const peso& w = *pesi_muro[i];
    if (!(w.valore > 0)) continue;
    const double x = x_sezione(d, w.x), y = y_sezione(d, w.y);
    v.push_back({{tipo_forza::peso, x, y - lunghezza_peso, x, y},
                 "W" + std::to_string(i + 1) + " = " + testo_forza(w.valore),
                 ""});
  }
  if (f.sovraccarico.valore > 0) {
    const double x = x_sezione(d, f.sovraccarico.x), y = y_sezione(d, f.sovraccarico.y);
    v.push_back({{tipo_forza::sovraccarico, x, y - lunghezza_sovraccarico, x, y},
                 std::string(n == natura_carico::permanente ? "G2" : "Q") + " = " +
                     testo_forza(f.sovraccarico.valore),
                 ""});
  }
  const forza& s = f.spinta.totale;
  if (s.altezza) {
    const double x = x_sezione(d, f.larghezza), y = y_sezione(d, *s.altezza);
    v.push_back({{tipo_forza::spinta, x + lunghezza_spinta, y, x, y},
                 "S = " + testo_forza(s.spinta),
                 "y = " + testo_lunghezza(*s.altezza)});
  }
  if (f.sottospinta > 0) {
    const double x = x_sezione(d, f.x_sottospinta), y = y_sezione(d, 0);
    v.push_back({{tipo_forza::sottospinta, x, y + lunghezza_sottospinta, x, y},
                 "U = " + testo_forza(f.sottospinta),
                 ""});
  }
  return v;
}

// The resultant N onto the base drawn again, at x_R.
std::optional<forza_da_disegnare> risultante_disegnata(const impaginazione_sezione& d,
                                                       const figure_sezione& f) {
  if (!f.contatto || !f.risultante.x) return std::nullopt;
  const double x = x_sezione(d, *f.risultante.x), y = d.y_pressioni;
  return forza_da_disegnare{{tipo_forza::peso, x, y - lunghezza_risultante, x, y}, "N", ""};
}

// The contact pressures' values at the ends of their diagram, and below it
// what the diagram is: the resultant, its eccentricity, the shape.
void posa_pressioni(impaginazione_sezione& d, posatore& p, const figure_sezione& f) {
  const double y0 = d.y_pressioni;
  const double y_didascalia = y0 + profondita_pressioni + 2 * altezza_riga + 10;
  std::string dettaglio = "risultante fuori dalla base, nessuna pressione di contatto";
  if (f.contatto) {
    const pressione_lineare& c = *f.contatto;
    // both below the diagram's deepest point, which its sloping side never crosses
    const double y = y_pressione(d, std::max(c.p_inizio, c.p_fine)) + ascesa + 2;
    const auto valore = [&](double x, double pr, ancoraggio a) {
      if (!(pr > 0)) return;
      p.posa_tra({testo_a("σ = " + testo_pressione(pr), x, y, a)}, 20, x, y_pressione(d, pr));
    };
    valore(x_sezione(d, c.x_inizio), c.p_inizio, ancoraggio::inizio);
    valore(x_sezione(d, c.x_fine), c.p_fine, ancoraggio::fine);
    const risultante_base& r = f.risultante;
    dettaglio = "N = " + testo_forza(r.n) + " a x = " + testo_lunghezza(*r.x) +
                " dalla punta, e = " + testo_lunghezza(r.e) + ": " +
                (r.nel_terzo_medio ? "nel terzo medio (trapezio)"
                                   : "fuori dal terzo medio (triangolo largo " +
                                         testo_lunghezza(c.x_fine - c.x_inizio) + ")");
  }
  p.posa(testo_a("Pressioni di contatto caratteristiche sotto la base", margine, y_didascalia));
  p.posa(testo_a(dettaglio, margine, y_didascalia + altezza_riga + 3));
}

// Whether a water table is drawn, behind or in front.
bool ha_falda(const forze_muro& f, const profilo_muro& g) {
  const auto& s = f.strati_dorso.strati;
  const bool dietro =
      std::any_of(s.begin(), s.end(), [](const terreno& t) { return t.sotto_falda != 0; });
  return dietro || (g.falda_valle && *g.falda_valle >= 0);
}

std::vector<std::string> voci_legenda(const forze_muro& f, natura_carico n, bool acqua,
                                      bool risultante) {
  std::vector<std::string> v{"W1, W2 peso del fusto", "W3 peso della fondazione"};
  if (f.terreno_sul_tallone.valore > 0) v.push_back("W4 peso del terreno sul tallone");
  if (f.sovraccarico.valore > 0)
    v.push_back(n == natura_carico::permanente ? "G2 sovraccarico permanente sul tallone"
                                               : "Q sovraccarico variabile sul tallone");
  if (f.spinta.totale.altezza)
    v.push_back("S spinta sul dorso virtuale (tratteggiato), a y dalla base");
  if (f.sottospinta > 0) v.push_back("U sottospinta");
  if (risultante) v.push_back("N risultante sulla base");
  if (acqua) v.push_back("in blu la falda");
  return v;
}

// The legend's entries in rows from y, as many to a row as fit in destra.
double posa_legenda(posatore& p, const std::vector<std::string>& voci, double y, double destra) {
  double x = margine;
  for (const std::string& v : voci) {
    etichetta e = testo_a(v, x, y);
    if (x > margine && destra_di(e.ingombro) > destra) {
      x = margine;
      y += altezza_riga + 4;
      e = testo_a(v, x, y);
    }
    p.posa(e);
    x = destra_di(e.ingombro) + 18;
  }
  return y;
}

constexpr const char* riga_unita =
    "Lunghezze in m (x dalla punta), forze in kN/m, pressioni in kPa; disegno in scala";

std::string titolo_di(const identificazione& chi) {
  const std::string titolo = "Sezione del muro: forze caratteristiche e pressioni di contatto";
  return chi.titolo.empty() ? titolo : titolo + ": " + chi.titolo;
}

}  // namespace

double x_sezione(const impaginazione_sezione& d, double x) {
  return d.x_punta + x * d.pixel_per_metro;
}

double y_sezione(const impaginazione_sezione& d, double y) {
  return d.y_base - y * d.pixel_per_metro;
}

double y_pressione(const impaginazione_sezione& d, double p) {
  return d.y_pressioni + p * d.pixel_per_pressione;
}

impaginazione_sezione impagina_sezione(const muro& m, natura_carico n, const figure_sezione& f,
                                       const identificazione& chi) {
  impaginazione_sezione d;
  d.profilo = profilo_di(m, f.forze);
  const profilo_muro& g = d.profilo;
  fissa_scala(d, g);
  const double largo_sinistra =
      piu_largo({testo_lunghezza(g.fondazione), testo_lunghezza(g.altezza), testo_lunghezza(g.h)});
  const double x_colonna_esterna = margine + largo_sinistra + 6;
  const double x_colonna_interna = x_colonna_esterna + distacco_quota + largo_sinistra + 6;
  d.x_punta = x_colonna_interna + 12 - d.x_terreno_valle * d.pixel_per_metro;
  d.y_base = y_terreno_monte + g.h * d.pixel_per_metro;
  d.y_pressioni = d.y_base + distacco_pressioni;
  if (f.contatto) {
    const double massima = std::max(f.contatto->p_inizio, f.contatto->p_fine);
    d.pixel_per_pressione = massima > 0 ? profondita_pressioni / massima : 0;
  }

  posatore p;
  p.posa(testo_a(riga_unita, margine, y_unita));
  const std::vector<quota_da_posare> quote =
      quote_del_muro(d, g, x_colonna_interna, x_colonna_esterna);
  for (const quota_da_posare& q : quote) {
    d.quote.push_back(q.q);
    p.occupati.push_back(riquadro_quota(q.q));
  }
  std::vector<forza_da_disegnare> forze = forze_disegnate(d, f.forze, n);
  if (const auto r = risultante_disegnata(d, f)) forze.push_back(*r);
  for (const forza_da_disegnare& a : forze) {
    d.frecce.push_back(a.freccia);
    p.occupati.push_back(riquadro_freccia(a.freccia));
  }
  for (const quota_da_posare& q : quote) posa_quota(p, q.q, q.testo);
  if (f.forze.sovraccarico.valore > 0 || f.forze.strati_dorso.sovraccarico > 0) {
    const double q = f.forze.strati_dorso.sovraccarico;
    p.posa(testo_a("q = " + testo_pressione(q) + " kPa", x_sezione(d, d.x_terreno_monte),
                   y_sezione(d, g.h) - 28, ancoraggio::fine));
  }
  posa_strati(d, p, f.forze, g.h);
  for (const forza_da_disegnare& a : forze) posa_valore_freccia(p, a);
  p.posa(testo_a("dorso virtuale", x_sezione(d, g.b) + 4, y_sezione(d, g.h) + ascesa + 4));
  posa_pressioni(d, p, f);

  double destra = 0;
  for (const riquadro& r : p.occupati) destra = std::max(destra, destra_di(r));
  const double y_legenda = d.y_pressioni + profondita_pressioni + 3 * altezza_riga + 10 + 29;
  const double y_ultima = posa_legenda(
      p, voci_legenda(f.forze, n, ha_falda(f.forze, g), risultante_disegnata(d, f).has_value()),
      y_legenda, destra);
  const double larghezza = destra - (margine - 1);
  p.posa(testo_a(entro(chi.programma + " · file " + chi.file + " · " + chi.data, larghezza, false),
                 margine, y_ultima + 22));
  const std::vector<etichetta> testata = {
      testo_a(entro(titolo_di(chi), larghezza, true), margine, y_titolo, ancoraggio::inizio, true),
      testo_a(entro("File: " + chi.file, larghezza, false), margine, y_dati)};
  p.etichette.insert(p.etichette.begin(), testata.begin(), testata.end());
  d.larghezza = std::ceil(destra + margine);
  d.altezza = std::ceil(y_ultima + 22 + discesa + margine);
  d.etichette = std::move(p.etichette);
  d.richiami = std::move(p.richiami);
  return d;
}
