// Lays out the pressure diagram: the scales, the columns and every label.

#include <algorithm>
#include <cmath>

#include "model/statica.h"
#include "relazione/diagramma.h"
#include "relazione/testo.h"

namespace {

// Widths of DejaVu Sans, the widest of the fonts named, in ems, grouped and
// rounded up: an estimate that stays above the width drawn.
double em(unsigned char c) {
  static constexpr std::string_view stretti = " !',./:;I[]ijl|f";
  static constexpr std::string_view medi = "()-rt\"";
  static constexpr std::string_view larghi = "mwMW%@#&+<=>~^";
  const auto in = [c](std::string_view gruppo) {
    return gruppo.find(static_cast<char>(c)) != std::string_view::npos;
  };
  if (c >= 0x80) return 1.1;  // outside ASCII: a Greek letter, a sign, a name's letter
  if (in(stretti)) return 0.36;
  if (in(medi)) return 0.47;
  if (in(larghi)) return 1.0;
  if (c >= 'A' && c <= 'Z') return 0.8;
  return 0.65;
}

constexpr double ascesa = 12;  // a label's box above its baseline, accents included
constexpr double discesa = 3;  // and below it
constexpr double altezza_riga = ascesa + discesa;

constexpr double margine = 16;
constexpr double larghezza_grafico = 420;
// Taller for many layers, so that every tenth boundary keeps room for its
// values, up to a height that still fits a page.
double altezza_grafico(std::size_t numero_strati) {
  return std::clamp(3.0 * static_cast<double>(numero_strati), 600.0, 1500.0);
}
constexpr double spazio = 12;  // between columns
constexpr double lato_simbolo = 12;
constexpr double y_titolo = 24, y_dati = 42, y_unita = 60, y_didascalie = 84, y_tacche = 102;
constexpr double y_cima_grafico = 126;
constexpr double distacco_legenda = 34;  // below the plot

riquadro ingombro_di(const etichetta& e) {
  const double l = larghezza_stimata(e.testo, e.grassetto);
  double x = e.x - 1;
  if (e.allineamento == ancoraggio::centro) x = e.x - l / 2;
  if (e.allineamento == ancoraggio::fine) x = e.x - l + 1;
  return {x, e.y - ascesa, l, altezza_riga};
}

etichetta testo_a(std::string testo, double x, double y, ancoraggio a = ancoraggio::inizio,
                  bool grassetto = false) {
  etichetta e{std::move(testo), x, y, a, grassetto, {}};
  e.ingombro = ingombro_di(e);
  return e;
}

double destra_di(const riquadro& r) { return r.x + r.larghezza; }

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
    for (const etichetta& e : gruppo)
      if (!libero(e.ingombro)) return false;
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
};

std::string cifre(double v) { return in_cifre(v, 4); }

// The texts whose widths set the columns, before any is placed.
struct testi_diagramma {
  std::vector<std::string> profondita;  // per boundary
  std::vector<std::string> sopra;       // per boundary: sa2 of the layer above, or empty
  std::vector<std::string> sotto;       // per boundary: sa1 of the layer below, or empty
  std::vector<std::string> strati;      // per layer
  std::vector<std::string> fessure;     // per layer, empty without a crack
  std::string risultante;               // empty without one
};

testi_diagramma testi_di(std::span<const terreno> strati, const statica_muro& m) {
  testi_diagramma t;
  const int n = static_cast<int>(strati.size());
  for (int j = 0; j <= n; ++j) {
    t.profondita.push_back(cifre(profondita_confine(m, j)));
    t.sopra.push_back(j > 0 ? cifre(strati[j - 1].sa2) : "");
    t.sotto.push_back(j < n ? cifre(strati[j].sa1) : "");
    if (t.sopra.back() == t.sotto.back()) t.sotto.back().clear();  // one value will do
  }
  for (int i = 0; i < n; ++i) {
    const terreno& s = strati[i];
    t.strati.push_back(std::to_string(i + 1) + ": γ " + cifre(s.gamma) + ", c " +
                       cifre(s.coesione) + ", φ " + cifre(s.attrito));
    const contributo& parte = m.strati[i].parte;
    t.fessure.push_back(parte.fessura ? "z0 = " + cifre(parte.z0) + ": trazione non considerata"
                                      : "");
  }
  if (m.altezza_risultante)
    t.risultante = "R = " + cifre(m.spinta_totale) + " kN/m a " + cifre(*m.altezza_risultante) +
                   " m dalla base";
  return t;
}

double piu_largo(const std::vector<std::string>& testi, double almeno = 0) {
  for (const std::string& t : testi) almeno = std::max(almeno, larghezza_stimata(t));
  return almeno;
}

constexpr const char* didascalia_profondita = "profondità";
constexpr const char* didascalia_pressione = "pressione attiva";
constexpr const char* didascalia_strati = "strato: γ, c, φ";

// x of the columns, from the left.
struct colonne {
  double fine_profondita;  // the depth labels end here
  double muro;             // the wall's face, where the pressure plot begins
  double valori;           // the pressure labels start here
  double falda;            // the water-table marks
  double strati;           // the layer labels start here
  double fine;             // the right end of the layer labels
};

colonne colonne_di(const testi_diagramma& t) {
  colonne c;
  c.fine_profondita = margine + piu_largo(t.profondita, larghezza_stimata(didascalia_profondita));
  c.muro = c.fine_profondita + 8 + spessore_muro;
  c.valori = c.muro + larghezza_grafico + spazio;
  const double valori = std::max({piu_largo(t.sopra), piu_largo(t.sotto), piu_largo(t.fessure),
                                  larghezza_stimata(t.risultante)});
  c.falda = c.valori + valori + spazio;
  c.strati = c.falda + lato_simbolo + spazio;
  c.fine = c.strati + piu_largo(t.strati, larghezza_stimata(didascalia_strati));
  return c;
}

struct intervallo {
  double minimo, massimo;
};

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

// Zero and every sa1 and sa2; 0 to 1 when all are zero.
intervallo pressioni_disegnate(std::span<const terreno> strati) {
  intervallo p{0, 0};
  for (const terreno& s : strati)
    p = {std::min({p.minimo, double{s.sa1}, double{s.sa2}}),
         std::max({p.massimo, double{s.sa1}, double{s.sa2}})};
  if (p.massimo == p.minimo) p.massimo = 1;
  return p;
}

void fissa_scale(impaginazione& d, const colonne& c, intervallo z, intervallo p, double altezza) {
  d.x_muro = c.muro;
  d.pixel_per_pressione = larghezza_grafico / (p.massimo - p.minimo);
  d.x_zero = c.muro - p.minimo * d.pixel_per_pressione;
  d.y_cima = y_cima_grafico;
  d.profondita_cima = z.minimo;
  d.pixel_per_profondita = z.massimo > z.minimo ? altezza / (z.massimo - z.minimo) : 0;
  d.y_legenda = y_cima_grafico + altezza + distacco_legenda;
  d.x_fine_grafico = c.muro + larghezza_grafico;
  d.x_valori = c.valori;
  d.x_fine_confini = c.fine;
}

struct tacca {
  double pressione;
  etichetta testo;
};

bool affiancate(const std::vector<tacca>& t) {
  for (std::size_t i = 1; i < t.size(); ++i)
    if (destra_di(t[i - 1].testo.ingombro) + 6 > t[i].testo.ingombro.x) return false;
  return true;
}

// The marks of the pressure axis, as many as fit side by side, a step of 1,
// 2 or 5 times a power of ten apart. A single mark always fits.
std::vector<tacca> tacche(const impaginazione& d, intervallo p) {
  double decade = std::pow(10.0, std::floor(std::log10((p.massimo - p.minimo) / 10)));
  for (;; decade *= 10) {
    for (double m : {1.0, 2.0, 5.0}) {
      const double passo = m * decade;
      std::vector<tacca> t;
      for (double k = std::ceil(p.minimo / passo); k <= std::floor(p.massimo / passo); ++k) {
        const double v = k * passo + 0.0;  // no "-0" on the axis
        t.push_back({v, testo_a(cifre(v), x_di(d, v), y_tacche, ancoraggio::centro)});
      }
      if (affiancate(t)) return t;
    }
  }
}

std::vector<std::string> righe_intestazione(std::span<const terreno> strati,
                                            std::string_view nome_file, const statica_muro& m) {
  return {"Diagramma delle pressioni attive sul muro (metodo di Rankine)",
          "File: " + mostrabile(nome_file) + " · " + std::to_string(strati.size()) +
              (strati.size() == 1 ? " strato" : " strati") + " · altezza del muro " +
              cifre(m.altezza_muro),
          "Profondità in m, pressioni in kPa, spinta in kN/m: vale ogni sistema coerente in cui "
          "l'acqua pesa 10"};
}

// The legend, in a row below the picture.
void posa_legenda(const impaginazione& d, posatore& p) {
  const struct {
    tipo_simbolo tipo;
    const char* testo;
  } voci[] = {{tipo_simbolo::spinta, "spinta attiva"},
              {tipo_simbolo::trazione, "trazione non considerata"},
              {tipo_simbolo::falda, "falda"}};
  double x = margine;
  for (const auto& v : voci) {
    p.posa(simbolo{v.tipo, {x, d.y_legenda - 10, lato_simbolo, 10}});
    p.posa({testo_a(v.testo, x + lato_simbolo + 6, d.y_legenda)});
    x = destra_di(p.etichette.back().ingombro) + 18;
  }
}

// Everything whose place does not depend on the layers.
void posa_fisse(impaginazione& d, posatore& p, const std::vector<std::string>& righe,
                const colonne& c, intervallo pressioni) {
  p.posa({testo_a(righe[0], margine, y_titolo, ancoraggio::inizio, true)});
  p.posa({testo_a(righe[1], margine, y_dati)});
  p.posa({testo_a(righe[2], margine, y_unita)});
  p.posa({testo_a(didascalia_profondita, c.fine_profondita, y_didascalie, ancoraggio::fine)});
  p.posa({testo_a(didascalia_pressione, c.muro, y_didascalie)});
  p.posa({testo_a(didascalia_strati, c.strati, y_didascalie)});
  for (const tacca& t : tacche(d, pressioni)) {
    p.posa({t.testo});
    d.tacche.push_back(t.pressione);
  }
  posa_legenda(d, p);
}

// The depth of boundary j on the left; on the right sa2 of the layer above
// just over the line and sa1 of the layer below just under it.
std::vector<etichetta> gruppo_confine(const impaginazione& d, const testi_diagramma& t,
                                      const colonne& c, const statica_muro& m, int j) {
  const double y = y_di(d, profondita_confine(m, j));
  std::vector<etichetta> g{testo_a(t.profondita[j], c.fine_profondita, y + 4, ancoraggio::fine)};
  if (!t.sopra[j].empty()) g.push_back(testo_a(t.sopra[j], c.valori, y - discesa));
  if (!t.sotto[j].empty()) g.push_back(testo_a(t.sotto[j], c.valori, y + ascesa));
  return g;
}

// The inner boundaries in the order they claim room: every tenth, then every
// fifth, then the rest.
std::vector<int> ordine_confini_interni(int n) {
  std::vector<int> ordine;
  for (int j = 1; j < n; ++j) ordine.push_back(j);
  const auto rango = [](int j) { return j % 10 == 0 ? 0 : j % 5 == 0 ? 1 : 2; };
  std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) { return rango(a) < rango(b); });
  return ordine;
}

void posa_falde(impaginazione& d, posatore& p, const colonne& c, const statica_muro& m,
                std::span<const terreno> strati) {
  for (std::size_t i = 0; i < strati.size(); ++i) {
    if (strati[i].sotto_falda == 0 || (i > 0 && strati[i - 1].sotto_falda != 0)) continue;
    const int j = static_cast<int>(i);  // the boundary at the layer's top
    const double y = y_di(d, profondita_confine(m, j));
    if (p.posa(simbolo{tipo_simbolo::falda, {c.falda, y - 11, lato_simbolo, 10}}))
      d.falde.push_back(j);
  }
}

bool spesso(const impaginazione& d, const statica_strato& s) {
  return std::abs(y_di(d, s.fondo) - y_di(d, s.tetto)) >= altezza_riga;
}

// A crack's depth, in the middle of the tension it leaves out, and a layer's
// soil only where the layer is thick enough to hold a label.
void posa_fessure(const impaginazione& d, posatore& p, const testi_diagramma& t, const colonne& c,
                  const statica_muro& m) {
  for (std::size_t i = 0; i < m.strati.size(); ++i) {
    if (t.fessure[i].empty() || !spesso(d, m.strati[i])) continue;
    const double y = y_di(d, m.strati[i].tetto + m.strati[i].parte.z0 / 2);
    p.posa({testo_a(t.fessure[i], c.valori, y + 4)});
  }
}

void posa_strati(const impaginazione& d, posatore& p, const testi_diagramma& t, const colonne& c,
                 const statica_muro& m) {
  for (std::size_t i = 0; i < m.strati.size(); ++i) {
    if (!spesso(d, m.strati[i])) continue;
    const double y1 = y_di(d, m.strati[i].tetto), y2 = y_di(d, m.strati[i].fondo);
    p.posa({testo_a(t.strati[i], c.strati, (y1 + y2) / 2 + 4)});
  }
}

// The boundaries claim room after the resultant and the water table: the top
// and the base of the wall first, then the cracks, then the others.
std::vector<int> posa_confini(const impaginazione& d, posatore& p, const testi_diagramma& t,
                              const colonne& c, const statica_muro& m) {
  const int n = static_cast<int>(m.strati.size());
  std::vector<int> etichettati;
  const auto prova = [&](int j) {
    if (p.posa(gruppo_confine(d, t, c, m, j))) etichettati.push_back(j);
  };
  prova(0);
  if (n > 0) prova(n);
  posa_fessure(d, p, t, c, m);
  for (int j : ordine_confini_interni(n)) prova(j);
  return etichettati;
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

}  // namespace

bool si_sovrappongono(const riquadro& a, const riquadro& b) {
  return a.x < b.x + b.larghezza && b.x < a.x + a.larghezza && a.y < b.y + b.altezza &&
         b.y < a.y + a.altezza;
}

double profondita_confine(const statica_muro& m, int j) {
  return j == 0 ? 0.0 : m.strati[j - 1].fondo;
}

double larghezza_stimata(std::string_view testo, bool grassetto) {
  if (testo.empty()) return 0;
  double ems = 0;
  for (char c : testo) {
    const auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0) != 0x80) ems += em(b);  // once per character, not per byte
  }
  return ems * dimensione_carattere * (grassetto ? 1.15 : 1.0) + 2;
}

double y_di(const impaginazione& p, double profondita) {
  return p.y_cima + (profondita - p.profondita_cima) * p.pixel_per_profondita;
}

double x_di(const impaginazione& p, double pressione) {
  return p.x_zero + pressione * p.pixel_per_pressione;
}

impaginazione impagina_diagramma(std::span<const terreno> strati, std::string_view nome_file) {
  const statica_muro m = calcola_statica(strati);
  const testi_diagramma t = testi_di(strati, m);
  const colonne c = colonne_di(t);
  const intervallo pressioni = pressioni_disegnate(strati);
  impaginazione d;
  fissa_scale(d, c, profondita_disegnate(m), pressioni, altezza_grafico(strati.size()));
  posatore p;
  posa_fisse(d, p, righe_intestazione(strati, nome_file, m), c, pressioni);
  if (m.altezza_risultante) {
    const double y = y_di(d, m.altezza_muro - *m.altezza_risultante);
    p.posa({testo_a(t.risultante, c.valori, y + 4)});
  }
  posa_falde(d, p, c, m, strati);
  d.confini_etichettati = posa_confini(d, p, t, c, m);
  d.confini_tracciati = confini_da_tracciare(d, m, d.confini_etichettati);
  posa_strati(d, p, t, c, m);
  double destra = c.fine;
  for (const riquadro& r : p.occupati) destra = std::max(destra, destra_di(r));
  d.larghezza = std::ceil(destra + margine);
  d.altezza = d.y_legenda + discesa + margine;
  d.etichette = std::move(p.etichette);
  d.simboli = std::move(p.simboli);
  return d;
}
