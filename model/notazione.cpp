/*
 * Builds a locale whose number facet writes infinities and NaNs by name and leaves finite doubles
 * to the standard facet.
 */
#include "model/notazione.h"

#include <cmath>
#include <string_view>

namespace {

class num_put_spinta : public std::num_put<char> {
 protected:
  iter_type do_put(iter_type out, std::ios_base& str, char_type fill, double v) const override {
    if (std::isfinite(v)) return std::num_put<char>::do_put(out, str, fill, v);
    return scrivi(out, nome_non_finito(v));
  }

 private:
  static std::string_view nome_non_finito(double v) {
    // The sign bit is read because a NaN compares false with 0.
    const bool negativo = std::signbit(v);
    if (std::isinf(v)) return negativo ? "-Infinity" : "Infinity";
    return negativo ? "-NaN" : "NaN";
  }

  static iter_type scrivi(iter_type out, std::string_view testo) {
    for (char c : testo) *out++ = c;
    return out;
  }
};

}  // namespace

std::locale con_notazione_spinta(const std::locale& base) {
  // The new facet replaces the base's num_put, and the locale owns and deletes it.
  return std::locale(base, new num_put_spinta);
}
