// Writes the laid-out pressure diagram as SVG.

#include <cmath>

#include "model/statica.h"
#include "relazione/diagramma.h"
#include "relazione/testo.h"

namespace {

constexpr const char* colore_spinta = "#6f9fd8";
constexpr const char* colore_trazione = "#f6d5d5";
constexpr const char* bordo_trazione = "#c0504d";
constexpr const char* colore_confine = "#808080";
constexpr const char* colore_falda = "#1f5fbf";
constexpr const char* colore_risultante = "#b22222";

std::string n(double v) { return in_decimali(v, 2); }

struct punto {
  double x, y;
};

std::string poligono(const std::vector<punto>& punti, std::string_view stile) {
  std::string s = "<polygon points=\"";
  for (std::size_t i = 0; i < punti.size(); ++i) {
    if (i > 0) s += ' ';
    s.append(n(punti[i].x)).append(",").append(n(punti[i].y));
  }
  return s + "\" " + std::string(stile) + "/>\n";
}

std::string linea(double x1, double y1, double x2, double y2, std::string_view stile) {
  return "<line x1=\"" + n(x1) + "\" y1=\"" + n(y1) + "\" x2=\"" + n(x2) + "\" y2=\"" + n(y2) +
         "\" " + std::string(stile) + "/>\n";
}

std::string rettangolo(const riquadro& r, std::string_view stile) {
  return "<rect x=\"" + n(r.x) + "\" y=\"" + n(r.y) + "\" width=\"" + n(r.larghezza) +
         "\" height=\"" + n(r.altezza) + "\" " + std::string(stile) + "/>\n";
}

// The thin outline in the fill's own colour closes the seams that
// anti-aliasing leaves between the areas of adjacent layers. Functions, not
// strings made at start: every run of the program would build them.
std::string stile_spinta() {
  return std::string("fill=\"") + colore_spinta + "\" stroke=\"" + colore_spinta +
         "\" stroke-width=\"0.5\"";
}
std::string stile_trazione() {
  return std::string("fill=\"") + colore_trazione + "\" stroke=\"" + bordo_trazione +
         "\" stroke-width=\"1\" stroke-dasharray=\"3 2\"";
}

// The pressure of one layer, from p1 at depth z1 to p2 at z2: the part that
// pushes filled, the part in tension drawn apart.
std::string pressioni_strato(const impaginazione& d, double z1, double z2, double p1, double p2) {
  const auto stile = [](double p) { return p > 0 ? stile_spinta() : stile_trazione(); };
  const double y1 = y_di(d, z1), y2 = y_di(d, z2), x0 = d.x_zero;
  if (p1 == 0 && p2 == 0) return "";
  if (p1 * p2 >= 0)  // one sign all the way down
    return poligono({{x0, y1}, {x_di(d, p1), y1}, {x_di(d, p2), y2}, {x0, y2}},
                    stile(p1 != 0 ? p1 : p2));
  const double yz = y_di(d, z1 + (z2 - z1) * p1 / (p1 - p2));  // where the pressure is zero
  return poligono({{x0, y1}, {x_di(d, p1), y1}, {x0, yz}}, stile(p1)) +
         poligono({{x0, yz}, {x_di(d, p2), y2}, {x0, y2}}, stile(p2));
}

std::string pressioni(const impaginazione& d, std::span<const terreno> strati,
                      const statica_muro& m) {
  std::string s;
  for (std::size_t i = 0; i < strati.size(); ++i)
    s += pressioni_strato(d, m.strati[i].tetto, m.strati[i].fondo, strati[i].sa1, strati[i].sa2);
  return s;
}

std::string muro(const impaginazione& d, const statica_muro& m) {
  const double y1 = y_di(d, 0), y2 = y_di(d, m.altezza_muro);
  const riquadro r{d.x_muro - spessore_muro, std::min(y1, y2), spessore_muro, std::abs(y2 - y1)};
  return rettangolo(r, "fill=\"#c8c8c8\" stroke=\"#000000\" stroke-width=\"1\"");
}

std::string confini(const impaginazione& d, const statica_muro& m) {
  std::string s;
  const std::string stile = std::string("stroke=\"") + colore_confine + "\" stroke-width=\"0.75\"";
  for (int j : d.confini_tracciati) {
    const double y = y_di(d, profondita_confine(m, j));
    s += linea(d.x_muro, y, d.x_fine_confini, y, stile);
  }
  const std::string stile_falda =
      std::string("stroke=\"") + colore_falda + "\" stroke-width=\"1.5\"";
  for (int j : d.falde) {
    const double y = y_di(d, profondita_confine(m, j));
    s += linea(d.x_muro, y, d.x_fine_confini, y, stile_falda);
  }
  return s;
}

// The line of zero pressure down the plot and the pressure axis above it.
std::string assi(const impaginazione& d, const statica_muro& m) {
  const double y_asse = d.y_cima - 16;
  std::string s = linea(d.x_zero, y_asse, d.x_zero, y_di(d, m.altezza_muro),
                        "stroke=\"#000000\" stroke-width=\"1\"");
  const std::string stile = "stroke=\"#000000\" stroke-width=\"1\"";
  s += linea(d.x_muro, y_asse, d.x_fine_grafico, y_asse, stile);
  for (double p : d.tacche) s += linea(x_di(d, p), y_asse, x_di(d, p), y_asse + 5, stile);
  return s;
}

std::string simboli(const impaginazione& d) {
  std::string s;
  for (const simbolo& k : d.simboli) {
    const riquadro& r = k.ingombro;
    if (k.tipo == tipo_simbolo::spinta) s += rettangolo(r, stile_spinta());
    if (k.tipo == tipo_simbolo::trazione) s += rettangolo(r, stile_trazione());
    if (k.tipo == tipo_simbolo::falda)
      s += poligono(
          {{r.x, r.y}, {r.x + r.larghezza, r.y}, {r.x + r.larghezza / 2, r.y + r.altezza}},
          std::string("fill=\"none\" stroke=\"") + colore_falda + "\" stroke-width=\"1.5\"");
  }
  return s;
}

// An arrow onto the wall's face at the resultant's height.
std::string risultante(const impaginazione& d, const statica_muro& m) {
  if (!m.altezza_risultante) return "";
  const double y = y_di(d, m.altezza_muro - *m.altezza_risultante), x = d.x_muro;
  return linea(d.x_valori - 4, y, x + 10, y,
               std::string("stroke=\"") + colore_risultante + "\" stroke-width=\"2\"") +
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

std::string motivo_rifiuto_diagramma(std::span<const terreno> strati) {
  if (strati.empty()) return "nessuno strato";
  return campo_non_finito(strati);
}

esito_diagramma diagramma_svg(std::span<const terreno> strati, std::string_view nome_file) {
  if (std::string motivo = motivo_rifiuto_diagramma(strati); !motivo.empty())
    return {"", std::move(motivo)};
  const impaginazione d = impagina_diagramma(strati, nome_file);
  const statica_muro m = calcola_statica(strati);
  const std::string titolo = "Diagramma delle pressioni attive: " + mostrabile(nome_file);
  std::string svg = testa(d, titolo) + muro(d, m) + pressioni(d, strati, m) + confini(d, m) +
                    assi(d, m) + simboli(d) + risultante(d, m);
  for (const etichetta& e : d.etichette) svg += testo(e);
  return {svg + "</svg>\n", ""};
}
