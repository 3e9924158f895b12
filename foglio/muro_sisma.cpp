#include "foglio/muro_sisma.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "foglio/compositore.h"
#include "relazione/verifiche_sismiche_muro.h"

namespace {

const azioni_sismiche* azioni_di(const verso_sismico& s) {
  return std::get_if<azioni_sismiche>(&s.azioni);
}

struct scrittura {
  compositore c;
  int r = 0;

  std::string valore(std::string_view etichetta, double v, aspetto a) {
    c.testo(r, 0, etichetta, aspetto::intestazione);
    c.numero(r, 1, v, a);
    return nome_cella(r++, 1, true);
  }
  void teste(std::initializer_list<std::string_view> t) {
    int k = 0;
    for (std::string_view x : t) c.testo(r, k++, x, aspetto::intestazione);
    ++r;
  }
};

// The cells of the coefficients: kh and kv, and the overturning case's.
struct coefficienti_celle {
  std::string kh, kv, kh_rib, kv_rib;
};

coefficienti_celle scrivi_coefficienti(scrittura& s, const verifiche_sismiche_muro& v) {
  coefficienti_celle k;
  k.kh = s.valore("kh", v.muro.kh, aspetto::generale);
  k.kv = s.valore("kv", v.muro.kv, aspetto::generale);
  if (v.ribaltamento) {
    k.kh_rib = s.valore("kh,rib", v.ribaltamento->kh, aspetto::generale);
    k.kv_rib = s.valore("kv,rib", v.ribaltamento->kv, aspetto::generale);
  }
  s.valore("ψ2", v.psi2, aspetto::generale);
  s.valore("q della combinazione [kPa]", v.sovraccarico, aspetto::pressione);
  return k;
}

// Where the forces table's sums are.
struct somme_forze {
  std::string inerzie;          // sum kh W
  std::string momento_inerzie;  // sum kh W y
};

void inerzia(compositore& c, int r, int k, const std::string& coefficiente, double risultato,
             bool pesa) {
  if (!pesa) {
    c.testo(r, k, "-");
    return;
  }
  c.formula(r, k, "=" + coefficiente + "*" + nome_cella(r, 1), std::abs(risultato),
            aspetto::pressione);
}

somme_forze scrivi_forze(scrittura& s, const coefficienti_celle& k, const azioni_sismiche& a,
                         const azioni_sismiche* rib, natura_sovraccarico n) {
  s.c.testo(s.r++, 0, "Forze sismiche, per metro di muro (x dalla punta, y sulla base)",
            aspetto::titolo);
  if (rib != nullptr)
    s.teste({"carico", "W [kN/m]", "x [m]", "y [m]", "kh·W [kN/m]", "kv·W [kN/m]",
             "kh,rib·W [kN/m]", "kv,rib·W [kN/m]"});
  else
    s.teste({"carico", "W [kN/m]", "x [m]", "y [m]", "kh·W [kN/m]", "kv·W [kN/m]"});
  const int prima = s.r;
  const bool variabile = n == natura_sovraccarico::variabile;
  for (std::size_t i = 0; i < a.carichi.size(); ++i) {
    const inerzia_carico& w = a.carichi[i];
    const int r = s.r++;
    s.c.testo(r, 0, nome_carico_sismico(w.carico, variabile), aspetto::intestazione);
    s.c.numero(r, 1, w.peso, aspetto::pressione);
    s.c.numero(r, 2, w.x, aspetto::profondita);
    s.c.numero(r, 3, w.y, aspetto::profondita);
    inerzia(s.c, r, 4, k.kh, w.orizzontale, true);
    inerzia(s.c, r, 5, k.kv, w.verticale, w.pesa);
    if (rib == nullptr) continue;
    inerzia(s.c, r, 6, k.kh_rib, rib->carichi[i].orizzontale, true);
    inerzia(s.c, r, 7, k.kv_rib, rib->carichi[i].verticale, rib->carichi[i].pesa);
  }
  const int ultima = s.r - 1;
  const auto colonna = [&](int j) { return nome_cella(prima, j) + ":" + nome_cella(ultima, j); };
  s.c.testo(s.r, 0, "Σ", aspetto::intestazione);
  s.c.formula(s.r, 4, "=SUM(" + colonna(4) + ")", a.inerzie, aspetto::pressione);
  const somme_forze somme{nome_cella(s.r, 4, true),
                          "SUMPRODUCT(" + colonna(3) + "," + colonna(4) + ")"};
  ++s.r;
  return somme;
}

// The loads of each direction, a column each; where H is, per direction.
std::array<std::string, 2> scrivi_versi(scrittura& s, const verifiche_sismiche_muro& v,
                                        const somme_forze* somme) {
  s.teste({"", "s = +1", "s = −1"});
  std::array<std::string, 2> h;
  const int inizio = s.r;
  const char* etichette[] = {"S_E [kN/m]",
                             "M_E [kN·m/m]",
                             "Σ kh · W [kN/m]",
                             "Σ kh · W · y [kN·m/m]",
                             "H = S_E + Σ kh · W [kN/m]",
                             "Σ (1 + s · kv) · W [kN/m]",
                             "N [kN/m]",
                             "e [m]",
                             "B' [m]"};
  for (int j = 0; j < 9; ++j) s.c.testo(inizio + j, 0, etichette[j], aspetto::intestazione);
  for (std::size_t i = 0; i < 2; ++i) {
    const int k = 1 + static_cast<int>(i);
    const auto qui = [&](int j) { return nome_cella(inizio + j, k); };
    const azioni_sismiche* a = azioni_di(v.versi[i]);
    if (a == nullptr || somme == nullptr) {
      for (int j = 0; j < 9; ++j) s.c.testo(inizio + j, k, "-");
      continue;
    }
    s.c.numero(inizio, k, a->spinta, aspetto::pressione);
    s.c.numero(inizio + 1, k, a->momento_spinta, aspetto::pressione);
    s.c.formula(inizio + 2, k, "=" + somme->inerzie, a->inerzie, aspetto::pressione);
    s.c.formula(inizio + 3, k, "=" + somme->momento_inerzie, a->momento_inerzie,
                aspetto::pressione);
    s.c.formula(inizio + 4, k, "=" + qui(0) + "+" + qui(2), a->orizzontale, aspetto::pressione);
    h[i] = qui(4);
    s.c.numero(inizio + 5, k, a->pesi, aspetto::pressione);
    if (const auto* sc = std::get_if<scorrimento_sismico>(&v.versi[i].scorrimento)) {
      s.c.numero(inizio + 6, k, sc->risultante.n, aspetto::pressione);
      s.c.numero(inizio + 7, k, sc->risultante.e, aspetto::profondita);
      s.c.numero(inizio + 8, k, sc->risultante.larghezza_efficace, aspetto::profondita);
    }
  }
  s.r = inizio + 9;
  return h;
}

void riga_verifica(compositore& c, int r, const verso_sismico& s, verifica v,
                   const std::string& h) {
  c.testo(r, 0, nome_verifica_muro(v), aspetto::intestazione);
  c.testo(r, 1, segno_verso(s.s));
  c.testo(r, 4, unita_verifica_sismica(v));
  c.numero(r, 5, gamma_r_sismico(v), aspetto::pressione);
  const risultato_verifica* e = risultato_di(s, v);
  if (e == nullptr) {
    c.testo(r, 7, esito_non_verificabile);
    return;
  }
  if (v == verifica::scorrimento && !h.empty())
    c.formula(r, 2, "=" + h, e->e_d, aspetto::pressione);
  else
    c.numero(r, 2, e->e_d, aspetto::pressione);
  if (verifica_fatta(e->esito)) c.numero(r, 3, e->r_d, aspetto::pressione);
  if (e->rapporto && verifica_fatta(e->esito))
    c.formula(r, 6, "=" + nome_cella(r, 3) + "/" + nome_cella(r, 2), *e->rapporto,
              aspetto::profondita);
  c.testo(r, 7, esito_sismico_in_parole(e->esito));
}

void scrivi_verifiche(scrittura& s, const verifiche_sismiche_muro& v,
                      const std::array<std::string, 2>& h) {
  s.teste({"verifica", "s", "E_d", "R_d", "unità", "γR", "R_d/E_d", "esito"});
  for (const verifica k : verifiche_sismiche_fatte)
    for (std::size_t i = 0; i < 2; ++i) riga_verifica(s.c, s.r++, v.versi[i], k, h[i]);
  for (const verifica k : verifiche_sismiche_fatte)
    if (const std::optional<verso> g = verso_che_governa(v, k))
      s.c.testo(s.r++, 0, std::string(nome_verifica_muro(k)) + ": governa s = " + segno_verso(*g),
                aspetto::nota);
}

void valore_nel_verso(compositore& c, int r, int k, const sezione_fusto_sismica& f,
                      std::optional<verso> g, double sezione::*campo) {
  if (!g) {
    c.testo(r, k, "-");
    c.testo(r, k + 1, "-");
    return;
  }
  c.numero(r, k, std::get<sezione>(f.versi[*g == verso::piu ? 0 : 1]).*campo, aspetto::pressione);
  c.testo(r, k + 1, segno_verso(*g));
}

void scrivi_fusto(scrittura& s, const std::vector<sezione_fusto_sismica>& fusto) {
  s.c.testo(s.r++, 0, "Fusto nella combinazione sismica: il maggiore dei due versi",
            aspetto::titolo);
  s.teste({"z [m]", "V_E [kN/m]", "s", "M_E [kN·m/m]", "s"});
  for (const sezione_fusto_sismica& f : fusto) {
    const int r = s.r++;
    s.c.numero(r, 0, f.z, aspetto::profondita);
    valore_nel_verso(s.c, r, 1, f, f.taglio_maggiore, &sezione::taglio);
    valore_nel_verso(s.c, r, 3, f, f.momento_maggiore, &sezione::momento);
  }
}

}  // namespace

foglio foglio_muro_sisma(const esito_verifiche_sismiche& e, const dati_sismici& d, const muro& m) {
  foglio fo{"Muro sisma", {}, 0, 1, {}, {}};
  scrittura s{compositore{fo}};
  s.c.testo(0, 0, titolo_combinazione_sismica, aspetto::titolo);
  const auto* v = std::get_if<verifiche_sismiche_muro>(&e);
  if (v == nullptr) {
    // at the SLD: the report's own words on why, after its title and the
    // title's underline
    const std::string testo = sezione_combinazione_sismica(e, d, m);
    s.c.note(2, std::string_view(testo).substr(testo.find("\n\n", 1) + 2));
    return finito(std::move(fo));
  }
  s.r = 2;
  const coefficienti_celle k = scrivi_coefficienti(s, *v);
  ++s.r;
  const azioni_sismiche* a = azioni_del_muro(*v);
  const azioni_sismiche* rib = azioni_del_ribaltamento(*v);
  std::optional<somme_forze> somme;
  if (a != nullptr) {
    somme = scrivi_forze(s, k, *a, rib, v->natura);
    ++s.r;
  }
  const std::array<std::string, 2> h = scrivi_versi(s, *v, somme ? &*somme : nullptr);
  ++s.r;
  scrivi_verifiche(s, *v, h);
  ++s.r;
  scrivi_fusto(s, v->fusto);
  return finito(std::move(fo));
}
