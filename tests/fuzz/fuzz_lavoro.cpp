// libFuzzer target for the job-file reader. Besides finding crashes, it
// checks that a refusal carries a message that is safe on a terminal (no
// control character, C0, DEL or C1, whatever the text holds), and that
// whatever the reader accepts has the layers and ranges it promises and
// cuts at its water table.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "files/file_lavoro.h"
#include "files/lavoro_del_file.h"

namespace {

[[noreturn]] void sbagliato() { __builtin_trap(); }

bool mostrabile(std::string_view m) {
  for (std::size_t i = 0; i < m.size(); ++i) {
    const auto c = static_cast<unsigned char>(m[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (c == 0xC2 && i + 1 < m.size() && static_cast<unsigned char>(m[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(m[i + 1]) <= 0x9F)
      return false;
  }
  return true;
}

void controlla_strato(const strato_dichiarato& s) {
  if (!(s.potenza > 0) || !(s.gamma > 0) || !(s.coesione >= 0) || !(s.attrito >= 0) ||
      !(s.attrito < 90) || !std::isfinite(s.potenza) || !std::isfinite(s.gamma) ||
      !std::isfinite(s.coesione))
    sbagliato();
  if (s.gamma_saturo && !(*s.gamma_saturo > 10 && std::isfinite(*s.gamma_saturo))) sbagliato();
  if (s.sotto_falda && !(s.gamma > 10)) sbagliato();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  const std::string_view testo(reinterpret_cast<const char*>(dati), n);
  const lavoro_letto l = leggi_lavoro(testo, "f.toml");
  if (l.errore) {
    if (l.errore->motivo.empty() || !mostrabile(l.errore->messaggio())) sbagliato();
    return 0;
  }
  const lavoro_dichiarato& d = l.dati;
  if (d.strati.empty() || d.strati.size() > std::size_t{massimo_strati}) sbagliato();
  for (const strato_lavoro& s : d.strati) controlla_strato(s.dati);
  if (d.falda && !(*d.falda >= 0)) sbagliato();
  if (d.sovraccarico && !(d.sovraccarico->valore >= 0)) sbagliato();
  const auto taglio = taglia_alla_falda(strati_dichiarati(d), d.falda);
  const auto* r = std::get_if<strati_alla_falda>(&taglio);
  if (!r || r->strati.size() > std::size_t{massimo_strati} || r->strati.size() != r->origini.size())
    sbagliato();
  for (std::size_t i = 0; i < r->strati.size(); ++i)
    if (!(r->strati[i].potenza > 0)) sbagliato();
  // the request of whatever the reader accepts, one record per piece; with
  // a wall, the pieces down to its virtual back, which they reach
  const lavoro richiesta = lavoro_del_file(d, {});
  const std::size_t pezzi = richiesta.strati.strati.size();
  if (richiesta.dichiarato->strati.size() != pezzi) sbagliato();
  if (!d.muro && pezzi != r->strati.size()) sbagliato();
  if (d.muro) {
    if (pezzi == 0 || pezzi > r->strati.size()) sbagliato();
    double fondo = 0;
    for (const terreno& t : richiesta.strati.strati) fondo += double{t.potenza};
    const double h = altezza_dorso(d.muro->geometria);
    // the cut's own tolerance: no piece thinner than pezzo_minimo_taglio
    if (std::abs(fondo - h) > pezzo_minimo_taglio + 1e-5 * h) sbagliato();
  }
  return 0;
}
