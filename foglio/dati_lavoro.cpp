/*
 * Writes what a job declares as rows of a sheet: first a label, a number and the report's text for
 * each declared line, then the table of unit weights and the origin of the data. Both public
 * functions start at the row they are given and return the next free one, so a caller can chain
 * them. l.dichiarato must hold a value, since it is read through without a test.
 */
#include "foglio/dati_lavoro.h"

#include <optional>
#include <string>
#include <string_view>

#include "relazione/dati_lavoro.h"

namespace {

// The report's label without its colon.
std::string_view senza_due_punti(std::string_view etichetta) {
  if (etichetta.ends_with(':')) etichetta.remove_suffix(1);
  return etichetta;
}

struct numero_della_voce {
  std::string_view unita;
  std::optional<double> valore;
  aspetto a;
};

// The number of each line of voci_dichiarate, in its order.
numero_della_voce numero_di(std::size_t i, const lavoro& l) {
  const dati_del_lavoro& d = *l.dichiarato;
  switch (i) {
    case 0:
      return {"kPa", d.sovraccarico, aspetto::pressione};
    case 1: {
      // psi2 is a number only for a variable surcharge that declares one; otherwise column B stays
      // empty and the text in column C speaks alone.
      const bool vale = l.natura_sovraccarico == natura_carico::variabile && d.psi2;
      return {"", vale ? std::optional<double>(*d.psi2) : std::nullopt, aspetto::generale};
    }
    // Takes index 2 and whatever follows, so a line added to voci_dichiarate needs its own case
    // here.
    default:
      return {"m", d.falda ? std::optional<double>(*d.falda) : std::nullopt, aspetto::profondita};
  }
}

// A missing weight becomes the text "-", never a 0 that could pass for a declared value.
void peso_o_trattino(compositore& c, int riga, int colonna, const std::optional<float>& g) {
  if (g)
    c.numero(riga, colonna, *g, aspetto::pressione);
  else
    c.testo(riga, colonna, "-");
}

}  // namespace

int voci_dichiarate_nel_foglio(compositore& c, int riga, const lavoro& l) {
  const auto voci = voci_dichiarate(l);
  for (std::size_t i = 0; i < voci.size(); ++i, ++riga) {
    const numero_della_voce n = numero_di(i, l);
    c.testo(riga, 0, con_unita(senza_due_punti(voci[i].first), n.unita), aspetto::intestazione);
    if (n.valore) c.numero(riga, 1, *n.valore, n.a);
    c.testo(riga, 2, voci[i].second, aspetto::nota);
  }
  return riga;
}

int dichiarato_nel_foglio(compositore& c, int riga, const lavoro& l) {
  const dati_del_lavoro& d = *l.dichiarato;
  for (int k = 0; k < 4; ++k)
    c.testo(riga, k,
            k < 2 ? teste_pesi_dichiarati[k]
                  : con_unita(teste_pesi_dichiarati[k], unita_pesi_dichiarati),
            aspetto::intestazione);
  ++riga;
  for (std::size_t i = 0; i < d.strati.size(); ++i, ++riga) {
    c.numero(riga, 0, static_cast<double>(i + 1), aspetto::intero);
    c.testo(riga, 1, d.strati[i].nome);
    peso_o_trattino(c, riga, 2, d.strati[i].gamma);
    peso_o_trattino(c, riga, 3, d.strati[i].gamma_saturo);
  }
  // The + 1 inside the call leaves an empty row between the table and its legend.
  riga = c.note(riga + 1, legenda_pesi_dichiarati) + 1;
  c.testo(riga++, 0, titolo_origine_dei_dati, aspetto::titolo);
  for (const auto& [voce, valore] : voci_origine_dei_dati(l)) {
    c.testo(riga, 0, voce, aspetto::intestazione);
    c.testo(riga++, 1, valore, aspetto::nota);
  }
  return riga;
}
