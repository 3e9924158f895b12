// Writes the laid-out pressure diagram as SVG.

#include <algorithm>
#include <cmath>
#include <variant>

#include "model/acqua_fessure.h"
#include "model/combinazione_sismica.h"
#include "model/parti.h"
#include "model/progetto.h"
#include "model/ricalcolo.h"
#include "model/statica.h"
#include "numeri/testo.h"
#include "relazione/diagramma.h"
#include "relazione/intestazione.h"
#include "relazione/spinta_sismica.h"
#include "relazione/svg.h"
#include "relazione/valori_progetto.h"

namespace {

constexpr const char* colore_efficace = "#d9b26f";
constexpr const char* colore_acqua = "#6f9fd8";
constexpr const char* colore_trazione = "#f6d5d5";
constexpr const char* bordo_trazione = "#c0504d";
constexpr const char* colore_confine = "#808080";
constexpr const char* colore_falda = "#1f5fbf";
constexpr const char* colore_risultante = "#b22222";
constexpr const char* colore_sovraccarico = "#404040";
constexpr const char* colore_fessure = "#a9c8ee";
constexpr const char* colore_caratteristiche = "#303030";

using svg::linea;
using svg::n;
using svg::poligono;
using svg::punto;
using svg::rettangolo;
using svg::testo;
using svg::tratto;

// The thin outline in the fill's own colour closes the seams that
// anti-aliasing leaves between the areas of adjacent layers. Functions, not
// strings made at start: every run of the program would build them.
std::string pieno(const char* colore) {
  return std::string("fill=\"") + colore + "\" " + tratto(colore, 0.5);
}
std::string stile_trazione() {
  return std::string("fill=\"") + colore_trazione + "\" " + tratto(bordo_trazione, 1) +
         " stroke-dasharray=\"3 2\"";
}

std::string classe(const char* nome, std::size_t strato) {
  return std::string("class=\"") + nome + "\" id=\"" + nome + "-" + std::to_string(strato) + "\" ";
}

// The pressure of one layer between two depths, linear in depth.
struct lineare {
  double z1, z2, p1, p2;
  double a(double z) const { return z2 == z1 ? p1 : p1 + (p2 - p1) * (z - z1) / (z2 - z1); }
};

// The polygon's part right of x_min, the wall's side of the tension's cut.
std::vector<punto> ritagliato(const std::vector<punto>& punti, double x_min) {
  std::vector<punto> r;
  for (std::size_t i = 0; i < punti.size(); ++i) {
    const punto a = punti[i], b = punti[(i + 1) % punti.size()];
    const bool dentro_a = a.x >= x_min, dentro_b = b.x >= x_min;
    if (dentro_a) r.push_back(a);
    if (dentro_a != dentro_b) r.push_back({x_min, a.y + (b.y - a.y) * (x_min - a.x) / (b.x - a.x)});
  }
  return r;
}

// Two slanted strokes across the cut edge of a tension, at its middle, with
// the gap between them left white.
std::string interruzione(double x, double y1, double y2) {
  const double y = (y1 + y2) / 2;
  const std::string stile = tratto("#000000", 1);
  return "<g class=\"interruzione\">\n" +
         poligono({{x - 7, y + 2}, {x + 7, y - 4}, {x + 7, y + 1}, {x - 7, y + 7}},
                  "fill=\"#ffffff\" stroke=\"none\"") +
         linea(x - 7, y + 2, x + 7, y - 4, stile) + linea(x - 7, y + 7, x + 7, y + 1, stile) +
         "</g>\n";
}

// The tension left out, cut at the limit of its column with a break mark.
std::string trazione(const impaginazione& d, const std::vector<punto>& punti, std::size_t numero) {
  const std::vector<punto> t = ritagliato(punti, d.x_limite_trazione);
  std::string svg = poligono(t, classe("trazione", numero) + stile_trazione());
  const bool tagliata =
      std::any_of(punti.begin(), punti.end(), [&](punto p) { return p.x < d.x_limite_trazione; });
  if (!tagliata) return svg;
  double y1 = 1e300, y2 = -1e300;
  for (const punto& p : t)
    if (p.x == d.x_limite_trazione) y1 = std::min(y1, p.y), y2 = std::max(y2, p.y);
  return svg + interruzione(d.x_limite_trazione, y1, y2);
}

// The counted pressure of a layer, from where it starts to push down to its
// bottom: depth and pressure at each end and where it bends.
struct punto_pressione {
  double z, p;
};

std::vector<punto_pressione> pressione_contata(const statica_strato& st,
                                               const pressione_disegnata& p, double z_conta) {
  std::vector<punto_pressione> c{{z_conta, st.parte.fessura ? 0.0 : p.tetto}};
  if (p.piega && p.piega->profondita > z_conta && p.piega->profondita < st.fondo)
    c.push_back({p.piega->profondita, p.piega->pressione});
  c.push_back({st.fondo, p.fondo});
  return c;
}

// One layer's pressure: above its crack the tension, left out and drawn over
// the wall; below it, or over the whole layer without one, the counted part
// as the effective earth pressure from the wall and the water pressure
// beyond it. Where the counted part starts is the thrust's own crack, so
// the area drawn as counted is the layer's thrust.
std::string pressioni_strato(const impaginazione& d, const terreno& s, const statica_strato& st,
                             const pressione_disegnata& p, const acqua_strato& u,
                             std::size_t numero) {
  const lineare acqua{st.tetto, st.fondo, u.tetto, u.fondo};
  const double x0 = d.x_muro, yt = y_di(d, st.tetto), yb = y_di(d, st.fondo);
  std::string svg;
  const contributo& parte = st.parte;
  const double z_conta = parte.fessura ? st.tetto + parte.z0 : st.tetto;
  const bool tutto_in_trazione = parte.fessura && !(parte.z0 < double{s.potenza});
  if (parte.fessura && parte.z0 != 0) {
    std::vector<punto> t{{x0, yt}, {x_di(d, p.tetto), yt}};
    if (tutto_in_trazione) t.push_back({x_di(d, p.fondo), yb});
    t.push_back({x0, tutto_in_trazione ? yb : y_di(d, z_conta)});
    svg += trazione(d, t, numero);
  }
  if (tutto_in_trazione) return svg;
  const std::vector<punto_pressione> c = pressione_contata(st, p, z_conta);
  std::vector<punto> terra{{x0, y_di(d, z_conta)}}, bordo, totale;
  bool efficace = false, in_acqua = false;
  for (const punto_pressione& k : c) {
    const double uk = acqua.a(k.z);
    efficace = efficace || k.p - uk != 0;
    in_acqua = in_acqua || uk != 0;
    bordo.push_back({x_di(d, k.p - uk), y_di(d, k.z)});
    totale.push_back({x_di(d, k.p), y_di(d, k.z)});
  }
  terra.insert(terra.end(), bordo.begin(), bordo.end());
  terra.push_back({x0, yb});
  if (efficace) svg += poligono(terra, classe("efficace", numero) + pieno(colore_efficace));
  if (in_acqua) {
    std::vector<punto> a = totale;
    a.insert(a.end(), bordo.rbegin(), bordo.rend());
    svg += poligono(a, classe("acqua", numero) + pieno(colore_acqua));
  }
  return svg;
}

std::string pressioni(const impaginazione& d, std::span<const terreno> strati,
                      const figure_diagramma& f) {
  std::string s;
  for (std::size_t i = 0; i < strati.size(); ++i)
    s += pressioni_strato(d, strati[i], f.statica.strati[i], f.pressioni[i], f.acqua[i], i + 1);
  return s;
}

// The water in each crack: from 0 at the zone's top to its full pressure at
// the zone's bottom, pushing on the wall where the soil does not.
std::string acqua_nelle_fessure_disegnata(const impaginazione& d, const figure_diagramma& f) {
  std::string s;
  for (std::size_t k = 0; k < f.fessure.size(); ++k) {
    const zona_fessura& z = f.fessure[k];
    const double fondo = z.tetto + z.profondita;
    const double u = f.fattore_fessure * double{gamma_acqua} * z.profondita;
    s += poligono(
        {{d.x_muro, y_di(d, z.tetto)}, {x_di(d, u), y_di(d, fondo)}, {d.x_muro, y_di(d, fondo)}},
        classe("fessure", k + 1) + pieno(colore_fessure));
  }
  return s;
}

// The characteristic static pressures beside a case's, dashed.
std::string caratteristiche(const impaginazione& d, const figure_diagramma& f) {
  std::string s;
  const std::string stile = std::string("class=\"caratteristica\" ") +
                            tratto(colore_caratteristiche, 1.25) + " stroke-dasharray=\"6 3\"";
  for (const figure_diagramma::tratto& t : f.caratteristiche)
    s += linea(x_di(d, t.p1), y_di(d, t.z1), x_di(d, t.p2), y_di(d, t.z2), stile);
  return s;
}

// The wall's body, light, so that the tension drawn over it shows, and its
// back face, the zero of the pressures, in full.
std::string corpo_muro(const impaginazione& d, const statica_muro& m) {
  const double y1 = y_di(d, 0), y2 = y_di(d, m.altezza_muro);
  const riquadro r{d.x_muro - d.larghezza_muro, std::min(y1, y2), d.larghezza_muro,
                   std::abs(y2 - y1)};
  return rettangolo(r, std::string("class=\"muro\" fill=\"#eeeeee\" ") + tratto(colore_confine, 1));
}

std::string faccia_muro(const impaginazione& d, const statica_muro& m) {
  return linea(d.x_muro, y_di(d, 0), d.x_muro, y_di(d, m.altezza_muro), tratto("#000000", 1.5));
}

std::string confini(const impaginazione& d, const statica_muro& m) {
  std::string s;
  const std::string stile = tratto(colore_confine, 0.75);
  for (int j : d.confini_tracciati) {
    const double y = y_di(d, profondita_confine(m, j));
    s += linea(d.x_muro, y, d.x_fine_confini, y, stile);
  }
  for (int j : d.falde) {
    const double y = y_di(d, profondita_confine(m, j));
    s += linea(d.x_muro, y, d.x_fine_confini, y, tratto(colore_falda, 1.5));
  }
  return s;
}

// The pressure axis from 0 at the wall, and the depth ticks beside the
// wall's body: at round depths and at every boundary drawn.
std::string assi(const impaginazione& d, const statica_muro& m) {
  const std::string stile = tratto("#000000", 1);
  std::string s = linea(d.x_muro, d.y_asse, d.x_fine_grafico, d.y_asse, stile);
  for (double p : d.tacche) s += linea(x_di(d, p), d.y_asse, x_di(d, p), d.y_asse + 5, stile);
  const double x = d.x_tacche_profondita;
  for (double z : d.tacche_profondita) s += linea(x - 6, y_di(d, z), x, y_di(d, z), stile);
  for (int j : d.confini_tracciati) {
    const double y = y_di(d, profondita_confine(m, j));
    s += linea(x - 4, y, x, y, stile);
  }
  return s;
}

// An arrowhead at the point (x, y), pointing along (dx, dy), a unit vector.
std::string punta(double x, double y, double dx, double dy, const char* colore, double l = 8) {
  const double w = l * 0.45;
  return poligono({{x, y},
                   {x - dx * l - dy * w, y - dy * l + dx * w},
                   {x - dx * l + dy * w, y - dy * l - dx * w}},
                  std::string("fill=\"") + colore + "\" stroke=\"none\"");
}

// The dimension line of the height of retained soil, arrows at both ends.
std::string quota(const impaginazione& d, const statica_muro& m) {
  const double y1 = y_di(d, 0), y2 = y_di(d, m.altezza_muro), x = d.x_quota;
  const std::string stile = tratto("#000000", 0.75);
  std::string s = linea(x, y1, x, y2, stile) + linea(x - 4, y1, x + 4, y1, stile) +
                  linea(x - 4, y2, x + 4, y2, stile);
  if (std::abs(y2 - y1) >= 20) {
    const double verso = y2 > y1 ? 1 : -1;
    s += punta(x, y1, 0, -verso, "#000000", 6) + punta(x, y2, 0, verso, "#000000", 6);
  }
  return s;
}

// A row of arrows onto the ground over the soil side, joined at their tails.
std::string sovraccarico(const impaginazione& d) {
  if (!d.sovraccarico) return "";
  const double y = d.y_cima, alto = y - 22;
  const std::string stile = tratto(colore_sovraccarico, 1);
  std::string s = linea(d.x_muro, alto, d.x_fine_grafico, alto, stile);
  const int frecce = 12;
  for (int k = 0; k <= frecce; ++k) {
    const double x = d.x_muro + 4 + (d.x_fine_grafico - d.x_muro - 8) * k / frecce;
    s += linea(x, alto, x, y - 6, stile) + punta(x, y - 1, 0, 1, colore_sovraccarico, 6);
  }
  return "<g class=\"sovraccarico\">\n" + s + "</g>\n";
}

std::string simboli(const impaginazione& d) {
  std::string s;
  for (const simbolo& k : d.simboli) {
    const riquadro& r = k.ingombro;
    if (k.tipo == tipo_simbolo::efficace) s += rettangolo(r, pieno(colore_efficace));
    if (k.tipo == tipo_simbolo::acqua) s += rettangolo(r, pieno(colore_acqua));
    if (k.tipo == tipo_simbolo::trazione) s += rettangolo(r, stile_trazione());
    if (k.tipo == tipo_simbolo::fessure) s += rettangolo(r, pieno(colore_fessure));
    if (k.tipo == tipo_simbolo::caratteristica)
      s += linea(r.x, r.y + r.altezza / 2, r.x + r.larghezza, r.y + r.altezza / 2,
                 tratto(colore_caratteristiche, 1.25) + " stroke-dasharray=\"6 3\"");
    if (k.tipo == tipo_simbolo::falda)
      s +=
          poligono({{r.x, r.y}, {r.x + r.larghezza, r.y}, {r.x + r.larghezza / 2, r.y + r.altezza}},
                   std::string("fill=\"none\" ") + tratto(colore_falda, 1.5));
  }
  return s;
}

std::string richiami(const impaginazione& d) {
  std::string s;
  for (const richiamo& r : d.richiami) s += linea(r.x1, r.y1, r.x2, r.y2, tratto("#606060", 0.75));
  return s;
}

// An arrow onto the wall's back face at the resultant's height.
std::string risultante(const impaginazione& d, const statica_muro& m) {
  if (!m.altezza_risultante) return "";
  const double y = y_di(d, m.altezza_muro - *m.altezza_risultante), x = d.x_muro;
  return linea(d.x_valori - 4, y, x + 10, y, tratto(colore_risultante, 2)) +
         poligono({{x, y}, {x + 11, y - 5}, {x + 11, y + 5}},
                  std::string("fill=\"") + colore_risultante + "\" stroke=\"none\"");
}

std::string testa(const impaginazione& d, std::string_view titolo) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         n(d.larghezza) + "\" height=\"" + n(d.altezza) + "\" viewBox=\"0 0 " + n(d.larghezza) +
         " " + n(d.altezza) + "\" font-family=\"" + famiglia_carattere + "\" font-size=\"" +
         n(dimensione_carattere) + "\">\n<title>" + in_xml(titolo) + "</title>\n" +
         rettangolo({0, 0, d.larghezza, d.altezza}, "fill=\"#ffffff\"");
}

std::string campo_non_finito(std::span<const terreno> strati) {
  for (std::size_t i = 0; i < strati.size(); ++i) {
    const terreno& s = strati[i];
    const char* campo = !std::isfinite(s.potenza) ? "potenza"
                        : !std::isfinite(s.sa1)   ? "sa1"
                        : !std::isfinite(s.sa2)   ? "sa2"
                                                  : nullptr;
    if (campo) return "strato " + std::to_string(i + 1) + ": valore non finito di " + campo;
  }
  return "";
}

// The figures of the pressures of s as stored: the characteristic static
// ones, or those of a case's layers.
figure_diagramma figure_statiche(const stratigrafia& s) {
  figure_diagramma f;
  f.statica = calcola_statica(s);
  f.acqua = acqua_negli_strati(s.strati);
  for (const terreno& t : s.strati) f.pressioni.push_back({double{t.sa1}, double{t.sa2}, {}});
  f.sovraccarico = double{s.sovraccarico};
  return f;
}

// The total of a case in place of the layers' own.
void con_totale(statica_muro& m, double spinta, double momento) {
  m.spinta_totale = spinta;
  m.momento = momento;
  m.altezza_risultante = std::nullopt;
  if (spinta > 0) m.altezza_risultante = altezza_di(spinta, momento);
}

// On the actions every pressure is gamma_G1 times that of the layers of
// the actions' way, the water's too.
figure_diagramma figure_sulle_azioni(const spinta_di_progetto& p, double g1, double q) {
  figure_diagramma f = figure_statiche(p.strati_azioni);
  for (pressione_disegnata& k : f.pressioni) k = {g1 * k.tetto, g1 * k.fondo, {}};
  for (acqua_strato& u : f.acqua) u = {g1 * u.tetto, g1 * u.fondo};
  for (statica_strato& st : f.statica.strati) st.parte.spinta *= g1;
  con_totale(f.statica, p.azioni.spinta, p.azioni.momento);
  f.sovraccarico = q;
  return f;
}

// A layer's pressure at depth z below its top, counted as the thrust counts
// it: 0 above a crack.
double contata_a(const terreno& s, const contributo& c, double z) {
  if (c.fessura && (z < c.z0 || !(s.sa2 > 0))) return 0;
  const double h = s.potenza;
  return h == 0 ? double{s.sa1} : double{s.sa1} + (double{s.sa2} - double{s.sa1}) * z / h;
}

double lineare_a(const terreno& s, double z) {
  const double h = s.potenza;
  return h == 0 ? double{s.sa1} : double{s.sa1} + (double{s.sa2} - double{s.sa1}) * z / h;
}

// On the effects, depth by depth, gamma_G1 times the pressure without the
// surcharge (earth and water) and gamma_Q times what the surcharge adds,
// each counted as its thrust counts it, so that each layer's area is
// gamma_G1 S(0) + gamma_Q (S(q) - S(0)) of it. It bends where the pressure
// without the surcharge starts to push. The tension left out is gamma_G1
// times the one under the surcharge, the soil's own.
pressione_disegnata sugli_effetti(const terreno& q, const terreno& zero, const statica_strato& st,
                                  double g1, double gq) {
  const contributo cq = contributo_strato(q), c0 = contributo_strato(zero);
  const double h = q.potenza;
  const auto di_progetto = [&](double z) {
    const double p0 = contata_a(zero, c0, z);
    return g1 * p0 + gq * (contata_a(q, cq, z) - p0);
  };
  pressione_disegnata p;
  p.tetto = cq.fessura ? g1 * double{q.sa1} : di_progetto(0);
  const bool tutto_in_trazione = cq.fessura && !(cq.z0 < h);
  p.fondo = tutto_in_trazione ? g1 * double{q.sa2} : di_progetto(h);
  if (c0.fessura && c0.z0 < h && (!cq.fessura || c0.z0 > cq.z0))
    p.piega = pressione_disegnata::punto_di_piega{st.tetto + c0.z0, gq * lineare_a(q, c0.z0)};
  return p;
}

figure_diagramma figure_sugli_effetti(const spinta_di_progetto& p, double g1, double gq) {
  const stratigrafia& s = p.strati;
  const stratigrafia senza = s.sovraccarico == 0 ? s : ricalcolata(s.strati, 0.0f);
  figure_diagramma f = figure_statiche(s);
  for (std::size_t i = 0; i < s.strati.size(); ++i) {
    statica_strato& st = f.statica.strati[i];
    const contributo c0 = contributo_strato(senza.strati[i]);
    f.pressioni[i] = sugli_effetti(s.strati[i], senza.strati[i], st, g1, gq);
    st.parte.spinta = g1 * c0.spinta + gq * (st.parte.spinta - c0.spinta);
  }
  for (acqua_strato& u : f.acqua) u = {g1 * u.tetto, g1 * u.fondo};
  con_totale(f.statica, p.effetti.spinta, p.effetti.momento);
  f.sovraccarico = gq * double{s.sovraccarico};
  return f;
}

figure_diagramma figure_della_via(const stratigrafia& s, const spinta_di_progetto& p, via v,
                                  std::string_view quale) {
  const double g1 = approccio_2.azioni.g1.sfavorevole, gq = approccio_2.azioni.q.sfavorevole;
  const std::string nome = "di progetto " + std::string(approccio_2.spinta);
  figure_diagramma f = v == via::azioni ? figure_sulle_azioni(p, g1, gq * double{s.sovraccarico})
                                        : figure_sugli_effetti(p, g1, gq);
  const char* come = v == via::azioni ? "sulle azioni (6.2.2a)" : "sugli effetti (6.2.2b)";
  f.caso = {nome + " sul muro, " + come + (quale.empty() ? "" : ", ") + std::string(quale), nome};
  return f;
}

// The design pressures of A1+M1 by the way with the larger thrust, the
// effects where the two print the same.
figure_diagramma figure_di_progetto(const stratigrafia& s, const opzioni_di_calcolo& o) {
  const spinta_di_progetto p = calcola_valori_di_progetto(s, o);
  const std::optional<via> maggiore = via_maggiore(p);
  return figure_della_via(s, p, maggiore.value_or(via::effetti),
                          maggiore ? "spinta maggiore" : "la stessa spinta delle azioni");
}

const sisma_muro* spinta_di(const caso_sismico& c) { return std::get_if<sisma_muro>(&c.esito); }

// The wall's case of the direction with the larger S_E, s = +1 where the
// two are the same; none when neither is in equilibrium.
const caso_sismico* verso_maggiore(const std::vector<caso_sismico>& casi) {
  const caso_sismico* scelto = nullptr;
  for (const caso_sismico& c : casi) {
    if (c.di != caso_sismico_di::muro || spinta_di(c) == nullptr) continue;
    if (scelto == nullptr || spinta_di(c)->spinta > spinta_di(*scelto)->spinta) scelto = &c;
  }
  return scelto;
}

// Why the direction c is the one drawn, against the other of its case.
std::string quale_verso(const std::vector<caso_sismico>& casi, const caso_sismico& c) {
  for (const caso_sismico& altro : casi) {
    if (altro.di != c.di || altro.s == c.s) continue;
    if (spinta_di(altro) == nullptr) return "il solo verso in equilibrio";
    if (in_decimali(spinta_di(altro)->spinta, 2) == in_decimali(spinta_di(c)->spinta, 2))
      return "i due versi danno la stessa S_E";
  }
  return "S_E maggiore";
}

figure_diagramma figure_sismiche_di(const stratigrafia& s, const dati_sismici& dati,
                                    const opzioni_di_calcolo& o) {
  const figure_sismiche fs = calcola_sisma_dei_dati(s, dati, o);
  figure_diagramma f;
  if (std::holds_alternative<sisma_rifiutato>(fs.esito)) {
    f.rifiuto = avvisi_spinta_sismica(fs.esito).front();
    return f;
  }
  const auto& combinazione = std::get<sisma_di_combinazione>(fs.esito);
  const caso_sismico* c = verso_maggiore(combinazione.casi);
  if (c == nullptr) {
    f.rifiuto = "in nessuno dei due versi il terreno è in equilibrio: nessuna spinta sismica";
    return f;
  }
  const sisma_muro& m = *spinta_di(*c);
  f = figure_statiche(combinazione.strati);
  for (std::size_t i = 0; i < m.strati.size(); ++i) {
    const sisma_strato& k = m.strati[i];
    f.pressioni[i] = {k.sigma_tetto, k.sigma_fondo, {}};
    f.statica.strati[i].parte = k.parte;
  }
  con_totale(f.statica, m.spinta, m.momento);
  const auto [kh, kv] = coefficienti_stampati(dati, fs.coefficienti.azione, c->di);
  const std::string verso = c->s == verso::piu ? "+1" : "−1";
  f.caso = {"sismiche sul muro (Mononobe-Okabe), caso " + std::string(nome_caso(c->di)) +
                ", kh = " + kh + ", kv = " + kv + ", s = " + verso + ", " +
                quale_verso(combinazione.casi, *c),
            "sismiche"};
  return f;
}

// The counted part of each characteristic layer, to be drawn beside a case.
std::vector<figure_diagramma::tratto> tratti_caratteristici(const stratigrafia& s) {
  const statica_muro m = calcola_statica(s);
  std::vector<figure_diagramma::tratto> t;
  for (std::size_t i = 0; i < s.strati.size(); ++i) {
    const terreno& k = s.strati[i];
    const statica_strato& st = m.strati[i];
    if (st.parte.fessura && !(st.parte.z0 < double{k.potenza})) continue;
    const double z1 = st.parte.fessura ? st.tetto + st.parte.z0 : st.tetto;
    t.push_back({z1, st.parte.fessura ? 0.0 : double{k.sa1}, st.fondo, double{k.sa2}});
  }
  return t;
}

}  // namespace

figure_diagramma figure_del_diagramma(const stratigrafia& s) { return figure_statiche(s); }

figure_diagramma figure_di_progetto(const stratigrafia& s, via v) {
  return figure_della_via(s, calcola_valori_di_progetto(s), v, "");
}

figure_diagramma figure_del_diagramma(const lavoro& l) {
  const bool caso = l.sezioni.sisma || l.sezioni.ntc;
  // The soil's pressures, with the request's pi; the water of the cracks is
  // drawn over them, and added to the resultant below.
  const opzioni_di_calcolo asciutte{l.calcolo.pi, false};
  figure_diagramma f = l.sezioni.sisma ? figure_sismiche_di(l.strati, *l.sezioni.sisma, asciutte)
                       : l.sezioni.ntc ? figure_di_progetto(l.strati, asciutte)
                                       : figure_statiche(l.strati);
  if (!f.rifiuto.empty()) return f;
  if (caso) f.caratteristiche = tratti_caratteristici(l.strati);
  if (l.calcolo.fessure_piene) {
    const acqua_fessure w = acqua_nelle_fessure(f.statica.strati, f.statica.altezza_muro);
    f.fessure = w.zone;
    // the water is a permanent action, G1, in the design
    if (l.sezioni.ntc && !l.sezioni.sisma) f.fattore_fessure = approccio_2.azioni.g1.sfavorevole;
    con_totale(f.statica, f.statica.spinta_totale + f.fattore_fessure * w.totale.spinta,
               f.statica.momento + f.fattore_fessure * w.totale.momento);
  }
  return f;
}

std::string motivo_rifiuto_diagramma(std::span<const terreno> strati) {
  if (strati.empty()) return "nessuno strato";
  return campo_non_finito(strati);
}

esito_diagramma diagramma_svg(const lavoro& l) {
  if (std::string motivo = motivo_rifiuto_diagramma(l.strati.strati); !motivo.empty())
    return {"", std::move(motivo)};
  const figure_diagramma f = figure_del_diagramma(l);
  if (!f.rifiuto.empty()) return {"", f.rifiuto};
  return {svg_del_diagramma(l.strati, f, l.id), ""};
}

std::string svg_del_diagramma(const stratigrafia& s, const figure_diagramma& f,
                              const identificazione& chi) {
  const std::vector<terreno>& strati = s.strati;
  const impaginazione d = impagina_diagramma(s, f, chi);
  const statica_muro& m = f.statica;
  std::string titolo = "Diagramma delle pressioni " + f.caso.breve + ": " + chi.file;
  if (const std::string lavoro = lavoro_in_una_riga(chi); !lavoro.empty())
    titolo = lavoro + " · " + titolo;
  std::string svg = testa(d, titolo) + corpo_muro(d, m) + pressioni(d, strati, f) +
                    acqua_nelle_fessure_disegnata(d, f) + confini(d, m) + faccia_muro(d, m) +
                    caratteristiche(d, f) + assi(d, m) + quota(d, m) + sovraccarico(d) +
                    simboli(d) + richiami(d) + risultante(d, m);
  for (const etichetta& e : d.etichette) svg += testo(e);
  return svg + "</svg>\n";
}
