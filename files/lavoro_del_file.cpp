#include "files/lavoro_del_file.h"

#include <utility>
#include <variant>

#include "files/formato.h"
#include "model/pressione.h"
#include "model/ricalcolo.h"
#include "model/taglio_falda.h"
#include "numeri/piu_breve.h"
#include "numeri/testo.h"

namespace {

// The results as a layer file stores them: each "%f" of the saved text read
// back, the inputs left as they are.
void come_nel_file(std::vector<terreno>& strati) {
  const strati_letti salvati = leggi_file_strati(testo_file_strati(strati));
  // a result that is not finite has no text that reads back; it stays as
  // computed, for the caller's check to refuse
  if (!salvati.errore.riuscito()) return;
  for (std::size_t i = 0; i < strati.size(); ++i) {
    const terreno& s = salvati.strati[i];
    strati[i].ka = s.ka;
    strati[i].sv = s.sv;
    strati[i].sa1 = s.sa1;
    strati[i].sa2 = s.sa2;
  }
}

coefficienti_dati coefficienti(double kh, std::optional<double> kv) {
  if (kv) return {kh, *kv, true};
  return {kh, rapporto_kv_kh * kh, false};
}

std::variant<coefficienti_del_progettista, sito> origine_sismica(
    const std::variant<sito, sisma_dai_coefficienti>& s) {
  if (const auto* luogo = std::get_if<sito>(&s)) return *luogo;
  const auto& k = std::get<sisma_dai_coefficienti>(s);
  coefficienti_del_progettista c{coefficienti(k.kh, k.kv), std::nullopt};
  if (k.kh_ribaltamento) c.ribaltamento = coefficienti(*k.kh_ribaltamento, k.kv_ribaltamento);
  return c;
}

// A permanent load enters the seismic combination in full; a variable one
// with its psi2, 1 when none is given.
dati_sismici sisma_del_file(const lavoro_dichiarato& d) {
  dati_sismici r;
  r.origine = origine_sismica(*d.sisma);
  r.dal_file = true;
  const bool variabile = !d.sovraccarico || d.sovraccarico->tipo == natura_carico::variabile;
  if (variabile && d.sovraccarico && d.sovraccarico->psi2) {
    r.psi2 = *d.sovraccarico->psi2;
    r.psi2_dato = true;
    r.psi2_dal_file = true;
  }
  return r;
}

strato_del_lavoro strato_dichiarato_di(const lavoro_dichiarato& d, const origine_strato& o) {
  const strato_dichiarato& s = d.strati[o.dichiarato].dati;
  strato_del_lavoro r{mostrabile(nome_del_record(d, o)), s.gamma, s.gamma_saturo};
  if (s.sotto_falda) r = {r.nome, std::nullopt, s.gamma};
  return r;
}

dati_del_lavoro dichiarato_di(const lavoro_dichiarato& d, const strati_alla_falda& taglio) {
  dati_del_lavoro r;
  if (d.sovraccarico) {
    r.sovraccarico = d.sovraccarico->valore;
    r.psi2 = d.sovraccarico->psi2;
  }
  r.falda = d.falda;
  for (const origine_strato& o : taglio.origini) r.strati.push_back(strato_dichiarato_di(d, o));
  return r;
}

}  // namespace

lavoro lavoro_del_file(const lavoro_dichiarato& d, identificazione id) {
  const dati_identificazione& chi = d.identificazione;
  id.titolo = mostrabile(chi.titolo);
  id.opera.luogo = mostrabile(chi.luogo);
  id.opera.committente = mostrabile(chi.committente);
  id.opera.progettista = mostrabile(chi.progettista);
  const auto tagliati = taglia_alla_falda(strati_dichiarati(d), d.falda);
  const strati_alla_falda& taglio = std::get<strati_alla_falda>(tagliati);  // leggi_lavoro's check
  stratigrafia s{d.sovraccarico ? d.sovraccarico->valore : 0.0f, taglio.strati};
  calcola_strati(s.strati, s.sovraccarico, d.calcolo.pi);
  // With 3.14 the results are those that the layer file of the same layers
  // stores, so that the two files' documents agree; with pi itself there is
  // no file to agree with, and they stay as computed, as the workbook's
  // writer computes them again from the same data.
  std::optional<dati_del_lavoro> dichiarato = dichiarato_di(d, taglio);
  if (d.muro) {
    // every thrust of a wall is that of the layers down to its virtual back
    s = std::get<stratigrafia>(strati_al_dorso(s, d.muro->geometria, d.calcolo.pi));
    dichiarato->strati.resize(s.strati.size());  // the records below H are gone
  }
  if (d.calcolo.pi == pi_greco::tre_e_quattordici) come_nel_file(s.strati);
  sezioni_richieste sezioni;
  sezioni.ntc = d.calcolo.ntc;
  if (d.sisma) sezioni.sisma = sisma_del_file(d);
  lavoro l = lavoro_di(std::move(id), std::move(s), std::move(sezioni));
  l.calcolo = {d.calcolo.pi, d.calcolo.fessure_piene_d_acqua};
  if (d.sovraccarico) l.natura_sovraccarico = d.sovraccarico->tipo;
  l.muro = d.muro;
  l.dichiarato = std::move(dichiarato);
  return l;
}

std::string testo_strati_del_lavoro(const lavoro& l) {
  return testo_file_strati(ricalcolata(l.strati.strati, l.strati.sovraccarico).strati);
}

std::string testo_strati_per_il_foglio(const lavoro& l) {
  if (l.calcolo.pi == pi_greco::tre_e_quattordici) return testo_file_strati_esatto(l.strati.strati);
  return testo_file_strati_esatto(ricalcolata(l.strati.strati, l.strati.sovraccarico).strati);
}

std::string testo_lavoro_di_strati(std::span<const terreno> strati, float sovraccarico,
                                   std::string_view commento) {
  std::string t = "# " + std::string(commento) +
                  "\n\n[sovraccarico]\nvalore = " + piu_breve(sovraccarico) +
                  "\ntipo = \"variabile\"\n";
  for (const terreno& s : strati) {
    t += "\n[[strato]]\nspessore = " + piu_breve(s.potenza) + "\ngamma = " + piu_breve(s.gamma) +
         "\nc = " + piu_breve(s.coesione) + "\nphi = " + piu_breve(s.attrito) + "\n";
    if (s.sotto_falda != 0) t += "sotto_falda = true\n";
  }
  return t + "\n[calcolo]\npi = \"3.14\"\n";
}
