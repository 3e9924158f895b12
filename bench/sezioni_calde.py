#!/usr/bin/env python3
"""Writes the linker script that puts the code an interactive session runs
side by side at the start of the static executable.

The kernel maps a program's text 64 KiB at a time, one page fault for each
window that the run touches; on a virtual machine such a fault costs several
microseconds. The code that a session runs is some 150 KiB, but the linker
scatters it over the whole text (the C library's start-up, its string
functions, malloc, operator new, the program's own functions), so that a run
touches nearly every window. Gathered at the start of the text, it fills a few.

The script names input sections: the program's and libstdc++'s functions by
their own sections (both are built with one section per function), the C
library's by archive member. An entry that no longer matches anything, after
a function is renamed or the libraries change, is simply left out by the
linker: the executable stays correct and only starts a little slower. Run
`make sezioni-calde` again after such changes.

usage: sezioni_calde.py PROGRAM LINK_MAP OUTPUT.ld
PROGRAM is the static executable, LINK_MAP the map its link wrote (-Map).
It runs PROGRAM under valgrind's callgrind on the sessions the benchmark
measures (a bare start, one layer, 499 layers) and keeps every input section
that holds an instruction they ran.
"""

import bisect
import os
import re
import subprocess
import sys
import tempfile


# Code that a native run executes but a run under valgrind does not: valgrind
# gives the program no vDSO, so the C library's start never makes the link
# map for it and looks up the vDSO's functions there; found by reading the
# page faults of native runs.
SOLO_SENZA_VALGRIND = [
    "*libc.a:dl-object.o(.text)",
    "*libc.a:dl-setup_hash.o(.text)",
    "*libc.a:dl-lookup.o(.text)",
    "*libc.a:strcmp-avx2.o(.text.avx)",
]


def sessione(strati):
    """The benchmark's session: strati layers typed in, listing, thrust
    report, save, load, listing, thrust report, exit."""
    testo = "1\n%d 10\n" % strati
    for i in range(1, strati + 1):
        testo += "%f %d %d %d\n%d\n" % (0.5 + i % 3, 17 + i % 4, i % 7, 20 + i % 15, i % 2)
    return testo + "3\n5\n4\npieno.dat\n2\npieno.dat\n3\n5\n6\n"


def indirizzi_eseguiti(programma, cartella, ingresso):
    """The addresses of the instructions that one run executed."""
    uscita = os.path.join(cartella, "callgrind.out")
    with open(os.path.join(cartella, "ingresso"), "w") as f:
        f.write(ingresso)
    with open(os.path.join(cartella, "ingresso")) as f:
        subprocess.run(["valgrind", "--tool=callgrind", "--dump-instr=yes",
                        "--callgrind-out-file=" + uscita, programma],
                       stdin=f, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       cwd=cartella, check=True)
    indirizzi, ultimo = set(), 0
    with open(uscita) as f:
        for riga in f:
            parola = riga.split(maxsplit=1)[0] if riga.strip() else ""
            if parola.startswith("0x"):
                ultimo = int(parola, 16)
            elif parola[:1] in "+-" and len(parola) > 1:
                numero = parola[1:]
                passo = int(numero, 16) if numero.startswith("0x") else int(numero)
                ultimo += passo if parola[0] == "+" else -passo
            elif parola != "*":
                continue
            indirizzi.add(ultimo)
    return indirizzi


def sezioni_della_mappa(mappa):
    """(address, size, section, input file) of every input section placed."""
    righe = open(mappa).read().split("\n")
    inizio = next(i for i, r in enumerate(righe) if r.startswith("Linker script and memory map"))
    sezioni, sospesa = [], None
    for riga in righe[inizio:]:
        m = re.match(r"^ (\.\S+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+)", riga)
        if m:
            sospesa = None
            indirizzo, dimensione = int(m.group(2), 16), int(m.group(3), 16)
            if indirizzo and dimensione:
                sezioni.append((indirizzo, dimensione, m.group(1), m.group(4)))
            continue
        m = re.match(r"^ (\.\S+)$", riga)  # a long name, its figures on the next line
        if m:
            sospesa = m.group(1)
            continue
        m = re.match(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+)$", riga)
        if m and sospesa:
            indirizzo, dimensione = int(m.group(1), 16), int(m.group(2), 16)
            if indirizzo and dimensione:
                sezioni.append((indirizzo, dimensione, sospesa, m.group(3)))
        sospesa = None
    return sorted(sezioni)


def varianti(v):
    """v, and for a C library string function in its AVX2 form the AVX-512
    form that glibc picks instead on a processor that has it (valgrind shows
    the program no AVX-512, so a run under it never picks that one)."""
    m = re.match(r"\*libc\.a:(\w+)-avx2?(-unaligned-erms)?\.o\(\.text\.avx\)$", v)
    if not m:
        return [v]
    return [v, "*libc.a:%s-evex%s.o(.text.evex)" % (m.group(1), m.group(2) or "")]


def voce(sezione, file):
    """The script's pattern for one input section."""
    membro = re.match(r"(?:.*/)?(lib[^/()]*\.a)\((.*)\)$", file)
    if membro and sezione.startswith(".text._"):  # one function in its section
        return "*(%s)" % sezione
    if membro:
        return "*%s:%s(%s)" % (membro.group(1), membro.group(2), sezione)
    return "*%s(%s)" % (os.path.basename(file), sezione)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    programma, mappa, destinazione = sys.argv[1:]
    eseguiti = set()
    with tempfile.TemporaryDirectory() as cartella:
        for ingresso in ("6\n", sessione(1), sessione(499)):
            eseguiti |= indirizzi_eseguiti(os.path.abspath(programma), cartella, ingresso)
    sezioni = sezioni_della_mappa(mappa)
    inizi = [s[0] for s in sezioni]
    voci = [w for v in SOLO_SENZA_VALGRIND for w in varianti(v)]
    for indirizzo in sorted(eseguiti):
        i = bisect.bisect_right(inizi, indirizzo) - 1
        if i < 0 or indirizzo >= sezioni[i][0] + sezioni[i][1]:
            continue
        _, _, sezione, file = sezioni[i]
        # .init and .fini are put together by the default script itself
        if not sezione.startswith(".text"):
            continue
        for v in varianti(voce(sezione, file)):
            if v not in voci:
                voci.append(v)
    with open(destinazione, "w") as f:
        f.write("/* Written by bench/sezioni_calde.py (make sezioni-calde): the code that an\n"
                " * interactive session runs, gathered at the start of the text so that a\n"
                " * run touches few of its pages. Entries that match nothing are ignored. */\n")
        f.write("SECTIONS\n{\n  .text.calda :\n  {\n")
        for v in sorted(voci):  # an order that does not depend on the last layout
            f.write("    %s\n" % v)
        f.write("  }\n}\nINSERT BEFORE .text;\n")
    print("%s: %d input sections" % (destinazione, len(voci)))


if __name__ == "__main__":
    main()
