#ifndef SPINTA_CONSOLE_COMANDI_H_
#define SPINTA_CONSOLE_COMANDI_H_

// The commands that run without the menu, named by the first argument:
//   spinta relazione [--csv] FILE [-o OUT]   the calculation report, or its table as CSV
//   spinta relazione --xlsx FILE -o OUT [--titolo T]   the report as a workbook
//   spinta diagramma FILE [-o OUT]           the pressure diagram as SVG
//   spinta ricalcola FILE [--sovraccarico Q] [-o OUT]
//   spinta --help | -h, spinta --version
// FILE may be "-" for standard input, OUT "-" for standard output; a
// document never goes over a layer file (see uscita_ammessa). Errors go to standard error as one
// line "spinta: ..."; the result is the exit status: 0 done, 1 a file
// failure, 2 a usage error. What goes to standard output is collected in
// uscita_standard(), for the caller to write out and check (concludi).
// Requires argc >= 2.
int esegui_comando(int argc, char* argv[]);

#endif  // SPINTA_CONSOLE_COMANDI_H_
