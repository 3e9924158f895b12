#include "console/elenco.h"

void stampa(std::FILE* out, terreno t) {
  std::fprintf(out, " potenza         %f\n", double{t.potenza});
  std::fprintf(out, " gamma           %f\n", double{t.gamma});
  std::fprintf(out, " coesione        %f\n", double{t.coesione});
  std::fprintf(out, " attrito interno %f\n", double{t.attrito});
  std::fprintf(out, " ka              %f\n", double{t.ka});
  std::fprintf(out, " sv              %f\n", double{t.sv});
  std::fprintf(out, " sa1             %f\n", double{t.sa1});
  std::fprintf(out, " sa2             %f\n", double{t.sa2});
  std::fprintf(out, " sotto falda     %d\n", int{t.sotto_falda});
}

void elenca_strati(std::FILE* out, const tabella_strati& strati,
                   int numero_strati) {
  for (int i = 1; i <= numero_strati; ++i) {
    std::fprintf(out, "\n");
    std::fprintf(out, "   STRATO   %d\n", i);
    stampa(out, strati[i]);
  }
}
