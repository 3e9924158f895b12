#include "console/ricalcola.h"

#include <optional>
#include <span>
#include <string>

#include "console/comandi_comuni.h"
#include "console/verifica_insieme.h"
#include "files/formato.h"
#include "model/ricalcolo.h"
#include "model/spinta.h"
#include "numeri/cifre.h"
#include "numeri/generale.h"
#include "numeri/parole.h"
#include "numeri/piu_breve.h"

namespace {

// A stored result as the layer file holds it.
std::string sei_decimali(float v) {
  char cifre[massimo_cifre_fisse];
  return std::string(cifre, in_cifre_fisse(v, cifre));
}

// A figure as the thrust report writes it.
std::string notazione_spinta(double v) {
  char cifre[massimo_notazione_generale];
  return std::string(cifre, in_notazione_generale(v, cifre));
}

// The line for layer numero when any of its results reads differently in
// the file; empty when none does.
std::string riga_cambiata(int numero, const terreno& prima, const terreno& dopo) {
  const struct {
    const char* nome;
    float prima, dopo;
  } campi[] = {{"ka", prima.ka, dopo.ka},
               {"sv", prima.sv, dopo.sv},
               {"sa1", prima.sa1, dopo.sa1},
               {"sa2", prima.sa2, dopo.sa2}};
  bool cambiato = false;
  std::string riga = "strato " + std::to_string(numero) + ":";
  const char* separatore = " ";
  for (const auto& c : campi) {
    const std::string vecchio = sei_decimali(c.prima), nuovo = sei_decimali(c.dopo);
    cambiato = cambiato || vecchio != nuovo;
    riga += separatore + std::string(c.nome) + " " + vecchio + " -> " + nuovo;
    separatore = ", ";
  }
  return cambiato ? riga + "\n" : "";
}

// What ricalcola tells the user: the surcharge when it was derived, each
// layer whose results change, the total thrust before and after.
std::string resoconto(std::span<const terreno> prima, const tabella_strati& dopo,
                      std::optional<float> derivato) {
  std::string testo;
  if (derivato)  // every digit: a derived value may be off by float rounding
    testo +=
        "sovraccarico derivato dallo strato 1 (sv - gamma x potenza): " + piu_breve(*derivato) +
        "\n";
  std::string cambiati;
  for (std::size_t i = 0; i < prima.size(); ++i)
    cambiati += riga_cambiata(static_cast<int>(i + 1), prima[i], dopo[i + 1]);
  testo += cambiati.empty() ? "nessun risultato cambiato\n" : cambiati;
  const std::span<const terreno> nuovi(dopo.data() + 1, prima.size());
  return testo + "spinta totale: prima " + notazione_spinta(spinta_totale(prima)) + ", dopo " +
         notazione_spinta(spinta_totale(nuovi)) + "\n";
}

}  // namespace

int comando_ricalcola(int argc, char* argv[]) {
  static const option lunghe[] = {
      {"sovraccarico", required_argument, nullptr, opzione_sovraccarico},
      {"output", required_argument, nullptr, 'o'},
      {}};
  const auto a = leggi_argomenti(argc, argv, lunghe, ":o:");
  if (!a) return esito_uso;
  std::optional<float> sovraccarico;
  if (a->sovraccarico) {
    sovraccarico = decimale_da_parola(*a->sovraccarico);
    if (!sovraccarico) return errore_uso("sovraccarico non numerico: " + *a->sovraccarico);
  }
  const std::string& nome = a->file[0];
  if (nome == "-" && !a->uscita) return errore_uso("con - serve -o OUT.dat");
  const auto insieme = leggi_insieme(nome);
  if (!insieme.letto || !ricalcolo_ammesso(insieme.strati, nome, sovraccarico))
    return esito_fallito;
  std::optional<float> derivato;
  if (!sovraccarico && !insieme.strati.empty())
    derivato = sovraccarico = sovraccarico_implicito(insieme.strati[0]);
  const tabella_strati nuova = ricalcolata(insieme.strati, sovraccarico.value_or(0.0f));
  const int numero = static_cast<int>(insieme.strati.size());
  const int salvato = consegna(testo_file_strati(nuova, numero), a->uscita.value_or(nome));
  if (salvato != esito_riuscito) return salvato;
  return emetti(resoconto(insieme.strati, nuova, derivato));
}
