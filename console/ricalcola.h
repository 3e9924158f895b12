#ifndef SPINTA_CONSOLE_RICALCOLA_H_
#define SPINTA_CONSOLE_RICALCOLA_H_

// spinta ricalcola FILE [--sovraccarico Q] [-o OUT]: computes every layer's
// results again from its inputs, as keyboard entry does, with the surcharge
// Q or the one derived from layer 1, and saves the file over FILE or as
// OUT. Prints the derived surcharge, each layer whose stored results change
// and the total thrust before and after. argv[0] is the command's name;
// returns the exit status.
int comando_ricalcola(int argc, char* argv[]);

#endif  // SPINTA_CONSOLE_RICALCOLA_H_
