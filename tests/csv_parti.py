#!/usr/bin/env python3
"""The CSV of every layer file in a directory, read back with Python's csv
module: one header for all, tipo and nome first, every line as long as the
header, and the three parte lines adding up to the totale line, thrust and
moment alike, as the layers' thrusts and moments do: each figure has seven
significant digits, so a sum is held to half a unit of the seventh digit of
each of its terms and of the total.

  python3 csv_parti.py SPINTA DIR
"""
import csv
import glob
import io
import math
import os
import subprocess
import sys


def vicini(termini, atteso):
    margine = 5e-7 * (sum(abs(t) for t in termini) + abs(atteso))
    return abs(sum(termini) - atteso) <= margine + 1e-12


def controlla(programma, dat):
    esito = subprocess.run([programma, 'relazione', '--csv', dat], capture_output=True)
    if esito.returncode != 0:
        return None, []  # a file the program refuses has no CSV
    righe = list(csv.reader(io.StringIO(esito.stdout.decode('ascii'), newline='')))
    testa, corpo = righe[0], righe[1:]
    errori = []
    if testa[:2] != ['tipo', 'nome']:
        errori.append('the header does not start with tipo,nome')
    errori += ['line %d has %d fields' % (i + 2, len(r)) for i, r in enumerate(corpo)
               if len(r) != len(testa)]
    linee = [dict(zip(testa, r)) for r in corpo]
    totale = [r for r in linee if r['tipo'] == 'totale']
    parti = {r['nome']: r for r in linee if r['tipo'] == 'parte'}
    strati = [r for r in linee if r['tipo'] == 'strato']
    if len(totale) != 1 or sorted(parti) != ['acqua', 'sovraccarico', 'terreno']:
        return testa, errori + ['not one totale and the three parti']
    for colonna in ('spinta[kN/m]', 'momento[kNm/m]'):
        atteso = float(totale[0][colonna])
        termini = [float(parti[n][colonna]) for n in ('terreno', 'sovraccarico', 'acqua')]
        somma = sum(termini)
        if not vicini(termini, atteso):
            errori.append('the parts of %s add up to %r, not %r' % (colonna, somma, atteso))
        termini = [float(r[colonna] or 0) for r in strati]
        strati_somma = sum(termini)
        if not vicini(termini, atteso):
            errori.append('the layers of %s add up to %r, not %r' % (colonna, strati_somma, atteso))
    return testa, errori


def main():
    programma, cartella = sys.argv[1:3]
    teste, sbagli, provati = set(), 0, 0
    for dat in sorted(glob.glob(os.path.join(cartella, '*.dat'))):
        testa, errori = controlla(programma, dat)
        if testa is None:
            continue
        provati += 1
        teste.add(tuple(testa))
        for e in errori:
            print('%s: %s' % (os.path.basename(dat), e))
            sbagli += 1
    if len(teste) != 1:
        print('%d different headers' % len(teste))
        sbagli += 1
    print('%d files checked' % provati)
    sys.exit(1 if sbagli or provati < 5 else 0)


if __name__ == '__main__':
    main()
