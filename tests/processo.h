#ifndef SPINTA_TESTS_PROCESSO_H_
#define SPINTA_TESTS_PROCESSO_H_

#include <sys/resource.h>
#include <sys/types.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct esito_processo {
  std::string uscita;  // everything written to standard output
  int stato = -1;      // exit status, or -1 when it did not exit normally
  std::string errori;  // everything written to standard error
};

// Runs the built program, without arguments, in cartella with ingresso as
// its whole standard input and standard output on a pipe. limite_file, when
// given, caps the size of any file it writes; SIGXFSZ is then left at its
// default action, which kills a process that does not ignore it.
esito_processo esegui_spinta(const std::string& ingresso, const std::filesystem::path& cartella,
                             rlim_t limite_file = RLIM_INFINITY);

// Marks a standard descriptor that the program starts with closed.
inline constexpr int chiuso = -1;

// Starts the built program in cartella with descrittori[i] (one of the
// caller's descriptors, or chiuso) as its descriptor i, and returns its
// process id. The caller keeps its own descriptors.
pid_t avvia_spinta(const std::array<int, 3>& descrittori, const std::filesystem::path& cartella);

// Everything that can still be read from fd, to its end.
std::string testo_fino_alla_fine(int fd);

// Waits for the process to end: its exit status, or -1 when it did not exit
// normally.
int stato_finale(pid_t pid);

// As esegui_spinta, with argomenti after the program's name. uscita, when
// given, is the file standard output is opened on instead of a pipe (say
// /dev/full); the result's uscita is then empty.
esito_processo esegui_comando_spinta(const std::vector<std::string>& argomenti,
                                     const std::filesystem::path& cartella,
                                     const std::string& ingresso = "", const char* uscita = nullptr,
                                     rlim_t limite_file = RLIM_INFINITY);

// A descriptor open at the start of an in-memory file holding testo.
int file_in_memoria(const std::string& testo);

// A new empty directory, removed with its contents when the object goes.
class cartella_temporanea {
 public:
  cartella_temporanea();
  ~cartella_temporanea();
  cartella_temporanea(const cartella_temporanea&) = delete;
  cartella_temporanea& operator=(const cartella_temporanea&) = delete;
  const std::filesystem::path& percorso() const { return percorso_; }

 private:
  std::filesystem::path percorso_;
};

std::string leggi_tutto(const std::filesystem::path& file);
void scrivi_tutto(const std::filesystem::path& file, const std::string& testo);

// The environment variable nome set to valore while the object lives, then
// as it was before (unset if it was unset).
class variabile_di_prova {
 public:
  variabile_di_prova(const char* nome, const std::string& valore);
  ~variabile_di_prova();
  variabile_di_prova(const variabile_di_prova&) = delete;
  variabile_di_prova& operator=(const variabile_di_prova&) = delete;

 private:
  const char* nome_;
  std::optional<std::string> prima_;
};

#endif  // SPINTA_TESTS_PROCESSO_H_
