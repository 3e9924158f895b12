#include "console/bersaglio.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "console/comandi_comuni.h"
#include "files/disco.h"
#include "files/formato.h"

namespace {

bool stesso_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the file letto was read from is the file st describes.
bool e_il_file_letto(sistema& so, const std::string& letto, const struct stat& st) {
  struct stat sorgente;
  const int esito =
      letto == "-" ? so.fstat(STDIN_FILENO, &sorgente) : so.stat(letto.c_str(), &sorgente);
  return esito == 0 && stesso_file(sorgente, st);
}

// Only a regular file is opened to look: opening a device or a named pipe
// may do something (a tape rewinds, a writer waiting on the pipe is let go).
bool file_di_strati(sistema& so, const std::string& nome, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return false;
  const file_letto file = leggi_file(nome, so);
  return file.errore.riuscito() && leggi_file_strati(file.testo).errore.riuscito();
}

// The word of the line a layer file, damaged or not, begins with, when the
// regular file nome begins so; empty otherwise.
std::string parola_di_strati(sistema& so, const std::string& nome, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return {};
  return std::string(parola_iniziale_di_strati(inizio_del_file(nome, inizio_file_di_strati, so)));
}

// What the name of a file the program reads says it is, for a document's
// name; empty for any other name.
std::optional<std::string_view> file_di_ingresso(std::string_view nome) {
  if (finisce_con(nome, ".dat")) return "di un file di strati";
  if (nome_di_file_di_lavoro(nome)) return "di un file di lavoro";
  return std::nullopt;
}

// Whether uscita has the name of a file the program reads, reported if so.
bool nome_riservato(contesto& c, const std::string& uscita) {
  const auto di = file_di_ingresso(uscita);
  if (!di) return false;
  errore(c.err, nome_mostrato(uscita) + " ha l'estensione " + std::string(*di) +
                    ": un documento non ci va");
  return true;
}

}  // namespace

std::optional<forma_documento> forma_del_nome(std::string_view nome) {
  if (finisce_con(nome, ".csv")) return forma_documento::csv;
  if (finisce_con(nome, ".xlsx")) return forma_documento::xlsx;
  if (finisce_con(nome, ".svg")) return forma_documento::svg;
  return std::nullopt;
}

std::string_view descrizione_forma(forma_documento f) {
  switch (f) {
    case forma_documento::testo:
      return "una relazione in testo";
    case forma_documento::csv:
      return "una tabella CSV";
    case forma_documento::xlsx:
      return "una cartella di lavoro";
    case forma_documento::svg:
      return "un diagramma SVG";
  }
  return "";
}

bool uscita_ammessa(contesto& c, const std::string& letto, const std::optional<std::string>& uscita,
                    genere_uscita genere) {
  sistema& so = c.so;
  if (!uscita || *uscita == "-") return true;
  struct stat st;
  if (so.stat(uscita->c_str(), &st) != 0)  // a new file, or the save will say why
    return genere != genere_uscita::documento || !nome_riservato(c, *uscita);
  const std::string nome = nome_mostrato(*uscita);
  const bool letto_qui = e_il_file_letto(so, letto, st);
  if (genere == genere_uscita::documento) {
    if (letto_qui) {
      errore(c.err, "il file di uscita è il file letto: " + nome);
      return false;
    }
    if (file_di_strati(so, *uscita, st)) {
      errore(c.err, nome + " è un file di strati: non lo sovrascrivo");
      return false;
    }
    // A layer file that the reader refuses is still the user's layers: the
    // first line tells it, whatever is wrong further on.
    if (const std::string parola = parola_di_strati(so, *uscita, st); !parola.empty()) {
      errore(c.err, nome + " comincia con la riga " + parola +
                        " di un file di strati: anche se danneggiato, non lo sovrascrivo");
      return false;
    }
    return !nome_riservato(c, *uscita);
  }
  if (letto_qui || file_di_strati(so, *uscita, st)) return true;
  errore(c.err, nome + " non è un file di strati: non lo sovrascrivo");
  return false;
}
