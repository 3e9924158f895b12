// Writes the laid-out pressure diagram as SVG.

#include <cmath>

#include "model/parti.h"
#include "model/statica.h"
#include "numeri/testo.h"
#include "relazione/diagramma.h"
#include "relazione/intestazione.h"

namespace {

constexpr const char* colore_efficace = "#d9b26f";
constexpr const char* colore_acqua = "#6f9fd8";
constexpr const char* colore_trazione = "#f6d5d5";
constexpr const char* bordo_trazione = "#c0504d";
constexpr const char* colore_confine = "#808080";
constexpr const char* colore_falda = "#1f5fbf";
constexpr const char* colore_risultante = "#b22222";
constexpr const char* colore_sovraccarico = "#404040";

std::string n(double v) { return in_decimali(v, 2); }

struct punto {
  double x, y;
};

// attributi: the shape's own attributes and its style, blank-separated.
std::string poligono(const std::vector<punto>& punti, std::string_view attributi) {
  std::string s = "<polygon points=\"";
  for (std::size_t i = 0; i < punti.size(); ++i) {
    if (i > 0) s += ' ';
    s.append(n(punti[i].x)).append(",").append(n(punti[i].y));
  }
  return s + "\" " + std::string(attributi) + "/>\n";
}

std::string linea(double x1, double y1, double x2, double y2, std::string_view stile) {
  return "<line x1=\"" + n(x1) + "\" y1=\"" + n(y1) + "\" x2=\"" + n(x2) + "\" y2=\"" + n(y2) +
         "\" " + std::string(stile) + "/>\n";
}

std::string rettangolo(const riquadro& r, std::string_view stile) {
  return "<rect x=\"" + n(r.x) + "\" y=\"" + n(r.y) + "\" width=\"" + n(r.larghezza) +
         "\" height=\"" + n(r.altezza) + "\" " + std::string(stile) + "/>\n";
}

std::string tratto(const char* colore, double spessore) {
  return std::string("stroke=\"") + colore + "\" stroke-width=\"" + n(spessore) + "\"";
}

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

// One layer's pressure: above its crack the tension, left out and drawn over
// the wall; below it, or over the whole layer without one, the counted part
// as the effective earth pressure from the wall and the water pressure
// beyond it. Where the counted part starts is the thrust's own crack, so
// the area drawn as counted is the layer's thrust.
std::string pressioni_strato(const impaginazione& d, const terreno& s, const statica_strato& st,
                             const acqua_strato& u, std::size_t numero) {
  const lineare acqua{st.tetto, st.fondo, u.tetto, u.fondo};
  const double x0 = d.x_muro, yt = y_di(d, st.tetto), yb = y_di(d, st.fondo);
  std::string svg;
  const contributo& parte = st.parte;
  const double z_conta = parte.fessura ? st.tetto + parte.z0 : st.tetto;
  const bool tutto_in_trazione = parte.fessura && !(parte.z0 < double{s.potenza});
  if (parte.fessura && parte.z0 != 0) {
    std::vector<punto> t{{x0, yt}, {x_di(d, s.sa1), yt}};
    if (tutto_in_trazione) t.push_back({x_di(d, s.sa2), yb});
    t.push_back({x0, tutto_in_trazione ? yb : y_di(d, z_conta)});
    svg += poligono(t, classe("trazione", numero) + stile_trazione());
  }
  if (tutto_in_trazione) return svg;
  const double ya = y_di(d, z_conta);
  const double pa = parte.fessura ? 0.0 : double{s.sa1}, pb = s.sa2;
  const double ua = acqua.a(z_conta), ub = u.fondo;
  const double ea = pa - ua, eb = pb - ub;
  if (ea != 0 || eb != 0)
    svg += poligono({{x0, ya}, {x_di(d, ea), ya}, {x_di(d, eb), yb}, {x0, yb}},
                    classe("efficace", numero) + pieno(colore_efficace));
  if (ua != 0 || ub != 0)
    svg += poligono({{x_di(d, ea), ya}, {x_di(d, pa), ya}, {x_di(d, pb), yb}, {x_di(d, eb), yb}},
                    classe("acqua", numero) + pieno(colore_acqua));
  return svg;
}

std::string pressioni(const impaginazione& d, std::span<const terreno> strati,
                      const figure_diagramma& f) {
  std::string s;
  for (std::size_t i = 0; i < strati.size(); ++i)
    s += pressioni_strato(d, strati[i], f.statica.strati[i], f.acqua[i], i + 1);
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

std::string testo(const etichetta& e) {
  static constexpr const char* ancore[] = {"start", "middle", "end"};
  return "<text x=\"" + n(e.x) + "\" y=\"" + n(e.y) + "\" text-anchor=\"" +
         ancore[static_cast<int>(e.allineamento)] + "\"" +
         (e.grassetto ? " font-weight=\"bold\"" : "") + ">" + in_xml(e.testo) + "</text>\n";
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

}  // namespace

figure_diagramma figure_del_diagramma(const stratigrafia& s) {
  return {calcola_statica(s), acqua_negli_strati(s.strati)};
}

std::string motivo_rifiuto_diagramma(std::span<const terreno> strati) {
  if (strati.empty()) return "nessuno strato";
  return campo_non_finito(strati);
}

esito_diagramma diagramma_svg(const lavoro& l) {
  const std::vector<terreno>& strati = l.strati.strati;
  const identificazione& chi = l.id;
  if (std::string motivo = motivo_rifiuto_diagramma(strati); !motivo.empty())
    return {"", std::move(motivo)};
  const figure_diagramma f = figure_del_diagramma(l.strati);
  const impaginazione d = impagina_diagramma(l.strati, f, chi);
  const statica_muro& m = f.statica;
  std::string titolo = "Diagramma delle pressioni attive: " + chi.file;
  if (const std::string lavoro = lavoro_in_una_riga(chi); !lavoro.empty())
    titolo = lavoro + " · " + titolo;
  std::string svg = testa(d, titolo) + corpo_muro(d, m) + pressioni(d, strati, f) + confini(d, m) +
                    faccia_muro(d, m) + assi(d, m) + quota(d, m) + sovraccarico(d) + simboli(d) +
                    richiami(d) + risultante(d, m);
  for (const etichetta& e : d.etichette) svg += testo(e);
  return {svg + "</svg>\n", ""};
}
