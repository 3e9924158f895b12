#include "relazione/colonne.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

using valore = std::optional<double>;

const faccia_strato& a(const riga_strato& r, faccia f) {
  return f == faccia::tetto ? r.parte.tetto : r.parte.fondo;
}

// Later documents append their columns at the end, so that the CSV's header
// only grows.
constexpr colonna tabella[] = {
    {"tetto", "tetto", "m", "tetto", "m", 3, false, false,
     [](const riga_strato& r, faccia) -> valore { return r.parte.statica.tetto; }},
    {"fondo", "fondo", "m", "fondo", "m", 3, false, false,
     [](const riga_strato& r, faccia) -> valore { return r.parte.statica.fondo; }},
    {"spessore", "spessore", "m", "spessore", "m", 3, true, false,
     [](const riga_strato& r, faccia) -> valore { return r.dati.potenza; }},
    {"gamma", "γ", "kN/m³", "gamma", "kN/m3", 2, true, false,
     [](const riga_strato& r, faccia) -> valore { return r.dati.gamma; }},
    {"c", "c", "kPa", "c", "kPa", 2, true, false,
     [](const riga_strato& r, faccia) -> valore { return r.dati.coesione; }},
    {"phi", "φ", "°", "phi", "deg", 2, true, false,
     [](const riga_strato& r, faccia) -> valore { return r.dati.attrito; }},
    // an int32 of the file: exact in double
    {"sotto_falda", "sotto falda", "", "sotto_falda", "", si_no, false, false,
     [](const riga_strato& r, faccia) -> valore { return r.dati.sotto_falda; }},
    {"ka", "ka", "-", "ka", "-", 4, true, false,
     [](const riga_strato& r, faccia) -> valore { return r.dati.ka; }},
    // the depths of the faces are the layer's top and bottom: in the CSV once
    {"profondita", "profondità", "m", "", "", 3, false, true,
     [](const riga_strato& r, faccia f) -> valore {
       return f == faccia::tetto ? r.parte.statica.tetto : r.parte.statica.fondo;
     }},
    // at the top the sv of the layer above or the surcharge, both floats
    {"sigma_v", "σv", "kPa", "sigma_v", "kPa", 2, true, true,
     [](const riga_strato& r, faccia f) -> valore { return a(r, f).sigma_v; }},
    {"u", "u", "kPa", "u", "kPa", 2, false, true,
     [](const riga_strato& r, faccia f) -> valore { return a(r, f).u; }},
    {"sigma_v_eff", "σ'v", "kPa", "sigma_v_eff", "kPa", 2, false, true,
     [](const riga_strato& r, faccia f) -> valore { return a(r, f).sigma_v_efficace; }},
    {"sigma_a", "σa", "kPa", "sigma_a", "kPa", 2, true, true,
     [](const riga_strato& r, faccia f) -> valore { return a(r, f).sigma_a; }},
    {"sigma_a_eff", "σ'a", "kPa", "sigma_a_eff", "kPa", 2, false, true,
     [](const riga_strato& r, faccia f) -> valore { return a(r, f).sigma_a_efficace; }},
    {"z0", "z0", "m", "z0", "m", 3, false, false,
     [](const riga_strato& r, faccia) -> valore {
       if (!r.parte.statica.parte.fessura) return std::nullopt;
       return r.parte.statica.parte.z0;
     }},
    {"z0_dal_piano", "z0 dal piano", "m", "z0_dal_piano", "m", 3, false, false,
     [](const riga_strato& r, faccia) -> valore { return r.parte.z0_dal_piano; }},
    {"spinta", "S", "kN/m", "spinta", "kN/m", 2, false, false,
     [](const riga_strato& r, faccia) -> valore { return r.parte.statica.parte.spinta; }},
    {"spinta_efficace", "S'", "kN/m", "spinta_efficace", "kN/m", 2, false, false,
     [](const riga_strato& r, faccia) -> valore { return r.parte.efficace.spinta; }},
    {"spinta_acqua", "Sw", "kN/m", "spinta_acqua", "kN/m", 2, false, false,
     [](const riga_strato& r, faccia) -> valore { return r.parte.acqua.spinta; }},
    {"altezza", "y", "m", "altezza", "m", 3, false, false,
     [](const riga_strato& r, faccia) -> valore { return r.parte.statica.altezza; }},
    {"momento", "M", "kN·m/m", "momento", "kNm/m", 2, false, false,
     [](const riga_strato& r, faccia) -> valore {
       if (!r.parte.statica.altezza) return std::nullopt;
       return r.parte.statica.momento;
     }},
};

}  // namespace

std::span<const colonna> colonne() { return tabella; }

const colonna& colonna_di(std::string_view nome) {
  const auto c = std::ranges::find(tabella, nome, &colonna::nome);
  if (c == std::end(tabella)) throw std::out_of_range("nessuna colonna " + std::string(nome));
  return *c;
}
