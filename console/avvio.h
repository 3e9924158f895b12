#ifndef SPINTA_CONSOLE_AVVIO_H_
#define SPINTA_CONSOLE_AVVIO_H_

// The start and the end of the program, around the menu.

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null, in the
// other direction (0 for writing, 1 and 2 for reading): every file the
// program opens later gets another number, and a read of 0 or a write of 1
// still fails as it would have, so that the failure is reported. False when
// /dev/null cannot be opened.
bool apri_descrittori_chiusi();

// Ignores SIGXFSZ, so that a write beyond the file-size limit fails with
// EFBIG and takes the ordinary path of a failed save instead of killing the
// program with the typed layers.
void ignora_limite_file();

// Writes out what is left of standard output and closes it. When a write to
// it or the close has failed, reports the first failure on standard error
// and returns 1; otherwise returns stato.
int concludi(int stato);

#endif  // SPINTA_CONSOLE_AVVIO_H_
