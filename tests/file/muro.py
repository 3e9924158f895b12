#!/usr/bin/env python3
"""The expected texts of muro.dat, worked out apart from the program.

muro.dat holds three layers under a surcharge of 4 (sv of layer 1, 28, less
12 x 2): 2 m of sand (gamma 12, phi 36.87), 4 m of a cohesive soil (gamma 16,
c 11, phi 36.87) and 2 m of submerged sand (gamma 20, phi 36.87). Its results
are those that `spinta ricalcola` and keyboard entry give: Rankine's ka with
pi 3.14, each formula in binary64 from binary32 operands and rounded to
binary32 once when stored, six decimals in the file. The report's figures
follow from the stored values in binary64: the trapezoid (sa1 + sa2) H / 2,
or below a crack at z0 = H (-sa1) / (sa2 - sa1) the triangle sa2 (H - z0) / 2,
acting at the centroid; heights from the base of the 8 m wall.

Run: python3 tests/file/muro.py DIR, which writes DIR/muro.dat,
DIR/muro.relazione.txt and DIR/muro.csv to compare with the kept ones.
"""
import math
import struct
import sys


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


PI, QUARTO = f32(3.14), f32(0.785)
STRATI = [(2.0, 12.0, 0.0, f32(36.87), 0), (4.0, 16.0, 11.0, f32(36.87), 0),
          (2.0, 20.0, 0.0, f32(36.87), 1)]
SOVRACCARICO = 4.0


def ka(phi):
    r = f32(phi * PI / 180.0)
    q = f32(math.tan(QUARTO - r / 2.0))
    return f32(q * q)


def calcola(q, strati):
    out, sv_sopra, acqua = [], f32(q), None
    for h, g, c, phi, w in strati:
        sv, k = f32(h * g + sv_sopra), ka(phi)
        if w == 0:
            co = 2.0 * c * math.sqrt(k)
            sa1, sa2, acqua = f32(sv_sopra * k - co), f32(sv * k - co), None
        else:  # only one submerged layer here: the water table at its top
            sa1, sa2 = f32(sv_sopra * k), f32((sv - 10.0 * h) * k + 10.0 * h)
        out.append(dict(h=h, g=g, c=c, phi=phi, ka=k, sv=sv, sa1=sa1, sa2=sa2, w=w))
        sv_sopra = sv
    return out


def sei(x):
    return f32(float('%.6f' % x))


def come_nel_file(s):
    return {k: (sei(v) if k != 'w' else v) for k, v in s.items()}


def statica(strati):
    altezza = sum(s['h'] for s in strati)
    righe, tetto, totale, momento = [], 0.0, 0.0, 0.0
    for s in strati:
        h, sa1, sa2 = s['h'], s['sa1'], s['sa2']
        if sa1 < 0:
            z0 = h * -sa1 / (sa2 - sa1)
            spinta = sa2 * (h - z0) / 2.0
            prof = z0 + 2.0 * (h - z0) / 3.0
        else:
            z0 = None
            spinta = (sa1 + sa2) * h / 2.0
            prof = h * (sa1 + 2.0 * sa2) / (3.0 * (sa1 + sa2))
        y = altezza - (tetto + prof)
        righe.append(dict(tetto=tetto, fondo=tetto + h, z0=z0, spinta=spinta, y=y, m=spinta * y))
        tetto += h
        totale += spinta
        momento += spinta * y
    return altezza, righe, totale, momento


def breve(x):
    t = repr(x)
    return t[:-2] if t.endswith('.0') else t


def testo_dat(strati):
    righe = []
    for s in strati:
        righe.append('STRATO ')
        righe += ['%f' % s[k] for k in ('h', 'g', 'c', 'phi', 'ka', 'sv', 'sa1', 'sa2')]
        righe.append('%d' % s['w'])
    return ''.join(r + '\r\n' for r in righe + ['END'])


def testo_relazione(strati):
    altezza, st, totale, momento = statica(strati)
    q = sei(strati[0]['sv']) - strati[0]['g'] * strati[0]['h']
    testa = ['strato', 'tetto', 'fondo', 'γ', 'c', 'φ', 'falda', 'ka', 'sa1', 'sa2', 'z0',
             'spinta', 'y', 'momento']
    tab = [testa]
    for i, (s, r) in enumerate(zip(strati, st)):
        tab.append([str(i + 1), '%.3f' % r['tetto'], '%.3f' % r['fondo'], '%.2f' % s['g'],
                    '%.2f' % s['c'], '%.2f' % s['phi'], 'sì' if s['w'] else 'no',
                    '%.4f' % s['ka'], '%.2f' % s['sa1'], '%.2f' % s['sa2'],
                    '%.3f' % r['z0'] if r['z0'] is not None else '-', '%.2f' % r['spinta'],
                    '%.3f' % r['y'], '%.2f' % r['m']])
    larghe = [max(len(r[k]) for r in tab) for k in range(len(testa))]
    righe = ['  '.join(c.ljust(larghe[k]) if k == 6 else c.rjust(larghe[k])
                       for k, c in enumerate(r)) for r in tab]
    return ('RELAZIONE DI CALCOLO DELLA SPINTA ATTIVA SUL MURO\nMetodo di Rankine\n\n'
            'File:              muro.dat\n'
            'Numero di strati:  %d\n'
            'Altezza del muro:  %.3f\n'
            'Sovraccarico:      %.2f (derivato: sv dello strato 1 meno γ × potenza dello strato 1)\n'
            '\n'
            'Unità: lunghezze e profondità in m, pesi di volume in kN/m³, coesioni e\n'
            'pressioni in kPa, angoli in gradi, spinte in kN/m, momenti in kN·m/m.\n'
            'Vale qualsiasi sistema di unità coerente in cui l\'acqua pesi 10.\n\n'
            % (len(strati), altezza, q) + '\n'.join(righe) + '\n\n'
            'tetto, fondo: profondità del tetto e del fondo dello strato dalla sommità del muro\n'
            'z0: profondità della fessura di trazione sotto il tetto dello strato\n'
            'y: altezza sulla base del muro alla quale agisce la spinta dello strato\n'
            'momento: spinta per y, rispetto alla base del muro\n\n'
            'Spinta totale:                          %.2f\n'
            'Altezza della risultante sulla base:    %.3f\n'
            'Momento ribaltante rispetto alla base:  %.2f\n' % (totale, momento / totale, momento))


def testo_csv(strati):
    altezza, st, totale, momento = statica(strati)
    righe = ['strato,tetto,fondo,gamma,c,phi,sotto_falda,ka,sa1,sa2,z0,spinta,y,momento']
    for i, (s, r) in enumerate(zip(strati, st)):
        campi = [i + 1, r['tetto'], r['fondo'], s['g'], s['c'], s['phi'], s['w'], s['ka'],
                 s['sa1'], s['sa2'], r['z0'], r['spinta'], r['y'], r['m']]
        righe.append(','.join('' if v is None else str(v) if isinstance(v, int) else breve(v)
                              for v in campi))
    righe.append('totale,,,,,,,,,,,%s,%s,%s' % (breve(totale), breve(momento / totale),
                                                 breve(momento)))
    return ''.join(r + '\r\n' for r in righe)


if __name__ == '__main__':
    cartella = sys.argv[1]
    strati = [come_nel_file(s) for s in calcola(SOVRACCARICO, STRATI)]
    for nome, testo in (('muro.dat', testo_dat(strati)),
                        ('muro.relazione.txt', testo_relazione(strati)),
                        ('muro.csv', testo_csv(strati))):
        with open(cartella + '/' + nome, 'w', encoding='utf-8', newline='') as f:
            f.write(testo)
