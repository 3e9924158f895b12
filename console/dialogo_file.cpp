#include "console/dialogo_file.h"

#include <algorithm>
#include <optional>
#include <string>

#include "console/uscita.h"
#include "files/disco.h"
#include "files/elenco_dat.h"
#include "files/formato.h"

namespace {

void mostra(std::string_view testo) { scrivi(uscita_standard(), testo); }

// The opening that saving and loading share: the ".dat" files of the working
// directory, the prompt, the typed name. Empty at end of input.
std::optional<std::string> chiedi_nome_file(ingresso& in, const char* prompt) {
  mostra(elenco_largo(nomi_file_dat(".")));
  mostra(prompt);
  return prossima_parola(in);
}

}  // namespace

bool salva_su_file(ingresso& in, const tabella_strati& strati, int numero_strati) {
  const auto nome_file = chiedi_nome_file(in, "\nnome file (.dat) ");
  if (!nome_file) return false;
  if (!salva_file(*nome_file, testo_file_strati(strati, numero_strati)).riuscito())
    mostra(" ERRORE: IMPOSSIBILE SALVARE IL FILE " + *nome_file + " \n");
  return true;
}

bool carica_da_file(ingresso& in, tabella_strati& strati, int& numero_strati) {
  const auto nome_file = chiedi_nome_file(in, "\n nome file ");
  if (!nome_file) return false;
  const file_letto file = leggi_file(*nome_file);
  if (!file.errore.riuscito()) {
    mostra(" ERRORE: IMPOSSIBILE APRIRE IL FILE " + *nome_file + " \n");
    return true;
  }
  const strati_letti letti = leggi_file_strati(file.testo);
  if (!letti.errore.riuscito()) {
    mostra(" ERRORE: IL FILE " + *nome_file + " NON E' UN FILE DI STRATI VALIDO \n");
    return true;
  }
  std::copy(letti.strati.begin(), letti.strati.end(), strati.begin() + 1);
  numero_strati = static_cast<int>(letti.strati.size());
  return true;
}
