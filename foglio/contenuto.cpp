#include "foglio/contenuto.h"

#include <string>
#include <string_view>
#include <vector>

#include "foglio/compositore.h"
#include "foglio/dati_lavoro.h"
#include "foglio/muro.h"
#include "foglio/muro_sisma.h"
#include "foglio/progetto.h"
#include "foglio/rankine.h"
#include "foglio/sisma.h"
#include "foglio/testo_pulito.h"
#include "model/parti.h"
#include "numeri/piu_breve.h"
#include "relazione/colonne.h"
#include "relazione/diciture.h"
#include "relazione/intestazione.h"
#include "relazione/sezioni.h"

namespace {

// Where "Strati" keeps the cells every formula reads: the height of the
// retained soil under its label, in the narrow column of the layers'
// numbers; the surcharge and pi beside it.
constexpr int riga_etichette = 0, riga_comuni = 1;
constexpr int colonna_altezza = 0, colonna_sovraccarico = 3, colonna_pi = 6;
constexpr int riga_teste = 2;
constexpr int prima_riga_strato = riga_teste + 1;

std::string in_strati(int riga, int colonna) { return "Strati!" + nome_cella(riga, colonna, true); }

// What the sheet shows beyond the report's tables.
constexpr std::string_view legenda_foglio_strati =
    "Mw: momento di Sw sulla base; σa, S e M con q = 0: gli stessi strati senza\n"
    "sovraccarico, da cui S(0) e le parti della spinta (foglio Spinta)\n"
    "π: la cella pi_greco, con cui ogni angolo passa in radianti\n"
    "Spessore, γ, c, φ, sotto falda e q sono i dati: cambiandoli, ogni foglio ricalcola.\n";

celle_comuni comuni_strati() {
  return {nome_cella(riga_comuni, colonna_sovraccarico, true), std::string(nome_pi),
          nome_cella(riga_comuni, colonna_altezza, true)};
}

// The sheet "Dati": every datum a formula over the input of "Strati".

int intestazione_dati(compositore& c, const lavoro& l, const parti_spinta& p) {
  const identificazione& id = l.id;
  const stratigrafia& s = l.strati;
  c.testo(0, 0, titolo_relazione, aspetto::titolo);
  int riga = 1;
  for (const auto& [etichetta, valore] : voci_intestazione(id)) {
    c.testo(riga, 0, etichetta, aspetto::intestazione);
    c.testo(riga++, 1, valore);
  }
  ++riga;
  if (l.dichiarato) {
    riga = voci_dichiarate_nel_foglio(c, riga, l);
  } else if (!s.strati.empty()) {
    c.testo(riga, 0, con_unita(voce_sovraccarico, "kPa"), aspetto::intestazione);
    c.formula(riga, 1, "=" + in_strati(riga_comuni, colonna_sovraccarico), s.sovraccarico,
              aspetto::pressione);
    c.testo(riga++, 2, origine_sovraccarico, aspetto::nota);
  } else {
    c.testo(riga, 0, con_unita(voce_sovraccarico, "kPa"), aspetto::intestazione);
    c.testo(riga++, 1, sovraccarico_indeterminato, aspetto::nota);
  }
  c.testo(riga, 0, voce_numero_strati, aspetto::intestazione);
  c.numero(riga++, 1, static_cast<double>(s.strati.size()), aspetto::intero);
  c.testo(riga, 0, con_unita(voce_altezza_terreno, "m"), aspetto::intestazione);
  c.formula(riga++, 1, "=" + in_strati(riga_comuni, colonna_altezza), p.altezza_muro,
            aspetto::profondita);
  return riga + 1;
}

std::vector<colonna_foglio> colonne_dati_foglio() {
  std::vector<colonna_foglio> v;
  for (chiave_colonna k : colonne_dati()) v.push_back({&colonna_di(k), std::nullopt});
  return v;
}

// The cell of "Strati" that shows a datum: the depths at the layer's faces.
int colonna_in_strati(chiave_colonna k) {
  if (k == chiave_colonna::tetto) return colonna_tabella(chiave_colonna::profondita, faccia::tetto);
  if (k == chiave_colonna::fondo) return colonna_tabella(chiave_colonna::profondita, faccia::fondo);
  return colonna_tabella(k);
}

foglio foglio_dati(const lavoro& l, const parti_spinta& p) {
  const std::vector<terreno>& strati = l.strati.strati;
  foglio f{"Dati", {}, 0, 1, {}, {}};
  compositore c{f};
  const int riga_teste_dati = intestazione_dati(c, l, p);
  const std::vector<colonna_foglio> v = colonne_dati_foglio();
  c.testo(riga_teste_dati, 0, "strato", aspetto::intestazione);
  for (std::size_t k = 0; k < v.size(); ++k)
    c.testo(riga_teste_dati, 1 + static_cast<int>(k), testa(v[k]), aspetto::intestazione);
  f.righe_bloccate = riga_teste_dati + 1;
  f.righe_ripetute = {riga_teste_dati, riga_teste_dati};
  for (std::size_t i = 0; i < strati.size(); ++i) {
    const int r = riga_teste_dati + 1 + static_cast<int>(i);
    const riga_strato dati{strati[i], p.strati[i]};
    c.numero(r, 0, static_cast<double>(i + 1), aspetto::intero);
    for (std::size_t k = 0; k < v.size(); ++k)
      if (const auto x = v[k].c->valore(dati, faccia::tetto))
        c.formula(r, 1 + static_cast<int>(k),
                  "=" + in_strati(prima_riga_strato + static_cast<int>(i),
                                  colonna_in_strati(v[k].c->chiave)),
                  *x, aspetto_di(*v[k].c));
  }
  const int dopo = c.note(riga_teste_dati + 2 + static_cast<int>(strati.size()), legenda_dati);
  if (l.dichiarato) dichiarato_nel_foglio(c, dopo + 1, l);
  return finito(std::move(f));
}

// The sheet "Strati": the layers' inputs and the report's tables of the
// results side by side, every result a formula.

ingressi_strato ingressi_dati(const terreno& t) {
  return {{t.potenza, ""},
          {t.gamma, ""},
          {t.coesione, ""},
          {t.attrito, ""},
          {static_cast<double>(t.sotto_falda), ""}};
}

foglio foglio_strati(const stratigrafia& s, const parti_spinta& p, double pi,
                     totali_tabella& dove) {
  foglio f{"Strati", {}, riga_teste + 1, 1, {}, {}};
  f.righe_ripetute = {0, riga_teste};
  compositore c{f};
  const int n = static_cast<int>(s.strati.size());
  c.testo(riga_etichette, colonna_altezza, con_unita(voce_altezza_terreno, "m"), aspetto::titolo);
  const int kh = colonna_tabella(chiave_colonna::spessore);
  if (n == 0)
    c.numero(riga_comuni, colonna_altezza, 0, aspetto::profondita);
  else
    c.formula(riga_comuni, colonna_altezza,
              "=SUM(" + nome_cella(prima_riga_strato, kh) + ":" +
                  nome_cella(prima_riga_strato + n - 1, kh) + ")",
              p.altezza_muro, aspetto::profondita);
  c.testo(riga_etichette, colonna_sovraccarico, con_unita(voce_sovraccarico, "kPa"),
          aspetto::titolo);
  c.numero(riga_comuni, colonna_sovraccarico, s.sovraccarico, aspetto::pressione);
  c.testo(riga_etichette, colonna_pi, "π", aspetto::titolo);
  c.dato(riga_comuni, colonna_pi, pi, aspetto::generale);  // every digit, as the report's
  std::vector<ingressi_strato> ingressi;
  for (const terreno& t : s.strati) ingressi.push_back(ingressi_dati(t));
  dove = tabella_viva(c, "Strati", riga_teste, comuni_strati(), ingressi, s, p);
  int r = c.note(prima_riga_strato + n + 3, legenda_risultati);
  r = c.note(r + 1, legenda_foglio_strati);
  if (!dove.fessure.empty()) c.note(r + 1, legenda_fessure_come_valore);
  return finito(std::move(f));
}

// The sheet "Spinta": the report's "Spinta sul muro", its parts over the
// totals of "Strati": S_terreno = S(0) - Sw, S_sovraccarico = S(q) - S(0),
// S_acqua = Sw, and their moments alike; with the cracks full, S(q) less and
// S_acqua with the water in the cracks.

std::string altezza_parte(const std::string& spinta, const std::string& momento) {
  // the report gives no height where the thrust prints as 0.00
  return "=IF(ROUND(" + spinta + ",2)=0,\"" + std::string(non_definita) + "\"," + momento + "/" +
         spinta + ")";
}

void riga_parte(compositore& c, int r, std::string_view nome, const forza& f,
                const std::string& spinta, const std::string& momento) {
  c.testo(r, 0, nome, aspetto::intestazione);
  c.formula(r, 1, spinta, f.spinta, aspetto::pressione);
  const double altezza = altezza_mostrata(f.altezza, f.spinta) ? *f.altezza : 0;
  c.formula(r, 2, altezza_parte(nome_cella(r, 1), nome_cella(r, 3)), altezza,
            aspetto::altezza_risultante);
  c.formula(r, 3, momento, f.momento, aspetto::pressione);
}

foglio foglio_spinta(const parti_spinta& p, const totali_tabella& t, const opzioni_di_calcolo& o) {
  foglio f{"Spinta", {}, 1, 1, {}, {}};
  compositore c{f};
  c.testo(0, 1, con_unita(testa_spinta, unita_spinta), aspetto::intestazione);
  c.testo(0, 2, con_unita(testa_altezza, unita_altezza), aspetto::intestazione);
  c.testo(0, 3, con_unita(testa_momento, unita_momento), aspetto::intestazione);
  riga_parte(c, 1, nome_terreno, p.terreno, "=" + t.spinta_0 + "-" + t.acqua,
             "=" + t.momento_0 + "-" + t.momento_acqua);
  riga_parte(c, 2, nome_sovraccarico, p.sovraccarico, "=" + t.spinta_strati() + "-" + t.spinta_0,
             "=" + t.momento_strati() + "-" + t.momento_0);
  riga_parte(c, 3, nome_acqua, p.acqua, "=" + t.parte_acqua(), "=" + t.momento_parte_acqua());
  c.testo(4, 0, nome_totale, aspetto::intestazione);
  c.formula(4, 1, "=" + t.spinta, p.totale.spinta, aspetto::pressione);
  c.formula(4, 2, "=" + t.altezza, p.totale.altezza.value_or(0), aspetto::altezza_risultante);
  c.formula(4, 3, "=" + t.momento, p.totale.momento, aspetto::pressione);
  int r = c.note(6, legenda_della_spinta(o)) + 1;
  c.testo(r, 0, con_unita(voce_senza_sovraccarico, unita_spinta), aspetto::intestazione);
  c.formula(r++, 1, "=" + t.spinta_0, p.senza_sovraccarico.spinta, aspetto::pressione);
  c.testo(r, 0, con_unita(voce_altezza_risultante, unita_altezza), aspetto::intestazione);
  c.formula(r++, 1, "=" + t.altezza, p.totale.altezza.value_or(0), aspetto::altezza_risultante);
  c.testo(r, 0, con_unita(voce_momento_ribaltante, unita_momento), aspetto::intestazione);
  c.formula(r, 1, "=" + t.momento, p.totale.momento, aspetto::pressione);
  c.note(r + 2, valori_caratteristici);
  return finito(std::move(f));
}

}  // namespace

std::string testata_di_pagina(std::string_view titolo) {
  std::string t = "&C";
  for (std::size_t i = 0; i < titolo.size();) {
    // a whole UTF-8 character: its lead byte and the continuation bytes
    std::size_t fine = i + 1;
    while (fine < titolo.size() && (static_cast<unsigned char>(titolo[fine]) & 0xC0) == 0x80)
      ++fine;
    const std::string_view carattere = titolo.substr(i, fine - i);
    const std::string scritto = carattere == "&" ? "&&" : std::string(carattere);
    if (t.size() + scritto.size() > massimo_testata) break;
    t += scritto;
    i = fine;
  }
  return t;
}

cartella componi_cartella(const lavoro& l, const figure_relazione& f) {
  const identificazione& id = l.id;
  const stratigrafia& s = l.strati;
  const parti_spinta& p = f.parti;
  totali_tabella dove;
  cartella c;
  c.titolo = id.titolo.empty() ? std::string(titolo_relazione) + " - " + id.file : id.titolo;
  c.testata = testata_di_pagina(pulito(c.titolo));
  c.piede = piede_di_pagina;
  c.fogli.push_back(foglio_dati(l, p));
  const double pi = valore_decimale_di(l.calcolo.pi);
  c.nomi.push_back({std::string(nome_pi), in_strati(riga_comuni, colonna_pi)});
  c.fogli.push_back(foglio_strati(s, p, pi, dove));
  c.fogli.push_back(foglio_spinta(p, dove, l.calcolo));
  const dove_strati strati{prima_riga_strato,
                           {in_strati(riga_comuni, colonna_sovraccarico), std::string(nome_pi),
                            in_strati(riga_comuni, colonna_altezza)}};
  if (f.progetto) c.fogli.push_back(foglio_ntc(s, *f.progetto, strati, l.calcolo));
  if (f.sisma)
    c.fogli.push_back(foglio_sisma(*l.sezioni.sisma, *f.sisma, s.sovraccarico, p.altezza_muro,
                                   strati, f.parti_sismiche, l.calcolo));
  if (const auto* m = f.muro ? std::get_if<figure_muro>(&*f.muro) : nullptr)
    c.fogli.push_back(
        foglio_muro(*l.muro, l.natura_sovraccarico, l.calcolo.pi, s.sovraccarico, *m));
  if (f.sisma_muro && l.muro && l.sezioni.sisma)
    c.fogli.push_back(foglio_muro_sisma(*f.sisma_muro, *l.sezioni.sisma, l.muro->geometria));
  return c;
}
