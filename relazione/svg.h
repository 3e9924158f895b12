#ifndef SPINTA_RELAZIONE_SVG_H_
#define SPINTA_RELAZIONE_SVG_H_

#include <string>
#include <string_view>
#include <vector>

#include "relazione/diagramma.h"

// The SVG elements the pictures are written with, their numbers in pixels to
// two decimals.
namespace svg {

// A number in pixels as written in an attribute.
std::string n(double v);

struct punto {
  double x, y;
};

// attributi: the shape's own attributes and its style, blank-separated.
std::string poligono(const std::vector<punto>& punti, std::string_view attributi);
std::string linea(double x1, double y1, double x2, double y2, std::string_view stile);
std::string rettangolo(const riquadro& r, std::string_view stile);

// A stroke's attributes.
std::string tratto(const char* colore, double spessore);

// The label e as a text element, its text escaped.
std::string testo(const etichetta& e);

}  // namespace svg

#endif  // SPINTA_RELAZIONE_SVG_H_
