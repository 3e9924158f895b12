// Lays out the pressure diagram: the scales, the columns and every label.

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/acqua_fessure.h"
#include "model/parti.h"
#include "model/statica.h"
#include "numeri/testo.h"
#include "relazione/diagramma.h"
#include "relazione/etichette.h"
#include "relazione/intestazione.h"

namespace {

constexpr double margine = 16;
constexpr double larghezza_grafico = 420;
// Taller for many layers, so that every tenth boundary keeps room for its
// values, up to a height that still fits a page; tall enough for a few
// layers that a boundary's three lines fit between two of 0.8 m in 12 m.
double altezza_grafico(std::size_t numero_strati) {
  return std::clamp(3.0 * static_cast<double>(numero_strati), 760.0, 1500.0);
}
constexpr double spazio = 12;  // between columns
constexpr double lato_simbolo = 12;
constexpr double tacca = 6;  // the length of a depth tick
constexpr double y_titolo = 24, y_dati = 42, y_unita = 60, y_didascalie = 84, y_tacche = 102;
constexpr double y_asse_pressioni = 110;
constexpr double y_cima_grafico = 146;   // the ground, below the surcharge's arrows
constexpr double distacco_legenda = 34;  // below the plot
constexpr double distacco_piede = 22;    // the footer below the legend
constexpr double passo_ricerca = 3;      // how far a moved label steps along the figure

constexpr std::string_view ellissi = "…";

// testo, valid UTF-8, cut after a character and followed by "…" so that it
// takes at most ems ems; testo itself when it does. Only "…" when not one
// character fits.
std::string accorciato(std::string_view testo, double ems) {
  if (ems_di(testo) <= ems) return std::string(testo);
  const double disponibili = ems - ems_di(ellissi);
  double usati = 0;
  std::size_t fine = 0;
  for (std::size_t i = 0; i < testo.size();) {
    std::size_t n = 1;
    while (i + n < testo.size() && (static_cast<unsigned char>(testo[i + n]) & 0xC0) == 0x80) ++n;
    usati += ems_di(testo.substr(i, n));
    if (usati > disponibili) break;
    i += n;
    fine = i;
  }
  return std::string(testo.substr(0, fine)) + std::string(ellissi);
}

// The ems a label's box of larghezza pixels holds (see larghezza_stimata).
double ems_in(double larghezza, bool grassetto) {
  return (larghezza - 2) / (dimensione_carattere * (grassetto ? 1.15 : 1.0));
}

// testo cut, as accorciato, so that its box takes at most larghezza.
std::string entro(std::string_view testo, double larghezza, bool grassetto = false) {
  return accorciato(testo, ems_in(larghezza, grassetto));
}

// prima, nome and dopo end to end, nome cut so that the line's box takes at
// most larghezza; the whole line cut when even "…" for nome leaves no room.
std::string con_nome_entro(const std::string& prima, std::string_view nome, const std::string& dopo,
                           double larghezza) {
  const double per_il_nome = ems_in(larghezza, false) - ems_di(prima) - ems_di(dopo);
  if (per_il_nome < ems_di(ellissi)) return entro(prima + std::string(nome) + dopo, larghezza);
  return prima + accorciato(nome, per_il_nome) + dopo;
}

// Places labels and marks where they overlap nothing placed before them.
struct posatore {
  std::vector<etichetta> etichette;
  std::vector<simbolo> simboli;
  std::vector<riquadro> occupati;

  bool libero(const riquadro& r) const {
    return std::none_of(occupati.begin(), occupati.end(),
                        [&](const riquadro& o) { return si_sovrappongono(r, o); });
  }
  // All of gruppo or none of it.
  bool posa(const std::vector<etichetta>& gruppo) {
    for (std::size_t i = 0; i < gruppo.size(); ++i) {
      if (!libero(gruppo[i].ingombro)) return false;
      for (std::size_t k = 0; k < i; ++k)
        if (si_sovrappongono(gruppo[i].ingombro, gruppo[k].ingombro)) return false;
    }
    for (const etichetta& e : gruppo) {
      etichette.push_back(e);
      occupati.push_back(e.ingombro);
    }
    return true;
  }
  bool posa(const simbolo& s) {
    if (!libero(s.ingombro)) return false;
    simboli.push_back(s);
    occupati.push_back(s.ingombro);
    return true;
  }
  // The label e moved up or down by the least multiple of passo_ricerca, at
  // most scarto, that finds room between y_min and y_max (its box); the
  // baseline it got, or nothing when there was no room.
  std::optional<double> posa_vicino(etichetta e, double scarto, double y_min, double y_max) {
    const double y0 = e.y;
    for (double d = 0; d <= scarto; d += passo_ricerca)
      for (double verso : {1.0, -1.0}) {
        e.y = y0 + verso * d;
        e.ingombro = ingombro_di(e);
        const bool dentro = e.ingombro.y >= y_min && e.ingombro.y + e.ingombro.altezza <= y_max;
        if (dentro && posa({e})) return e.y;
        if (d == 0) break;
      }
    return std::nullopt;
  }
};

// The report's decimals: pressures 2, depths 3, thrusts 2.
std::string pressione(double v) { return in_decimali(v, 2); }
std::string profondita(double v) { return in_decimali(v, 3); }
std::string spinta(double v) { return in_decimali(v, 2); }

bool stampa_zero(const std::string& testo) { return testo == "0.00"; }

bool sotto_falda(std::span<const terreno> strati, int i) { return strati[i].sotto_falda != 0; }

// The texts whose widths set the columns, before any is placed.
struct testi_diagramma {
  std::vector<std::string> profondita;  // per boundary
  std::vector<std::string> sopra;       // per boundary: sa2 of the layer above, or empty
  std::vector<std::string> sotto;       // per boundary: sa1 of the layer below, or empty
  // per boundary: the water pressure, or empty; where it jumps, as at the top
  // of a dry layer under a submerged one, the one above the line and the one
  // below it, else only the latter
  std::vector<std::string> acqua_sopra;
  std::vector<std::string> acqua;
  std::vector<std::string> strati;   // per layer
  std::vector<std::string> fessure;  // per layer, empty without a crack
  std::string risultante;            // the resultant, or the words that say there is none
  std::string quota;                 // the height of retained soil
  std::string sovraccarico;          // empty when none is drawn
};

std::string testo_risultante(const statica_muro& m) {
  if (m.altezza_risultante)
    return "R = " + spinta(m.spinta_totale) + " kN/m a " + profondita(*m.altezza_risultante) +
           " m dalla base";
  const std::string totale = spinta(m.spinta_totale);
  if (stampa_zero(totale)) return "spinta totale nulla: nessuna risultante sul muro";
  return "spinta totale " + totale + " kN/m: nessuna risultante sul muro";
}

// The water pressure at boundary j as printed: at the bottom of the layer
// above and at the top of the one below where the two differ, as at the
// top of a dry layer under a submerged one; else the one value, or none
// where it prints as 0.
void acqua_al_confine(testi_diagramma& t, const std::vector<acqua_strato>& acqua, int j) {
  const int n = static_cast<int>(acqua.size());
  const std::string sopra = pressione(j > 0 ? acqua[j - 1].fondo : 0.0);
  const std::string sotto = pressione(j < n ? acqua[j].tetto : 0.0);
  if (sopra == sotto || j == 0 || j == n) {
    const std::string u = j == n ? sopra : sotto;
    t.acqua_sopra.emplace_back();
    t.acqua.push_back(stampa_zero(u) ? "" : "u = " + u);
    return;
  }
  t.acqua_sopra.push_back("u = " + sopra);
  t.acqua.push_back("u = " + sotto);
}

testi_diagramma testi_di(std::span<const terreno> strati, const figure_diagramma& f,
                         std::optional<double> sovraccarico) {
  const statica_muro& m = f.statica;
  testi_diagramma t;
  const int n = static_cast<int>(strati.size());
  for (int j = 0; j <= n; ++j) {
    t.profondita.push_back(profondita(profondita_confine(m, j)));
    t.sopra.push_back(j > 0 ? "σa = " + pressione(f.pressioni[j - 1].fondo) : "");
    t.sotto.push_back(j < n ? "σa = " + pressione(f.pressioni[j].tetto) : "");
    if (t.sopra.back() == t.sotto.back()) t.sotto.back().clear();  // one value will do
    acqua_al_confine(t, f.acqua, j);
  }
  for (int i = 0; i < n; ++i) {
    const terreno& s = strati[i];
    t.strati.push_back(std::to_string(i + 1) + ": γ " + in_decimali(s.gamma, 2) + ", c " +
                       in_decimali(s.coesione, 2) + ", φ " + in_decimali(s.attrito, 2) +
                       (sotto_falda(strati, i) ? ", sotto falda" : ""));
    const statica_strato& st = m.strati[i];
    t.fessure.push_back(st.parte.fessura ? "z0 = " + profondita(st.parte.z0) + " m (profondità " +
                                               profondita(st.tetto + st.parte.z0) + " m)"
                                         : "");
  }
  t.risultante = testo_risultante(m);
  t.quota = profondita(m.altezza_muro) + " m";
  if (sovraccarico) t.sovraccarico = "q = " + pressione(*sovraccarico) + " kPa";
  return t;
}

double piu_largo(const std::vector<std::string>& testi, double almeno = 0) {
  for (const std::string& t : testi) almeno = std::max(almeno, larghezza_stimata(t));
  return almeno;
}

constexpr const char* didascalia_profondita = "profondità";
constexpr const char* didascalia_pressione = "pressione attiva";
constexpr const char* didascalia_strati = "strato: γ, c, φ";

struct intervallo {
  double minimo, massimo;
};

// x of the columns, from the left.
struct colonne {
  double quota;            // the dimension line, its value left of it
  double fine_profondita;  // the depth labels end here
  double corpo_muro;       // the left end of the wall's body or of the tension, whichever is wider
  double muro;             // the wall's back face, where the pressure plot begins
  double valori;           // the pressure labels start here
  double acqua;            // the water-pressure labels start here
  double falda;            // the water-table marks
  double strati;           // the layer labels start here
  double fine;             // the right end of the layer labels
};

colonne colonne_di(const testi_diagramma& t, const std::vector<std::string>& tacche_profondita,
                   double spazio_trazione) {
  colonne c;
  c.quota = margine + larghezza_stimata(t.quota) + 6;
  c.fine_profondita = c.quota + 8 +
                      std::max(piu_largo(t.profondita, larghezza_stimata(didascalia_profondita)),
                               piu_largo(tacche_profondita));
  c.corpo_muro = c.fine_profondita + 4 + tacca;
  c.muro = c.corpo_muro + spazio_trazione;
  c.valori = c.muro + larghezza_grafico + spazio;
  const double sigma = std::max(piu_largo(t.sopra), piu_largo(t.sotto));
  c.acqua = c.valori + sigma + spazio;
  const double valori = std::max(
      {c.acqua + piu_largo(t.acqua, piu_largo(t.acqua_sopra)), c.valori + piu_largo(t.fessure),
       c.valori + larghezza_stimata(t.risultante), c.valori + larghezza_stimata(t.sovraccarico)});
  c.falda = valori + spazio;
  c.strati = c.falda + lato_simbolo + spazio;
  c.fine = c.strati + piu_largo(t.strati, larghezza_stimata(didascalia_strati));
  return c;
}

// From the top of the wall, or from the highest boundary above it, down to
// the lowest boundary or the resultant, whichever is lower.
intervallo profondita_disegnate(const statica_muro& m) {
  intervallo z{0, 0};
  for (const statica_strato& s : m.strati)
    z = {std::min(z.minimo, s.fondo), std::max(z.massimo, s.fondo)};
  if (m.altezza_risultante) {
    const double zr = m.altezza_muro - *m.altezza_risultante;
    z = {std::min(z.minimo, zr), std::max(z.massimo, zr)};
  }
  return z;
}

// The most negative pressure (the tension drawn over the wall) and the
// largest one, of the case's pressures, the water in the cracks and the
// characteristic pressures drawn beside them; they share one scale, which
// the positive side fills.
intervallo pressioni_disegnate(const figure_diagramma& f) {
  intervallo p{0, 0};
  const auto conta = [&p](double v) { p = {std::min(p.minimo, v), std::max(p.massimo, v)}; };
  for (const pressione_disegnata& k : f.pressioni) {
    conta(k.tetto);
    conta(k.fondo);
    if (k.piega) conta(k.piega->pressione);
  }
  for (const zona_fessura& z : f.fessure)
    conta(f.fattore_fessure * double{gamma_acqua} * z.profondita);
  for (const figure_diagramma::tratto& t : f.caratteristiche) {
    conta(t.p1);
    conta(t.p2);
  }
  return p;
}

// A tension is drawn to scale up to a quarter of the plot's width, cut
// there when larger.
constexpr double larghezza_trazione = larghezza_grafico / 4;

// The pressure the plot's width stands for: the largest one, or four times
// the tension when nothing pushes, which then fills its quarter, or 1 when
// every pressure is 0.
double fondo_scala(intervallo p) {
  return p.massimo > 0 ? p.massimo : p.minimo < 0 ? -4 * p.minimo : 1;
}

void fissa_scale(impaginazione& d, const colonne& c, intervallo z, intervallo p, double altezza) {
  d.x_muro = c.muro;
  d.larghezza_muro = spessore_muro;
  d.pixel_per_pressione = larghezza_grafico / fondo_scala(p);
  d.x_limite_trazione = c.muro - std::min(-p.minimo * d.pixel_per_pressione, larghezza_trazione);
  d.y_asse = y_asse_pressioni;
  d.y_cima = y_cima_grafico;
  d.profondita_cima = z.minimo;
  d.pixel_per_profondita = z.massimo > z.minimo ? altezza / (z.massimo - z.minimo) : 0;
  d.y_legenda = y_cima_grafico + altezza + distacco_legenda;
  d.x_fine_grafico = c.muro + larghezza_grafico;
  d.x_valori = c.valori;
  d.x_fine_confini = c.fine;
  d.x_quota = c.quota;
  d.x_tacche_profondita = c.corpo_muro;
}

// The room left of the wall's back face: the wall's body, or the tension
// drawn over it, to scale up to its quarter of the plot.
double spazio_trazione_di(intervallo p) {
  const double trazione = -p.minimo * larghezza_grafico / fondo_scala(p);
  return std::max(spessore_muro, std::min(trazione, larghezza_trazione));
}

// A round step, 1, 2 or 5 times a power of ten, from start on: the first
// that accetta takes.
template <typename Prova>
double passo_tondo(double inizio, Prova accetta) {
  double decade = std::pow(10.0, std::floor(std::log10(inizio)));
  for (;; decade *= 10)
    for (double m : {1.0, 2.0, 5.0})
      if (accetta(m * decade)) return m * decade;
}

int decimali_di(double passo) {
  return std::max(0, static_cast<int>(-std::floor(std::log10(passo) + 1e-9)));
}

struct tacca_pressione {
  double pressione;
  etichetta testo;
};

std::vector<tacca_pressione> tacche_con_passo(const impaginazione& d, double massimo,
                                              double passo) {
  std::vector<tacca_pressione> t;
  for (double k = 0; k <= std::floor(massimo / passo); ++k) {
    const double v = k * passo;
    t.push_back({v, testo_a(in_decimali(v, decimali_di(passo)),
                            d.x_muro + v * d.pixel_per_pressione, y_tacche, ancoraggio::centro)});
  }
  return t;
}

bool affiancate(const std::vector<tacca_pressione>& t) {
  for (std::size_t i = 1; i < t.size(); ++i)
    if (destra_di(t[i - 1].testo.ingombro) + 6 > t[i].testo.ingombro.x) return false;
  return true;
}

// The marks of the pressure axis from 0 at the wall, as many as fit side by
// side, a round step apart. The mark 0 alone always fits.
std::vector<tacca_pressione> tacche_pressione(const impaginazione& d, double massimo) {
  const double passo = passo_tondo(
      massimo / 10, [&](double p) { return affiancate(tacche_con_passo(d, massimo, p)); });
  return tacche_con_passo(d, massimo, passo);
}

// The round depths marked beside the wall, at least 40 pixels apart.
std::vector<double> tacche_di_profondita(intervallo z, double altezza) {
  if (!(z.massimo > z.minimo)) return {};
  const double passo = passo_tondo((z.massimo - z.minimo) / 20, [&](double p) {
    return p * altezza / (z.massimo - z.minimo) >= 40;
  });
  std::vector<double> t;
  for (double k = std::ceil(z.minimo / passo); k <= std::floor(z.massimo / passo); ++k)
    t.push_back(k * passo + 0.0);  // no "-0.000"
  return t;
}

std::vector<std::string> testi_tacche(const std::vector<double>& tacche) {
  std::vector<std::string> t;
  for (double z : tacche) t.push_back(profondita(z));
  return t;
}

std::string titolo_di(const identificazione& chi, const caso_diagramma& caso) {
  const std::string titolo = "Diagramma delle pressioni " + caso.titolo;
  const std::string lavoro = lavoro_in_una_riga(chi);
  return lavoro.empty() ? titolo : titolo + ": " + lavoro;
}

// The heading's second line, with the file's name cut so that the line
// takes at most larghezza.
std::string riga_file(std::span<const terreno> strati, const identificazione& chi,
                      const statica_muro& m, double larghezza) {
  const std::string dopo = " · " + std::to_string(strati.size()) +
                           (strati.size() == 1 ? " strato" : " strati") +
                           " · altezza del terreno sostenuto " + profondita(m.altezza_muro) + " m";
  return con_nome_entro("File: ", chi.file, dopo, larghezza);
}

constexpr const char* riga_unita =
    "Unità: profondità in m, pressioni in kPa, spinte in kN/m per metro di muro; peso di "
    "volume dell'acqua 10 kN/m³";

// Everything whose place does not depend on the layers, but the heading's
// lines that carry the user's words (see posa_testata).
void posa_fisse(impaginazione& d, posatore& p, const colonne& c, intervallo pressioni) {
  p.posa({testo_a(riga_unita, margine, y_unita)});
  p.posa({testo_a(didascalia_profondita, c.fine_profondita, y_didascalie, ancoraggio::fine)});
  p.posa({testo_a(didascalia_pressione, c.muro, y_didascalie)});
  p.posa({testo_a(didascalia_strati, c.strati, y_didascalie)});
  for (const tacca_pressione& t : tacche_pressione(d, fondo_scala(pressioni))) {
    p.posa({t.testo});
    d.tacche.push_back(t.pressione);
  }
}

// The title and the file's line at the top, first among the labels, cut at
// destra, the right edge of the rest of the picture: a long title or name
// never widens the drawing, which would then show smaller. They sit above
// everything else, so placing them last takes no room from another label.
void posa_testata(posatore& p, std::span<const terreno> strati, const identificazione& chi,
                  const figure_diagramma& f, double destra) {
  const statica_muro& m = f.statica;
  const double larghezza = destra - (margine - 1);  // a box starts 1 left of its text
  const std::vector<etichetta> testata = {
      testo_a(entro(titolo_di(chi, f.caso), larghezza, true), margine, y_titolo, ancoraggio::inizio,
              true),
      testo_a(riga_file(strati, chi, m, larghezza), margine, y_dati)};
  p.etichette.insert(p.etichette.begin(), testata.begin(), testata.end());
  for (const etichetta& e : testata) p.occupati.push_back(e.ingombro);
}

// The depth of boundary j on the left; on the right sa2 of the layer above
// just over the line, sa1 of the layer below just under it and beside them
// the water pressure, over and under the line where it jumps.
std::vector<etichetta> gruppo_confine(const impaginazione& d, const testi_diagramma& t,
                                      const colonne& c, const statica_muro& m, int j) {
  const double y = y_di(d, profondita_confine(m, j));
  std::vector<etichetta> g{testo_a(t.profondita[j], c.fine_profondita, y + 4, ancoraggio::fine)};
  if (!t.sopra[j].empty()) g.push_back(testo_a(t.sopra[j], c.valori, y - discesa));
  if (!t.sotto[j].empty()) g.push_back(testo_a(t.sotto[j], c.valori, y + ascesa));
  if (!t.acqua_sopra[j].empty()) g.push_back(testo_a(t.acqua_sopra[j], c.acqua, y - discesa));
  if (!t.acqua[j].empty()) g.push_back(testo_a(t.acqua[j], c.acqua, y + ascesa));
  return g;
}

// The boundaries in the order they claim room: the top and the base; where
// a run of submerged layers starts or ends; every tenth; every fifth; the
// rest; each group from the top down.
std::vector<int> ordine_confini(std::span<const terreno> strati) {
  const int n = static_cast<int>(strati.size());
  const auto rango = [&](int j) {
    if (j == 0 || j == n) return 0;
    if (sotto_falda(strati, j - 1) != sotto_falda(strati, j)) return 1;
    return j % 10 == 0 ? 2 : j % 5 == 0 ? 3 : 4;
  };
  std::vector<int> ordine;
  for (int j = 0; j <= n; ++j) ordine.push_back(j);
  std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) { return rango(a) < rango(b); });
  return ordine;
}

std::vector<int> posa_confini(const impaginazione& d, posatore& p, const testi_diagramma& t,
                              const colonne& c, const statica_muro& m,
                              std::span<const terreno> strati) {
  std::vector<int> etichettati;
  for (int j : ordine_confini(strati))
    if (p.posa(gruppo_confine(d, t, c, m, j))) etichettati.push_back(j);
  return etichettati;
}

void posa_falde(impaginazione& d, posatore& p, const colonne& c, const statica_muro& m,
                std::span<const terreno> strati) {
  for (std::size_t i = 0; i < strati.size(); ++i) {
    const int j = static_cast<int>(i);  // the boundary at the layer's top
    if (!sotto_falda(strati, j) || (j > 0 && sotto_falda(strati, j - 1))) continue;
    const double y = y_di(d, profondita_confine(m, j));
    if (p.posa(simbolo{tipo_simbolo::falda, {c.falda, y - 11, lato_simbolo, 10}}))
      d.falde.push_back(j);
  }
}

bool spesso(const impaginazione& d, const statica_strato& s) {
  return std::abs(y_di(d, s.fondo) - y_di(d, s.tetto)) >= altezza_riga;
}

// How far a label may move from its place, and the plot it stays within.
constexpr double scarto_fessura = 90;

// A label that belongs at depth y in the values column, moved along the
// figure to the nearest room; a leader from its place when it moved.
void posa_valore(impaginazione& d, posatore& p, const std::string& testo, double x, double y,
                 double scarto) {
  const double y_min = d.y_cima - altezza_riga;
  const double y_max = d.y_legenda - distacco_legenda + altezza_riga;
  const auto base = p.posa_vicino(testo_a(testo, x, y + 4), scarto, y_min, y_max);
  if (base && std::abs(*base - (y + 4)) > 0.5) d.richiami.push_back({x - 6, y, x - 6, *base - 4});
}

// A crack's depth at the bottom of the tension it leaves out.
void posa_fessure(impaginazione& d, posatore& p, const testi_diagramma& t, const colonne& c,
                  const statica_muro& m) {
  for (std::size_t i = 0; i < m.strati.size(); ++i) {
    if (t.fessure[i].empty()) continue;
    const double y = y_di(d, m.strati[i].tetto + m.strati[i].parte.z0);
    posa_valore(d, p, t.fessure[i], c.valori, y, scarto_fessura);
  }
}

// The resultant's label at the arrow; the words that there is none halfway
// down the wall.
void posa_risultante(impaginazione& d, posatore& p, const testi_diagramma& t, const colonne& c,
                     const statica_muro& m) {
  const double z =
      m.altezza_risultante ? m.altezza_muro - *m.altezza_risultante : m.altezza_muro / 2;
  posa_valore(d, p, t.risultante, c.valori, y_di(d, z), d.y_legenda - d.y_cima);
}

// A layer's soil in its own span, as near its middle as there is room.
void posa_strati(const impaginazione& d, posatore& p, const testi_diagramma& t, const colonne& c,
                 const statica_muro& m) {
  for (std::size_t i = 0; i < m.strati.size(); ++i) {
    if (!spesso(d, m.strati[i])) continue;
    const double y1 = y_di(d, m.strati[i].tetto), y2 = y_di(d, m.strati[i].fondo);
    const double alto = std::min(y1, y2), basso = std::max(y1, y2);
    p.posa_vicino(testo_a(t.strati[i], c.strati, (y1 + y2) / 2 + 4), (basso - alto) / 2, alto,
                  basso);
  }
}

void posa_sovraccarico(impaginazione& d, posatore& p, const testi_diagramma& t, const colonne& c) {
  if (t.sovraccarico.empty()) return;
  p.posa({testo_a(t.sovraccarico, c.valori, d.y_cima - 8)});
}

// The round depths' labels, grey, where no boundary's label is.
void posa_tacche_profondita(impaginazione& d, posatore& p, const colonne& c,
                            const std::vector<double>& tacche) {
  for (double z : tacche) {
    d.tacche_profondita.push_back(z);
    p.posa({testo_a(profondita(z), c.fine_profondita, y_di(d, z) + 4, ancoraggio::fine)});
  }
}

// The height of retained soil beside its dimension line, which nothing else
// may cross.
void posa_quota(const impaginazione& d, posatore& p, const testi_diagramma& t, const colonne& c,
                const statica_muro& m) {
  const double y1 = y_di(d, 0), y2 = y_di(d, m.altezza_muro);
  p.occupati.push_back({c.quota - 4, std::min(y1, y2), 8, std::abs(y2 - y1)});
  p.posa({testo_a(t.quota, c.quota - 6, (y1 + y2) / 2 + 4, ancoraggio::fine)});
}

struct legenda_voce {
  tipo_simbolo tipo;
  const char* testo;
};

// What the figure shows, in a row below the picture.
std::vector<legenda_voce> voci_legenda(std::span<const terreno> strati, const figure_diagramma& f,
                                       const impaginazione& d) {
  const statica_muro& m = f.statica;
  const std::vector<acqua_strato>& acqua = f.acqua;
  bool efficace = false, in_acqua = false, trazione = false;
  for (std::size_t i = 0; i < strati.size(); ++i) {
    const contributo& parte = m.strati[i].parte;
    const pressione_disegnata& p = f.pressioni[i];
    const bool contato = !parte.fessura || parte.z0 < double{strati[i].potenza};
    trazione = trazione || (parte.fessura && parte.z0 != 0);
    in_acqua = in_acqua || (contato && (acqua[i].tetto != 0 || acqua[i].fondo != 0));
    efficace = efficace || (contato && (p.tetto != 0 || p.fondo != 0 || p.piega));
  }
  std::vector<legenda_voce> voci;
  if (efficace) voci.push_back({tipo_simbolo::efficace, "pressione efficace del terreno"});
  if (in_acqua) voci.push_back({tipo_simbolo::acqua, "pressione dell'acqua"});
  if (!f.fessure.empty()) voci.push_back({tipo_simbolo::fessure, "acqua nelle fessure"});
  if (trazione) voci.push_back({tipo_simbolo::trazione, "trazione non considerata"});
  if (!f.caratteristiche.empty())
    voci.push_back({tipo_simbolo::caratteristica, "pressioni caratteristiche statiche"});
  if (!d.falde.empty()) voci.push_back({tipo_simbolo::falda, "falda"});
  return voci;
}

void posa_legenda(const impaginazione& d, posatore& p, const std::vector<legenda_voce>& voci) {
  double x = margine;
  for (const legenda_voce& v : voci) {
    p.posa(simbolo{v.tipo, {x, d.y_legenda - 10, lato_simbolo, 10}});
    p.posa({testo_a(v.testo, x + lato_simbolo + 6, d.y_legenda)});
    x = destra_di(p.etichette.back().ingombro) + 18;
  }
}

// The footer, its file's name cut at destra as the heading's.
void posa_piede(const impaginazione& d, posatore& p, const identificazione& chi, double destra) {
  const std::string riga = con_nome_entro(chi.programma + " · file ", chi.file, " · " + chi.data,
                                          destra - (margine - 1));
  p.posa({testo_a(riga, margine, d.y_legenda + distacco_piede)});
}

// Boundaries drawn across: the labelled ones, and those between two layers
// thick enough to be told apart without a label.
std::vector<int> confini_da_tracciare(const impaginazione& d, const statica_muro& m,
                                      const std::vector<int>& etichettati) {
  const int n = static_cast<int>(m.strati.size());
  std::vector<int> tracciati;
  for (int j = 0; j <= n; ++j) {
    const bool sopra = j == 0 || spesso(d, m.strati[j - 1]);
    const bool sotto = j == n || spesso(d, m.strati[j]);
    const bool etichettato =
        std::find(etichettati.begin(), etichettati.end(), j) != etichettati.end();
    if (etichettato || (sopra && sotto)) tracciati.push_back(j);
  }
  return tracciati;
}

// The surcharge the figure draws: the one every document shows, when it
// prints as more than 0.
std::optional<double> sovraccarico_disegnato(double q) {
  if (!(q > 0) || stampa_zero(pressione(q))) return std::nullopt;
  return q;
}

// Where a layer's tension lies beyond the limit of its column, the depths
// of the cut edge; none where it fits.
std::optional<std::pair<double, double>> tratto_tagliato(const impaginazione& d,
                                                         const statica_strato& st,
                                                         const pressione_disegnata& k,
                                                         bool tutto_in_trazione) {
  const double limite = (d.x_limite_trazione - d.x_muro) / d.pixel_per_pressione;
  const double z1 = st.tetto, z2 = tutto_in_trazione ? st.fondo : st.tetto + st.parte.z0;
  const double p1 = k.tetto, p2 = tutto_in_trazione ? k.fondo : 0.0;
  // judged in pixels, as the picture cuts it
  const bool oltre1 = x_di(d, p1) < d.x_limite_trazione, oltre2 = x_di(d, p2) < d.x_limite_trazione;
  if (!oltre1 && !oltre2) return std::nullopt;
  if (oltre1 && oltre2) return std::pair{z1, z2};
  const double z_limite = z1 + (z2 - z1) * (limite - p1) / (p2 - p1);
  return oltre1 ? std::pair{z1, z_limite} : std::pair{z_limite, z2};
}

// The value of each tension cut at the limit of its column, beside its
// break mark.
void posa_interruzioni(impaginazione& d, posatore& p, std::span<const terreno> strati,
                       const figure_diagramma& f) {
  for (std::size_t i = 0; i < strati.size(); ++i) {
    const statica_strato& st = f.statica.strati[i];
    if (!st.parte.fessura || st.parte.z0 == 0) continue;
    const bool tutto = !(st.parte.z0 < double{strati[i].potenza});
    const pressione_disegnata& k = f.pressioni[i];
    const auto tagliato = tratto_tagliato(d, st, k, tutto);
    if (!tagliato) continue;
    const double y = (y_di(d, tagliato->first) + y_di(d, tagliato->second)) / 2;
    posa_valore(d, p, pressione(std::min(k.tetto, tutto ? k.fondo : 0.0)) + " kPa",
                d.x_limite_trazione + 10, y + 16, scarto_fessura);
  }
}

}  // namespace

bool si_sovrappongono(const riquadro& a, const riquadro& b) {
  // Boxes stacked line on line touch within rounding: a millionth of a pixel
  // is no overlap.
  constexpr double e = 1e-6;
  return a.x < b.x + b.larghezza - e && b.x < a.x + a.larghezza - e && a.y < b.y + b.altezza - e &&
         b.y < a.y + a.altezza - e;
}

double profondita_confine(const statica_muro& m, int j) {
  return j == 0 ? 0.0 : m.strati[j - 1].fondo;
}

double y_di(const impaginazione& p, double profondita) {
  return p.y_cima + (profondita - p.profondita_cima) * p.pixel_per_profondita;
}

double x_di(const impaginazione& p, double pressione) {
  return p.x_muro + pressione * p.pixel_per_pressione;
}

impaginazione impagina_diagramma(const stratigrafia& s, const figure_diagramma& f,
                                 const identificazione& chi) {
  const std::vector<terreno>& strati = s.strati;
  const statica_muro& m = f.statica;
  impaginazione d;
  d.sovraccarico = sovraccarico_disegnato(f.sovraccarico);
  const testi_diagramma t = testi_di(strati, f, d.sovraccarico);
  const intervallo pressioni = pressioni_disegnate(f);
  const intervallo profondita = profondita_disegnate(m);
  const double altezza = altezza_grafico(strati.size());
  const std::vector<double> tacche_z = tacche_di_profondita(profondita, altezza);
  const colonne c = colonne_di(t, testi_tacche(tacche_z), spazio_trazione_di(pressioni));
  fissa_scale(d, c, profondita, pressioni, altezza);
  posatore p;
  posa_fisse(d, p, c, pressioni);
  posa_quota(d, p, t, c, m);
  d.confini_etichettati = posa_confini(d, p, t, c, m, strati);
  posa_falde(d, p, c, m, strati);
  posa_risultante(d, p, t, c, m);
  posa_fessure(d, p, t, c, m);
  posa_sovraccarico(d, p, t, c);
  posa_strati(d, p, t, c, m);
  posa_interruzioni(d, p, strati, f);
  posa_tacche_profondita(d, p, c, tacche_z);
  d.confini_tracciati = confini_da_tracciare(d, m, d.confini_etichettati);
  posa_legenda(d, p, voci_legenda(strati, f, d));
  double destra = c.fine;
  for (const riquadro& r : p.occupati) destra = std::max(destra, destra_di(r));
  posa_testata(p, strati, chi, f, destra);
  posa_piede(d, p, chi, destra);
  d.larghezza = std::ceil(destra + margine);
  d.altezza = d.y_legenda + distacco_piede + discesa + margine;
  d.etichette = std::move(p.etichette);
  d.simboli = std::move(p.simboli);
  return d;
}
