/* The I/O floor of a session: what the program cannot avoid doing, with no
 * computing and no formatting, in the order the program does it: it reads
 * standard input to its end; lists the working directory (as the program does
 * before each file action) and saves the layer file as the program does (a
 * temporary file beside the target, flushed to disk, renamed over the target,
 * then the directory flushed); lists the directory again and reads the file
 * back; writes the program's standard output.
 *
 * The two byte strings are the program's own, captured from a run of the same
 * session and embedded at build time:
 *   PAVIMENTO_USCITA  path of the captured standard output
 *   PAVIMENTO_FILE    path of the captured layer file
 *   PAVIMENTO_NOME    the name the session saves under and loads
 * Exits with 0, or with 1 after the first call that fails. */

#define _POSIX_C_SOURCE 200809L

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#ifndef PAVIMENTO_USCITA
#error "PAVIMENTO_USCITA, PAVIMENTO_FILE and PAVIMENTO_NOME name what to embed"
#endif

__asm__(
    ".section .rodata\n"
    ".balign 64\n"
    "uscita_programma:\n"
    ".incbin \"" PAVIMENTO_USCITA
    "\"\n"
    "fine_uscita_programma:\n"
    ".balign 64\n"
    "testo_file:\n"
    ".incbin \"" PAVIMENTO_FILE
    "\"\n"
    "fine_testo_file:\n"
    ".previous\n");

extern const char uscita_programma[], fine_uscita_programma[];
extern const char testo_file[], fine_testo_file[];

static char blocco[65536];

static int scrivi_tutto(int fd, const char* dati, size_t n) {
  while (n > 0) {
    const ssize_t scritti = write(fd, dati, n);
    if (scritti < 0 && errno == EINTR) continue;
    if (scritti <= 0) return -1;
    dati += scritti;
    n -= (size_t)scritti;
  }
  return 0;
}

static int leggi_fino_alla_fine(int fd) {
  for (;;) {
    const ssize_t letti = read(fd, blocco, sizeof blocco);
    if (letti < 0 && errno == EINTR) continue;
    if (letti < 0) return -1;
    if (letti == 0) return 0;
  }
}

static int elenca_cartella(void) {
  DIR* cartella = opendir(".");
  if (!cartella) return -1;
  errno = 0;
  while (readdir(cartella)) {
  }
  const int errore = errno;
  closedir(cartella);
  return errore ? -1 : 0;
}

static int sincronizza_cartella(void) {
  const int fd = open(".", O_RDONLY | O_DIRECTORY);
  if (fd < 0) return -1;
  const int esito = fsync(fd);
  return close(fd) != 0 ? -1 : esito;
}

static int salva(const char* nome, const char* testo, size_t n) {
  char temporaneo[] = "./.pavimento-XXXXXX";
  const int fd = mkstemp(temporaneo);
  if (fd < 0) return -1;
  int esito = scrivi_tutto(fd, testo, n);
  if (esito == 0) esito = fsync(fd);
  if (close(fd) != 0) esito = -1;
  if (esito == 0) esito = rename(temporaneo, nome);
  if (esito != 0) {
    unlink(temporaneo);
    return -1;
  }
  return sincronizza_cartella();
}

static int rileggi(const char* nome) {
  const int fd = open(nome, O_RDONLY);
  if (fd < 0) return -1;
  const int esito = leggi_fino_alla_fine(fd);
  return close(fd) != 0 ? -1 : esito;
}

int main(void) {
  const size_t lunghezza_file = (size_t)(fine_testo_file - testo_file);
  const size_t lunghezza_uscita = (size_t)(fine_uscita_programma - uscita_programma);
  if (leggi_fino_alla_fine(STDIN_FILENO) != 0) return EXIT_FAILURE;
  if (elenca_cartella() != 0) return EXIT_FAILURE;
  if (salva(PAVIMENTO_NOME, testo_file, lunghezza_file) != 0) return EXIT_FAILURE;
  if (elenca_cartella() != 0) return EXIT_FAILURE;
  if (rileggi(PAVIMENTO_NOME) != 0) return EXIT_FAILURE;
  if (scrivi_tutto(STDOUT_FILENO, uscita_programma, lunghezza_uscita) != 0) return EXIT_FAILURE;
  return EXIT_SUCCESS;
}
