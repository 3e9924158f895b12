#include "files/elenco_dat.h"

#include <algorithm>
#include <cctype>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t larghezza_schermo = 80;

bool finisce_in_dat(const std::string& nome) {
  constexpr std::string_view estensione = ".dat";
  if (nome.size() < estensione.size()) return false;
  return std::equal(
      estensione.begin(), estensione.end(), nome.end() - estensione.size(),
      [](char e, char c) { return e == std::tolower(static_cast<unsigned char>(c)); });
}

bool controllo(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

std::string mostrabile(std::string nome) {
  std::replace_if(nome.begin(), nome.end(), controllo, '?');
  return nome;
}

}  // namespace

std::optional<std::vector<std::string>> nomi_file_dat(const fs::path& cartella) {
  std::vector<std::string> nomi;
  std::error_code ec;
  for (fs::directory_iterator it(cartella, ec), fine; !ec && it != fine; it.increment(ec)) {
    std::string nome = it->path().filename().string();
    std::error_code ec_tipo;
    if (finisce_in_dat(nome) && it->is_regular_file(ec_tipo)) nomi.push_back(std::move(nome));
  }
  if (ec) return std::nullopt;
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

std::string elenco_largo(const std::vector<std::string>& nomi) {
  if (nomi.empty()) return " nessun file .dat\n";
  std::size_t larghezza = 0;
  for (const auto& nome : nomi) larghezza = std::max(larghezza, nome.size() + 2);
  const std::size_t per_riga = std::max<std::size_t>(1, larghezza_schermo / larghezza);
  std::string elenco;
  for (std::size_t i = 0; i < nomi.size(); ++i) {
    elenco += mostrabile(nomi[i]);
    const bool ultimo_della_riga = (i + 1) % per_riga == 0 || i + 1 == nomi.size();
    if (ultimo_della_riga)
      elenco += '\n';
    else
      elenco.append(larghezza - nomi[i].size(), ' ');
  }
  return elenco;
}

std::string elenco_cartella(const fs::path& cartella) {
  const auto nomi = nomi_file_dat(cartella);
  return nomi ? elenco_largo(*nomi) : " ERRORE: IMPOSSIBILE LEGGERE LA CARTELLA \n";
}
