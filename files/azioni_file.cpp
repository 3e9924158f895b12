#include "files/azioni_file.h"

#include <algorithm>
#include <cstdio>

#include "files/disco.h"
#include "files/elenco_dat.h"
#include "files/formato.h"

namespace {

void mostra_file_dat() {
  const std::string elenco = elenco_largo(nomi_file_dat("."));
  std::fwrite(elenco.data(), 1, elenco.size(), stdout);
}

}  // namespace

bool salva_su_file(ingresso& in, const tabella_strati& strati, int numero_strati) {
  mostra_file_dat();
  std::printf("\nnome file (.dat) ");
  const auto nome_file = prossima_parola(in);
  if (!nome_file) return false;
  if (!salva_file(*nome_file, testo_file_strati(strati, numero_strati)))
    std::printf(" ERRORE: IMPOSSIBILE SALVARE IL FILE %s \n", nome_file->c_str());
  return true;
}

bool carica_da_file(ingresso& in, tabella_strati& strati, int& numero_strati) {
  mostra_file_dat();
  std::printf("\n nome file ");
  const auto nome_file = prossima_parola(in);
  if (!nome_file) return false;
  const auto testo = leggi_file(*nome_file);
  if (!testo) {
    std::printf(" ERRORE: IMPOSSIBILE APRIRE IL FILE %s \n", nome_file->c_str());
    return true;
  }
  const auto letti = leggi_file_strati(*testo);
  if (!letti) {
    std::printf(" ERRORE: IL FILE %s NON E' UN FILE DI STRATI VALIDO \n", nome_file->c_str());
    return true;
  }
  std::copy(letti->begin(), letti->end(), strati.begin() + 1);
  numero_strati = static_cast<int>(letti->size());
  return true;
}
