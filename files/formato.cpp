#include "files/formato.h"

#include <algorithm>
#include <charconv>

#include "numeri/cifre.h"
#include "numeri/parole.h"
#include "numeri/piu_breve.h"

namespace {

std::string_view prendi_riga(std::string_view& resto) {
  const std::size_t fine = resto.find('\n');
  const std::string_view riga = resto.substr(0, fine);
  resto.remove_prefix(fine == std::string_view::npos ? resto.size() : fine + 1);
  return riga;
}

// The text as a DOS text-mode read gives it, once cut at a Ctrl-Z: no
// carriage returns. Copied in one pass into a buffer sized once.
std::string senza_ritorni(std::string_view testo) {
  std::string copia(testo.size(), '\0');
  copia.erase(std::remove_copy(testo.begin(), testo.end(), copia.begin(), '\r'), copia.end());
  return copia;
}

// Every carriage return of testo ends a line: it stands just before a line
// feed or at the end. Such a text reads the same with its carriage returns
// as without them, as white space that ends a word and on an end line
// "END\r"; anywhere else one might join two words.
bool ritorni_a_fine_riga(std::string_view testo) {
  for (std::size_t i = testo.find('\r'); i != std::string_view::npos; i = testo.find('\r', i + 1))
    if (i + 1 < testo.size() && testo[i + 1] != '\n') return false;
  return true;
}

bool riga_di_fine(std::string_view riga) { return riga == "END" || riga == "END\r"; }

constexpr std::string_view riga_strato = "STRATO \r\n", fine_testo = "END\r\n";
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

// Appends the nine value lines of t.
void writefile(std::string& testo, terreno t) {
  char blocco[massimo_righe];
  testo.append(blocco, righe(blocco, t));
}

}  // namespace

// The text is reserved once for layers whose values all lie below 10^7, and
// grows only past that: a text that grows by steps copies itself into fresh
// memory at each, and the reserve for the longest values would be four times
// the usual text.
std::string testo_file_strati(std::span<const terreno> strati) {
  constexpr std::size_t valore_consueto = 15;  // as "-1234567.123456"
  constexpr std::size_t strato_consueto =
      riga_strato.size() + 8 * (valore_consueto + 2) + cifre_intero + 2;
  std::string testo;
  testo.reserve(strati.size() * strato_consueto + fine_testo.size());
  for (const terreno& t : strati) {
    testo += riga_strato;
    writefile(testo, t);
  }
  testo += fine_testo;
  return testo;
}

std::string testo_file_strati_esatto(std::span<const terreno> strati) {
  std::string testo;
  for (const terreno& t : strati) {
    testo += riga_strato;
    for (float v : {t.potenza, t.gamma, t.coesione, t.attrito, t.ka, t.sv, t.sa1, t.sa2})
      testo += piu_breve(v) + "\r\n";
    testo += std::to_string(t.sotto_falda) + "\r\n";
  }
  return testo + std::string(fine_testo);
}

namespace {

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

// The line, counted from 1, on which the front of resto stands in testo.
int riga_di(std::string_view testo, std::string_view resto) {
  const auto prima = testo.substr(0, testo.size() - resto.size());
  return 1 + static_cast<int>(std::count(prima.begin(), prima.end(), '\n'));
}

strati_letti rifiuto(motivo_formato motivo, std::string_view testo, std::string_view resto) {
  return {{}, {motivo, riga_di(testo, resto)}};
}

// Why readfile refused the word at the front of resto, past any white
// space, which it leaves there. Every word of digits is a float, so one
// that fails is the flag, too long for 32 bits.
motivo_formato motivo_del_valore(std::string_view& resto) {
  salta_spazi(resto);
  if (resto.empty()) return motivo_formato::troncato;
  std::string_view dopo = resto;
  std::string_view parola = prendi_parola(dopo);
  if (parola.front() == '+' || parola.front() == '-') parola.remove_prefix(1);
  const bool intera = !parola.empty() && std::all_of(parola.begin(), parola.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; });
  return intera ? motivo_formato::fuori_intervallo : motivo_formato::non_numerico;
}

// The layers of a text cut at any Ctrl-Z, whose carriage returns all end a
// line (or that has none).
strati_letti leggi_strati(std::string_view testo) {
  std::string_view resto = testo;
  strati_letti letti;
  // A layer takes at least 20 chars, a header line and nine one-digit values
  // each with its separator: the layers are reserved once, not grown.
  letti.strati.reserve(std::min(std::size_t{massimo_strati}, testo.size() / 20 + 1));
  for (;;) {
    salta_spazi(resto);
    if (resto.empty()) return rifiuto(motivo_formato::troncato, testo, resto);
    const std::string_view intestazione = resto;
    if (riga_di_fine(prendi_riga(resto))) return letti;
    if (letti.strati.size() == std::size_t{massimo_strati})
      return rifiuto(motivo_formato::troppi_strati, testo, intestazione);
    const auto strato = readfile(resto);
    if (!strato) return rifiuto(motivo_del_valore(resto), testo, resto);
    letti.strati.push_back(*strato);
  }
}

}  // namespace

// A file that the program wrote, CR LF on every line, is read where it lies;
// a copy without carriage returns is made only for a text that needs it.
// The lines are the same in both, as only carriage returns go.
strati_letti leggi_file_strati(std::string_view grezzo) {
  grezzo = grezzo.substr(0, grezzo.find('\x1a'));
  if (ritorni_a_fine_riga(grezzo)) return leggi_strati(grezzo);
  return leggi_strati(senza_ritorni(grezzo));
}

bool righe_solo_cr(std::string_view testo) {
  testo = testo.substr(0, testo.find('\x1a'));
  return testo.find('\r') != std::string_view::npos && testo.find('\n') == std::string_view::npos;
}

std::string_view parola_iniziale_di_strati(std::string_view inizio) {
  if (inizio.starts_with("\xEF\xBB\xBF")) inizio.remove_prefix(3);
  salta_spazi(inizio);
  const std::string_view riga = inizio.substr(0, inizio.find_first_of("\n\r\x1a"));
  const std::string_view parola = riga.substr(0, riga.find_first_of(" \t"));
  if (parola == "STRATO") return "STRATO";
  if (parola == "END" && riga.find_first_not_of(" \t", 3) == std::string_view::npos) return "END";
  return {};
}
