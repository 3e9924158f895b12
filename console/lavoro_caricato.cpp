#include "console/lavoro_caricato.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "console/identificazione.h"
#include "console/sezioni_relazione.h"
#include "console/uscita.h"
#include "console/verifica_insieme.h"
#include "files/file_lavoro.h"
#include "files/lavoro_del_file.h"
#include "model/ricalcolo.h"
#include "numeri/testo.h"
#include "relazione/opzioni_sismiche.h"

namespace {

// What the command line gives in place of a job file's values.
struct dalla_riga {
  std::optional<dati_sismici> sisma;  // a route given, --psi2 with it
  std::optional<double> psi2;         // --psi2 without a route
};

bool solo_psi2(const std::vector<opzione_data>& sismiche) {
  return std::all_of(sismiche.begin(), sismiche.end(),
                     [](const opzione_data& o) { return o.codice == opzione_psi2; });
}

std::optional<dalla_riga> leggi_dalla_riga(contesto& c, const argomenti& a) {
  dalla_riga r;
  if (a.sismiche.empty()) return r;
  if (solo_psi2(a.sismiche)) {
    const auto psi2 =
        numero_nell_intervallo("--psi2", a.sismiche.front().valore, {0.0, false, 1.0, false});
    if (const auto* e = std::get_if<std::string>(&psi2)) {
      errore_uso(c, *e);
      return std::nullopt;
    }
    r.psi2 = std::get<double>(psi2);
    return r;
  }
  lettura_sismica letta = leggi_opzioni_sismiche(a.sismiche);
  if (!letta.errore.empty()) {
    errore_uso(c, letta.errore);
    return std::nullopt;
  }
  r.sisma = std::move(letta.dati);
  return r;
}

// The psi2 the seismic combination takes: the command line's, else the
// file's of a variable load; a permanent load is taken in full.
void metti_psi2(lavoro& l, dati_sismici& d) {
  const dati_del_lavoro& dichiarato = *l.dichiarato;
  d.psi2 = 1;
  d.psi2_dato = false;
  d.psi2_dal_file = false;
  if (l.natura_sovraccarico == natura_carico::variabile && dichiarato.psi2) {
    d.psi2 = *dichiarato.psi2;
    d.psi2_dato = true;
    d.psi2_dal_file = dichiarato.fonte_psi2 == fonte_dato::file;
  }
}

// Coefficients given without those of the overturning case.
bool senza_ribaltamento(const dati_sismici& d) {
  const auto* k = std::get_if<coefficienti_del_progettista>(&d.origine);
  return k != nullptr && !k->ribaltamento;
}

// The command line's values over the job's; false after a usage error.
bool applica_riga(contesto& c, lavoro& l, const argomenti& a, const dalla_riga& r) {
  dati_del_lavoro& dichiarato = *l.dichiarato;
  if (!a.titolo.empty()) {
    l.id.titolo = mostrabile(a.titolo);
    dichiarato.fonte_titolo = fonte_dato::riga_di_comando;
  }
  if (a.ntc) {
    l.sezioni.ntc = true;
    dichiarato.fonte_ntc = fonte_dato::riga_di_comando;
  }
  std::optional<double> psi2 = r.psi2;
  if (r.sisma) {
    l.sezioni.sisma = *r.sisma;
    dichiarato.fonte_sisma = fonte_dato::riga_di_comando;
    if (r.sisma->psi2_dato) psi2 = r.sisma->psi2;
  }
  if (psi2) {
    if (l.natura_sovraccarico == natura_carico::permanente) {
      errore_uso(c,
                 "--psi2 con un sovraccarico permanente (G2): ψ2 vale solo per un carico "
                 "variabile");
      return false;
    }
    if (!l.sezioni.sisma) {
      errore_uso(c, "--psi2 senza --kh né --ag, e il file di lavoro non ha [sisma]");
      return false;
    }
    dichiarato.psi2 = *psi2;
    dichiarato.fonte_psi2 = fonte_dato::riga_di_comando;
  }
  if (l.sezioni.sisma) metti_psi2(l, *l.sezioni.sisma);
  if (l.muro && r.sisma && senza_ribaltamento(*r.sisma)) {
    // the file's own [sisma] has been checked for it by the reader
    errore_uso(c,
               "--kh senza --kh-ribaltamento: con un muro la verifica a ribaltamento vuole il "
               "suo coefficiente");
    return false;
  }
  if (a.fessure_piene) dichiarato.fonte_fessure = fonte_dato::riga_di_comando;
  if (a.pi_esatto) dichiarato.fonte_pi = fonte_dato::riga_di_comando;
  return true;
}

// The options of the computation that the command line gives, taken after
// the record check, which judges a layer file's stored results by the pi
// they were computed with: with --pi-esatto every figure is computed from
// the data with pi itself, the layers' results first.
void con_opzioni_di_calcolo(lavoro& l, const argomenti& a) {
  if (a.fessure_piene) l.calcolo.fessure_piene = true;
  if (a.pi_esatto && l.calcolo.pi != pi_greco::esatto) {
    l.calcolo.pi = pi_greco::esatto;
    l.strati = strati_con_il_pi(l.strati, l.calcolo.pi);
  }
}

std::optional<lavoro_caricato> da_file_di_strati(contesto& c, const argomenti& a, int& esito) {
  esito = esito_uso;
  const auto richieste = leggi_sezioni_richieste(c, a);
  if (!richieste) return std::nullopt;
  esito = esito_fallito;
  const std::string& nome = a.file[0];
  insieme_letto insieme = leggi_insieme(c, nome);
  if (!insieme.letto) return std::nullopt;
  lavoro l = lavoro_di(identifica(mostrabile(a.titolo), nome_mostrato(nome)),
                       stratigrafia_del_file(std::move(insieme.strati)), *richieste);
  if (!documento_ammesso(c, l.strati, nome)) return std::nullopt;
  con_opzioni_di_calcolo(l, a);
  return lavoro_caricato{std::move(l), std::move(insieme.testo)};
}

std::optional<lavoro_caricato> da_file_di_lavoro(contesto& c, const argomenti& a, int& esito) {
  esito = esito_uso;
  const auto riga = leggi_dalla_riga(c, a);
  if (!riga) return std::nullopt;
  esito = esito_fallito;
  auto l = leggi_file_di_lavoro(c, a.file[0]);
  if (!l) return std::nullopt;
  esito = esito_uso;
  if (!applica_riga(c, *l, a, *riga)) return std::nullopt;
  con_opzioni_di_calcolo(*l, a);
  std::string testo = testo_strati_per_il_foglio(*l);
  return lavoro_caricato{std::move(*l), std::move(testo)};
}

}  // namespace

std::optional<lavoro> leggi_file_di_lavoro(contesto& c, const std::string& nome) {
  const auto testo = leggi_testo(c, nome, "un file di lavoro");
  if (!testo) return std::nullopt;
  const std::string mostrato = nome_mostrato(nome);
  lavoro_letto letto = leggi_lavoro(*testo, mostrato);
  if (letto.errore) {
    errore(c.err, letto.errore->messaggio());
    return std::nullopt;
  }
  lavoro l = lavoro_del_file(letto.dati, identifica("", mostrato));
  // The reader holds every value in its range, but not their products: a
  // stack of layers can still overflow a stress.
  if (!ricalcolo_ammesso(c, l.strati.strati, nome, l.strati.sovraccarico)) return std::nullopt;
  return l;
}

std::optional<lavoro_caricato> carica_lavoro(contesto& c, const argomenti& a, int& esito) {
  return a.di_lavoro ? da_file_di_lavoro(c, a, esito) : da_file_di_strati(c, a, esito);
}
