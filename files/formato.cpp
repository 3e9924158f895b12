#include "files/formato.h"

#include <cctype>

#include "console/ingresso.h"
#include "model/cifre.h"

namespace {

bool spazio(char c) { return std::isspace(static_cast<unsigned char>(c)); }

void salta_spazi(std::string_view& resto) {
  while (!resto.empty() && spazio(resto.front())) resto.remove_prefix(1);
}

std::string_view prendi_parola(std::string_view& resto) {
  salta_spazi(resto);
  std::size_t n = 0;
  while (n < resto.size() && !spazio(resto[n])) ++n;
  const std::string_view parola = resto.substr(0, n);
  resto.remove_prefix(n);
  return parola;
}

std::string_view prendi_riga(std::string_view& resto) {
  const std::size_t fine = resto.find('\n');
  const std::string_view riga = resto.substr(0, fine);
  resto.remove_prefix(fine == std::string_view::npos ? resto.size() : fine + 1);
  return riga;
}

// The text as a DOS text-mode read gives it: no carriage returns, nothing
// from a Ctrl-Z on.
std::string testo_normalizzato(std::string_view grezzo) {
  grezzo = grezzo.substr(0, grezzo.find('\x1a'));
  std::string testo;
  testo.reserve(grezzo.size());
  for (char c : grezzo)
    if (c != '\r') testo += c;
  return testo;
}

}  // namespace

void writefile(std::string& testo, terreno t) {
  char cifre[massimo_cifre_fisse];
  for (float v : {t.potenza, t.gamma, t.coesione, t.attrito, t.ka, t.sv, t.sa1, t.sa2})
    testo.append(cifre, in_cifre_fisse(v, cifre)).append("\r\n");  // as "%f"
  testo += std::to_string(t.sotto_falda) + "\r\n";
}

std::string testo_file_strati(const tabella_strati& strati, int numero_strati) {
  std::string testo;
  for (int i = 1; i <= numero_strati; ++i) {
    testo += "STRATO \r\n";
    writefile(testo, strati[i]);
  }
  testo += "END\r\n";
  return testo;
}

std::optional<terreno> readfile(std::string_view& resto) {
  terreno t;
  for (float* campo :
       {&t.potenza, &t.gamma, &t.coesione, &t.attrito, &t.ka, &t.sv, &t.sa1, &t.sa2}) {
    const auto valore = decimale_da_parola(prendi_parola(resto));
    if (!valore) return std::nullopt;
    *campo = *valore;
  }
  const auto falda = intero_da_parola(prendi_parola(resto));
  if (!falda) return std::nullopt;
  t.sotto_falda = *falda;
  return t;
}

std::optional<std::vector<terreno>> leggi_file_strati(std::string_view grezzo) {
  const std::string testo = testo_normalizzato(grezzo);
  std::string_view resto = testo;
  std::vector<terreno> strati;
  for (;;) {
    salta_spazi(resto);
    if (resto.empty()) return std::nullopt;
    if (prendi_riga(resto) == "END") return strati;
    if (strati.size() == std::size_t{massimo_strati}) return std::nullopt;
    const auto strato = readfile(resto);
    if (!strato) return std::nullopt;
    strati.push_back(*strato);
  }
}
