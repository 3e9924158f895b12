// Writes the SVG elements the pictures share.

#include "relazione/svg.h"

#include "numeri/testo.h"

namespace svg {

std::string n(double v) { return in_decimali(v, 2); }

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

std::string testo(const etichetta& e) {
  static constexpr const char* ancore[] = {"start", "middle", "end"};
  return "<text x=\"" + n(e.x) + "\" y=\"" + n(e.y) + "\" text-anchor=\"" +
         ancore[static_cast<int>(e.allineamento)] + "\"" +
         (e.grassetto ? " font-weight=\"bold\"" : "") + ">" + in_xml(e.testo) + "</text>\n";
}

}  // namespace svg
