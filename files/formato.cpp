#include "files/formato.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "model/cifre.h"
#include "model/parole.h"

namespace {

std::string_view prendi_riga(std::string_view& resto) {
  const std::size_t fine = resto.find('\n');
  const std::string_view riga = resto.substr(0, fine);
  resto.remove_prefix(fine == std::string_view::npos ? resto.size() : fine + 1);
  return riga;
}

// The text as a DOS text-mode read gives it: no carriage returns, nothing
// from a Ctrl-Z on. Copied in one pass into a buffer sized once: a file has
// a carriage return on every line.
std::string testo_normalizzato(std::string_view grezzo) {
  grezzo = grezzo.substr(0, grezzo.find('\x1a'));
  std::string testo(grezzo.size(), '\0');
  const auto fine = std::remove_copy(grezzo.begin(), grezzo.end(), testo.begin(), '\r');
  testo.erase(fine, testo.end());
  return testo;
}

}  // namespace

namespace {

constexpr std::string_view intestazione = "STRATO \r\n";
constexpr std::size_t cifre_intero = 11;  // as "-2147483648"
constexpr std::size_t massimo_righe = 8 * (massimo_cifre_fisse + 2) + cifre_intero + 2;

char* a_capo(char* fine) {
  *fine++ = '\r';
  *fine++ = '\n';
  return fine;
}

// Writes the nine value lines of t at fine, at most massimo_righe chars.
char* righe(char* fine, const terreno& t) {
  for (float v : {t.potenza, t.gamma, t.coesione, t.attrito, t.ka, t.sv, t.sa1, t.sa2})
    fine = a_capo(fine + in_cifre_fisse(v, fine));  // as "%f"
  return a_capo(std::to_chars(fine, fine + cifre_intero, t.sotto_falda).ptr);
}

}  // namespace

void writefile(std::string& testo, terreno t) {
  char blocco[massimo_righe];
  testo.append(blocco, righe(blocco, t));
}

// Each layer is written into one block and appended to the text.
std::string testo_file_strati(const tabella_strati& strati, int numero_strati) {
  std::string testo;
  for (int i = 1; i <= numero_strati; ++i) {
    char blocco[intestazione.size() + massimo_righe];
    std::memcpy(blocco, intestazione.data(), intestazione.size());
    testo.append(blocco, righe(blocco + intestazione.size(), strati[i]));
  }
  testo += "END\r\n";
  return testo;
}

std::optional<terreno> readfile(std::string_view& resto) {
  terreno t;
  for (float* campo :
       {&t.potenza, &t.gamma, &t.coesione, &t.attrito, &t.ka, &t.sv, &t.sa1, &t.sa2}) {
    std::string_view dopo = resto;
    const auto valore = decimale_da_parola(prendi_parola(dopo));
    if (!valore) return std::nullopt;
    *campo = *valore;
    resto = dopo;
  }
  std::string_view dopo = resto;
  const auto falda = intero_da_parola(prendi_parola(dopo));
  if (!falda) return std::nullopt;
  t.sotto_falda = *falda;
  resto = dopo;
  return t;
}

namespace {

// The line, counted from 1, on which the front of resto stands in testo.
int riga_di(std::string_view testo, std::string_view resto) {
  const auto prima = testo.substr(0, testo.size() - resto.size());
  return 1 + static_cast<int>(std::count(prima.begin(), prima.end(), '\n'));
}

strati_letti rifiuto(motivo_formato motivo, std::string_view testo, std::string_view resto) {
  return {{}, {motivo, riga_di(testo, resto)}};
}

}  // namespace

strati_letti leggi_file_strati(std::string_view grezzo) {
  const std::string testo = testo_normalizzato(grezzo);
  std::string_view resto = testo;
  strati_letti letti;
  for (;;) {
    salta_spazi(resto);
    if (resto.empty()) return rifiuto(motivo_formato::troncato, testo, resto);
    const std::string_view intestazione = resto;
    if (prendi_riga(resto) == "END") return letti;
    if (letti.strati.size() == std::size_t{massimo_strati})
      return rifiuto(motivo_formato::troppi_strati, testo, intestazione);
    const auto strato = readfile(resto);
    if (!strato) {
      salta_spazi(resto);
      const auto motivo = resto.empty() ? motivo_formato::troncato : motivo_formato::non_numerico;
      return rifiuto(motivo, testo, resto);
    }
    letti.strati.push_back(*strato);
  }
}
