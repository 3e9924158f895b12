#ifndef SPINTA_TESTS_STRUMENTI_PROVA_H_
#define SPINTA_TESTS_STRUMENTI_PROVA_H_

#include <sys/wait.h>

#include <cstdio>
#include <string>

// The real tools that check a picture, for the tests: xmllint for the XML,
// rsvg-convert to draw it, ImageMagick's convert to read the pixels.

struct esito_comando {
  int stato = -1;
  std::string uscita;
};

inline esito_comando esegui(const std::string& comando) {
  esito_comando e;
  FILE* p = ::popen((comando + " 2>&1").c_str(), "r");
  if (!p) return e;
  char blocco[4096];
  std::size_t n;
  while ((n = std::fread(blocco, 1, sizeof blocco, p)) > 0) e.uscita.append(blocco, n);
  const int stato = ::pclose(p);
  e.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
  return e;
}

inline bool strumenti_presenti() {
  return esegui("command -v xmllint && command -v rsvg-convert && command -v convert").stato == 0;
}

#define RICHIEDE_STRUMENTI()                                                           \
  if (!strumenti_presenti())                                                           \
  GTEST_SKIP() << "xmllint, rsvg-convert or convert missing (packages libxml2-utils, " \
                  "librsvg2-bin, imagemagick)"

#endif  // SPINTA_TESTS_STRUMENTI_PROVA_H_
