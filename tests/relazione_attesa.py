#!/usr/bin/env python3
"""The expected reports and CSV tables of the layer files in tests/file,
worked out apart from the program.

Each layer file is read as the program reads it (every value the binary32
nearest to its decimal text). The figures follow Rankine's method as the
report states it: ka = tan^2(45 - phi/2) with pi 3.14, every formula in
binary64 from binary32 operands, rounded to binary32 once where the program
stores it; the thrust of a layer is the trapezoid (sa1 + sa2) h / 2, or below
a crack at z0 = h (-sa1) / (sa2 - sa1) the triangle sa2 (h - z0) / 2, acting
at the centroid; u runs 10 per metre from the top of a run of submerged
layers; S(0) comes from the same inputs computed again under q = 0, and
S_sovraccarico = S(q) - S(0), S_terreno = S(0) - S_acqua. The CSV's stored
values, and every computed one that is a binary32 value, are the shortest
texts that read back as the same binary32, in the form std::to_chars picks:
the shorter of fixed and scientific notation, fixed on a tie; every other
figure has seven significant digits, as C's "%.7g" writes it.

The layer files of CASI are written as keyboard entry would save them:
their results computed from the inputs under the surcharge, six decimals.

The closing section "Codice di calcolo" is worked out from this script's own
copy of the published examples, their figures by the same computation; the
closings of the reports with design or seismic sections are written apart
(codice_di_calcolo.*.txt), and doc/documenti.md's whole sample report of
doc/esempio.dat is worked out in place.

  python3 relazione_attesa.py scrivi DIR VERSIONE    writes every file into DIR
  python3 relazione_attesa.py verifica DIR VERSIONE  compares them with DIR's
"""
import datetime
import math
import os
import struct
import sys
from decimal import Decimal
from fractions import Fraction


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def f32_da_testo(testo):
    """The binary32 nearest to the decimal testo, ties to even."""
    esatto = Fraction(testo)
    f = f32(float(esatto))
    vicini = [f]
    for verso in (1, -1):
        bits = struct.unpack('I', struct.pack('f', f))[0]
        if f == 0:
            continue
        passo = 1 if (f > 0) == (verso > 0) else -1
        vicini.append(struct.unpack('f', struct.pack('I', bits + passo))[0])
    vicini.sort(key=lambda v: (abs(Fraction(v) - esatto),
                               struct.unpack('I', struct.pack('f', v))[0] & 1))
    return vicini[0]


PI, QUARTO = f32(3.14), f32(0.785)
EPOCA = 1766534400  # SOURCE_DATE_EPOCH of the tests
DATA = datetime.datetime.fromtimestamp(EPOCA, datetime.timezone.utc).strftime('%Y-%m-%d')

# name: (surcharge, [(thickness, unit weight, cohesion, friction, under water)])
CASI = {
    # a surcharge of 4 over sand, a cohesive soil cracked at its top and a
    # submerged sand
    'muro': (4.0, [(2.0, 12.0, 0.0, 36.87, 0), (4.0, 16.0, 11.0, 36.87, 0),
                   (2.0, 20.0, 0.0, 36.87, 1)]),
    # a single dry sand under q: S_sovraccarico = q ka H, S_terreno = ka gamma H^2 / 2
    'sabbia_sovraccarico': (10.0, [(6.0, 18.0, 0.0, 30.0, 0)]),
    # a cohesive top layer cracked under a small surcharge
    'coesivo_fessura': (5.0, [(4.0, 19.0, 10.0, 20.0, 0)]),
    # 3 m dry over 5 m submerged: S_acqua = 10 * 5^2 / 2 = 125 at 5/3 above the base
    'asciutto_su_falda': (10.0, [(3.0, 18.0, 0.0, 30.0, 0), (5.0, 20.0, 0.0, 30.0, 1)]),
    # the same with the submerged stratum cut into 2 + 3
    'asciutto_su_falda_divisa': (10.0, [(3.0, 18.0, 0.0, 30.0, 0), (2.0, 20.0, 0.0, 30.0, 1),
                                        (3.0, 20.0, 0.0, 30.0, 1)]),
    # a sand that pushes over a clay cracked at its top: a tension zone that
    # opens under a pushing layer
    'sabbia_su_argilla': (10.0, [(2.0, 18.0, 0.0, 30.0, 0), (3.0, 19.0, 30.0, 0.0, 0)]),
}
# The reports and CSV tables of some of those files with the options of the
# computation: name, suffix, pi itself, cracks full of water. With pi
# itself the layers' results are computed again from their data.
CON_OPZIONI = [('coesivo_fessura', 'piene', False, True),
               ('coesivo_fessura', 'esatto', True, False),
               ('sabbia_su_argilla', 'esatto_piene', True, True)]
# the files whose report and CSV are kept beside them
RELAZIONI = ['esempio_tre_strati', 'falda_regola_nuova'] + list(CASI)


def ka_di(phi, pi=PI):
    """With 3.14 the quarter of pi is 0.785 in binary32, as the program
    has always taken it; with pi itself, pi / 4 in binary64."""
    quarto = QUARTO if pi == PI else pi / 4.0
    r = f32(phi * pi / 180.0)
    q = f32(math.tan(quarto - r / 2.0))
    return f32(q * q)


def calcola(q, ingressi, pi=PI):
    """Keyboard entry's results: dicts of the stored fields."""
    strati, sv_sopra, acqua = [], f32(q), None
    for h, g, c, phi, w in ingressi:
        h, g, c, phi = f32(h), f32(g), f32(c), f32(phi)
        sv, k = f32(h * g + sv_sopra), ka_di(phi, pi)
        if w == 0:
            coesivo = 2.0 * c * math.sqrt(k)
            sa1, sa2, acqua = f32(sv_sopra * k - coesivo), f32(sv * k - coesivo), None
        else:
            propria = 10.0 * h
            u1 = 0.0 if acqua is None else acqua
            u2 = u1 + propria
            sa1 = f32((sv_sopra - u1) * k + u1)
            sa2 = f32((sv - u2) * k + u2)
            acqua = u2
        strati.append(dict(h=h, g=g, c=c, phi=phi, ka=k, sv=sv, sa1=sa1, sa2=sa2, w=w))
        sv_sopra = sv
    return strati


CAMPI = ('h', 'g', 'c', 'phi', 'ka', 'sv', 'sa1', 'sa2')


def testo_dat(strati):
    righe = []
    for s in strati:
        righe.append('STRATO ')
        righe += ['%f' % s[k] for k in CAMPI]
        righe.append('%d' % s['w'])
    return ''.join(r + '\r\n' for r in righe + ['END'])


def leggi_dat(testo):
    righe = testo.replace('\r\n', '\n').split('\n')
    strati, i = [], 0
    while righe[i] == 'STRATO ':
        valori = [f32_da_testo(t) for t in righe[i + 1:i + 9]]
        s = dict(zip(CAMPI, valori))
        s['w'] = int(righe[i + 9])
        strati.append(s)
        i += 10
    return strati


def contributo(h, sa1, sa2):
    if sa1 < 0:
        if sa2 <= 0:
            return True, h, 0.0
        z0 = h * -sa1 / (sa2 - sa1)
        return True, z0, sa2 * (h - z0) / 2.0
    return False, 0.0, (sa1 + sa2) * h / 2.0


def forza(spinta, momento):
    altezza = None
    if spinta != 0 and math.isfinite(momento / spinta):
        altezza = momento / spinta
    return dict(spinta=spinta, altezza=altezza, momento=momento)


def statica(strati):
    muro = 0.0
    for s in strati:
        muro += s['h']
    righe, tetto, totale, momento = [], 0.0, 0.0, 0.0
    for s in strati:
        h, sa1, sa2 = s['h'], s['sa1'], s['sa2']
        fessura, z0, spinta = contributo(h, sa1, sa2)
        r = dict(tetto=tetto, fondo=tetto + h, fessura=fessura, z0=z0, spinta=spinta,
                 altezza=None, momento=0.0)
        if spinta != 0:
            prof = z0 + 2.0 * (h - z0) / 3.0 if fessura else \
                h * (sa1 + 2.0 * sa2) / (3.0 * (sa1 + sa2))
            r['altezza'] = muro - (tetto + prof)
            r['momento'] = spinta * r['altezza']
        righe.append(r)
        tetto = r['fondo']
        totale += spinta
        momento += r['momento']
    risultante = momento / totale if math.isfinite(totale) and totale > 0 else None
    return muro, righe, dict(spinta=totale, altezza=risultante, momento=momento)


def acqua_negli_strati(strati):
    acqua, u = [], 0.0
    for s in strati:
        if s['w'] == 0:
            acqua.append((0.0, 0.0))
            u = 0.0
        else:
            acqua.append((u, u + 10.0 * s['h']))
            u = u + 10.0 * s['h']
    return acqua


def acqua_sotto(h, u1, u2, z0, sopra_tetto):
    u_z0 = u1 if z0 == 0 else u1 + (u2 - u1) * z0 / h
    lunghezza = h - z0
    spinta = (u_z0 + u2) * lunghezza / 2.0
    if spinta == 0:
        return dict(spinta=0.0, altezza=None, momento=0.0)
    prof = z0 + lunghezza * (u_z0 + 2.0 * u2) / (3.0 * (u_z0 + u2))
    return forza(spinta, spinta * (sopra_tetto - prof))


def sovraccarico(strati):
    return f32(strati[0]['sv'] - strati[0]['g'] * strati[0]['h'])


def zone_di_trazione(muro, st):
    """The tension zones full of water, from the top down: each runs from the
    top of a cracked layer whose layer above does not end in tension, through
    every layer wholly in tension, to the bottom of the last crack; its water
    pushes 10 d^2 / 2 at d / 3 above its bottom. (top, d, force)."""
    zone, tetto = [], None

    def chiudi(fondo):
        if tetto is not None and fondo - tetto > 0:
            d = fondo - tetto
            spinta = 10.0 * d * d / 2.0
            zone.append((tetto, d, forza(spinta, spinta * (muro - fondo + d / 3.0))))
        return None
    for r in st:
        if not r['fessura']:
            tetto = chiudi(r['tetto'])
            continue
        if tetto is None:
            tetto = r['tetto']
        if r['tetto'] + r['z0'] < r['fondo']:
            tetto = chiudi(r['tetto'] + r['z0'])
    if st:
        chiudi(st[-1]['fondo'])
    return zone


def ingressi_di(strati):
    return [(s['h'], s['g'], s['c'], s['phi'], s['w']) for s in strati]


def parti(strati, pi=PI, piene=False):
    """The parts; with piene the water of the tension zones joins S_acqua and
    the total, and neither S(0) nor the surcharge's part."""
    q = sovraccarico(strati)
    muro, st, totale = statica(strati)
    acqua = acqua_negli_strati(strati)
    righe, sopra = [], q
    s_acqua, m_acqua = 0.0, 0.0
    for s, r, (u1, u2) in zip(strati, st, acqua):
        a = acqua_sotto(s['h'], u1, u2, r['z0'] if r['fessura'] else 0.0, muro - r['tetto'])
        e = forza(r['spinta'] - a['spinta'], r['momento'] - a['momento'])
        facce = [(r['tetto'], sopra, u1, s['sa1']), (r['fondo'], s['sv'], u2, s['sa2'])]
        righe.append(dict(s=s, r=r, acqua=a, efficace=e, facce=facce))
        s_acqua += a['spinta']
        m_acqua += a['momento']
        sopra = s['sv']
    if q == 0:
        s0 = forza(totale['spinta'], totale['momento'])
    else:
        s0 = statica(calcola(0.0, ingressi_di(strati), pi))[2]
    r = dict(q=q, muro=muro, righe=righe, totale=totale, s0=s0, zone=[],
             acqua=forza(s_acqua, m_acqua),
             sovraccarico=forza(totale['spinta'] - s0['spinta'],
                                totale['momento'] - s0['momento']),
             terreno=forza(s0['spinta'] - s_acqua, s0['momento'] - m_acqua))
    if piene:
        r['zone'] = zone_di_trazione(muro, st)
        w = sum(z[2]['spinta'] for z in r['zone'])
        mw = sum(z[2]['momento'] for z in r['zone'])
        r['acqua'] = forza(s_acqua + w, m_acqua + mw)
        s, m = totale['spinta'] + w, totale['momento'] + mw
        r['totale'] = dict(spinta=s, momento=m,
                           altezza=m / s if math.isfinite(s) and s > 0 else None)
    return r


# The report's layout.

def allineata(righe, a_destra):
    larghe = [max(len(r[k]) for r in righe) for k in range(len(a_destra))]
    testo = ''
    for r in righe:
        linea = '  '.join(c.rjust(larghe[k]) if a_destra[k] else c.ljust(larghe[k])
                          for k, c in enumerate(r))
        testo += linea.rstrip(' ') + '\n'
    return testo


def voci(coppie):
    larga = max(len(e) for e, _ in coppie)
    return ''.join(e.ljust(larga + 2) + v + '\n' for e, v in coppie)


def sezione(titolo):
    return '\n\n%s\n%s\n\n' % (titolo, '-' * len(titolo))


def dec(x, n):
    return '-' if x is None else '%.*f' % (n, x)


def tabella_dati(p):
    righe = [['strato', 'tetto', 'fondo', 'spessore', 'γ', 'c', 'φ', 'sotto falda'],
             ['', '[m]', '[m]', '[m]', '[kN/m³]', '[kPa]', '[°]', '']]
    for i, d in enumerate(p['righe']):
        s, r = d['s'], d['r']
        righe.append([str(i + 1), dec(r['tetto'], 3), dec(r['fondo'], 3), dec(s['h'], 3),
                      dec(s['g'], 2), dec(s['c'], 2), dec(s['phi'], 2),
                      'sì' if s['w'] else 'no'])
    return allineata(righe, [True] * 7 + [False])


def tabella_facce(p):
    righe = [['strato', 'faccia', 'profondità', 'σv', 'u', "σ'v", 'ka', 'σa', "σ'a"],
             ['', '', '[m]', '[kPa]', '[kPa]', '[kPa]', '[-]', '[kPa]', '[kPa]']]
    for i, d in enumerate(p['righe']):
        for nome, (z, sv, u, sa) in zip(('tetto', 'fondo'), d['facce']):
            righe.append([str(i + 1), nome, dec(z, 3), dec(sv, 2), dec(u, 2), dec(sv - u, 2),
                          dec(d['s']['ka'], 4), dec(sa, 2), dec(sa - u, 2)])
    return allineata(righe, [True, False] + [True] * 7)


def tabella_spinte(p):
    righe = [['strato', 'z0', 'z0 dal piano', 'S', "S'", 'Sw', 'y', 'M'],
             ['', '[m]', '[m]', '[kN/m]', '[kN/m]', '[kN/m]', '[m]', '[kN·m/m]']]
    for i, d in enumerate(p['righe']):
        r = d['r']
        z0 = r['z0'] if r['fessura'] else None
        righe.append([str(i + 1), dec(z0, 3), dec(None if z0 is None else r['tetto'] + z0, 3),
                      dec(r['spinta'], 2), dec(d['efficace']['spinta'], 2),
                      dec(d['acqua']['spinta'], 2), dec(r['altezza'], 3),
                      dec(r['momento'] if r['altezza'] is not None else None, 2)])
    return allineata(righe, [True] * 8)


def altezza_in_parole(f):
    if f['altezza'] is None or '%.2f' % f['spinta'] in ('0.00', '-0.00'):
        return 'non definita'
    return '%.3f' % f['altezza']


def con_unita(testo, unita):
    return testo if testo == 'non definita' else testo + ' ' + unita


# The method's words that the options change: with pi itself, and with the
# cracks full of water.
KA_314 = '  ka = tan²(45° − φ/2), con gli angoli in radianti presi con π = 3.14\n'
KA_ESATTO = '  ka = tan²(45° − φ/2), con gli angoli in radianti presi con il valore esatto di π\n'
PI_314 = ('- π è preso uguale a 3.14, per cui ka risulta dallo 0.11 allo 0.16 % più piccolo del\n'
          '  valore esatto per φ da 0° a 45°, sempre a sfavore di sicurezza.\n')
PI_ESATTO = ('- π è preso con il suo valore esatto, in doppia precisione, in ogni conversione di un\n'
             '  angolo in radianti: i risultati degli strati sono calcolati dai loro dati con esso.\n')
MURO_ASCIUTTE = (
    '  risultante: S = Σ S degli strati, M = Σ M, altezza sulla base M/S\n'
    '  parti della spinta sul muro: S(q) = S; S(0), la spinta degli stessi strati ricalcolati\n'
    '           con q = 0; S_acqua = Σ Sw; S_sovraccarico = S(q) − S(0);\n'
    '           S_terreno = S(0) − S_acqua; i momenti si dividono allo stesso modo,\n'
    '           con M_acqua = Σ Mw\n')
MURO_PIENE = (
    '  acqua nelle fessure: ogni zona di trazione, da z_t, il suo tetto, a z_t + d, è piena\n'
    '           d\'acqua, che preme sul muro con γw·(z − z_t): Sf = ½·γw·d², a d/3 sopra il\n'
    '           fondo della zona, all\'altezza yf sulla base, e Mf = Sf·yf\n'
    '  risultante: S = Σ S degli strati + Σ Sf, M = Σ M + Σ Mf, altezza sulla base M/S\n'
    '  parti della spinta sul muro: S(0), la spinta degli stessi strati ricalcolati con\n'
    '           q = 0, senza acqua nelle fessure; S_acqua = Σ Sw + Σ Sf;\n'
    '           S_sovraccarico = Σ S degli strati − S(0); S_terreno = S(0) − Σ Sw;\n'
    '           i momenti si dividono allo stesso modo, con M_acqua = Σ Mw + Σ Mf\n')
FESSURE_ASCIUTTE = (
    '- La trazione non si conta: dove σa è negativa il terreno si fessura e non spinge sul\n'
    '  muro, e le fessure non si riempiono d\'acqua.\n')
FESSURE_PIENE = (
    '- La trazione non si conta: dove σa è negativa il terreno si fessura e non spinge sul\n'
    '  muro. Le fessure sono piene d\'acqua: ogni zona di trazione, che si apra al piano\n'
    '  campagna o sotto uno strato che spinge (la pioggia vi arriva attraverso gli strati\n'
    '  permeabili sopra), si riempie dal suo tetto, e la sua acqua spinge sul muro con la\n'
    '  pressione idrostatica γw·(z − z_t) su tutta la zona, ½·γw·d² per una zona profonda d\n'
    '  (Craig, Soil Mechanics, sulle fessure di trazione). Spinta aggiunta per zona:\n')
LEGENDA_PIENE = (
    'S = S(q): spinta totale sul muro, somma delle tre parti\n'
    'S_terreno = S(0) − Σ Sw: la parte del peso e della coesione del terreno\n'
    'S_sovraccarico = S(q) − S(0) − Σ Sf: la parte del sovraccarico\n'
    'S_acqua = Σ Sw + Σ Sf: la parte della pressione dell\'acqua u e dell\'acqua nelle fessure\n'
    'altezza: sulla base del muro, momento diviso spinta; non definita se la spinta è 0.00\n')


def tabella_zone(p):
    if not p['zone']:
        return '  nessuna zona di trazione: l\'acqua non aggiunge spinta.\n'
    righe = [['zona', 'z_t', 'd', 'Sf', 'yf', 'Mf'],
             ['', '[m]', '[m]', '[kN/m]', '[m]', '[kN·m/m]']]
    for i, (tetto, d, f) in enumerate(p['zone']):
        righe.append([str(i + 1), dec(tetto, 3), dec(d, 3), dec(f['spinta'], 2),
                      altezza_in_parole(f), dec(f['momento'], 2)])
    return ''.join('  ' + r + '\n' for r in allineata(righe, [True] * 6).splitlines())


def con_opzioni(metodo, p, esatto, piene):
    if esatto:
        metodo = metodo.replace(KA_314, KA_ESATTO).replace(PI_314, PI_ESATTO)
    if piene:
        metodo = metodo.replace(MURO_ASCIUTTE, MURO_PIENE).replace(
            FESSURE_ASCIUTTE, FESSURE_PIENE + tabella_zone(p))
    return metodo


def testo_relazione(strati, nome, versione, esatto=False, piene=False):
    p = parti(strati, math.pi if esatto else PI, piene)
    cartella = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(cartella, 'relazione_metodo.txt'), encoding='utf-8') as f:
        metodo = con_opzioni(f.read(), p, esatto, piene)
    with open(os.path.join(cartella, 'relazione_legende.txt'), encoding='utf-8') as f:
        legenda_dati, legenda_risultati, legenda_muro = \
            [t.strip('\n') + '\n' for t in f.read().split('\n\n')]
    if piene:
        legenda_muro = LEGENDA_PIENE
    forze = [['', 'spinta', 'altezza', 'momento'], ['', '[kN/m]', '[m]', '[kN·m/m]']]
    for etichetta, chiave in (('S_terreno', 'terreno'), ('S_sovraccarico', 'sovraccarico'),
                              ('S_acqua', 'acqua'), ('S', 'totale')):
        f = p[chiave]
        forze.append([etichetta, '%.2f' % f['spinta'], altezza_in_parole(f),
                      '%.2f' % f['momento']])
    return ('RELAZIONE DI CALCOLO DELLA SPINTA ATTIVA SUL MURO\n\n' +
            voci([('Programma:', 'spinta ' + versione), ('Data:', DATA), ('File:', nome)]) +
            sezione('Dati') +
            voci([('Sovraccarico q:', '%.2f kPa (ricavato dal file: σv alla base dello '
                   'strato 1 − γ₁ · h₁)' % p['q']),
                  ('Numero di strati:', str(len(strati))),
                  ('Altezza del terreno sostenuto:', '%.3f m' % p['muro'])]) +
            '\n' + tabella_dati(p) + '\n' + legenda_dati +
            sezione('Metodo e ipotesi') + metodo +
            sezione('Risultati per strato') + tabella_facce(p) + '\n' + tabella_spinte(p) +
            '\n' + legenda_risultati +
            sezione('Spinta sul muro') + allineata(forze, [False, True, True, True]) +
            '\n' + legenda_muro + '\n' +
            voci([('Spinta senza sovraccarico S(0):', '%.2f kN/m' % p['s0']['spinta']),
                  ('Altezza della risultante sulla base:',
                   con_unita(altezza_in_parole(p['totale']), 'm')),
                  ('Momento della spinta rispetto alla base del terreno sostenuto:',
                   '%.2f kN·m/m' % p['totale']['momento'])]) +
            '\nI valori delle sezioni precedenti e di questa sono valori caratteristici, '
            'senza coefficienti parziali.\n' + testo_codice(versione))


# The closing section: the published examples the program reproduces, kept
# here apart from the program's table, with the program's figures worked out
# by calcola and statica above.

GEOTECNICA = 'B. M. Das, Principles of Geotechnical Engineering'
FONDAZIONI = 'B. M. Das, Principles of Foundation Engineering'
EDIZIONE = 'non indicata nella fonte letta'
LETTO_GEO = ('FOSSEE Python Textbook Companion (IIT Bombay), '
             'Principles_Of_Geotechnical_Engineering_by_B._M._Das/Chapter13.ipynb')
LETTO_FOND = ('FOSSEE Python Textbook Companion (IIT Bombay), '
              'Principles_Of_Foundation_Engineering_by_B_M_Das/Chapter07_2.ipynb')
# (book, example, page, source read, description, layers, published S, z0, tolerance)
ESEMPI = [
    (GEOTECNICA, '13.2', 'p. 449', LETTO_GEO,
     "un solo strato di sabbia asciutta, H = 6 m, γ = 16 kN/m³, φ' = 36°, c' = 0",
     [(6, 16, 0, 36, 0)], 74.8, None, 0.005),
    (GEOTECNICA, '13.4', 'p. 451', LETTO_GEO,
     "due strati con la falda al loro confine: 3 m di sabbia asciutta (γ = 16 kN/m³, "
     "φ' = 30°) su 3 m di sabbia satura (γsat = 18 kN/m³, φ' = 35°), c' = 0; il libro "
     "prende γw = 9.81 kN/m³, il programma 10, da cui la tolleranza più larga",
     [(3, 16, 0, 30, 0), (3, 18, 0, 35, 1)], 117.2, None, 0.01),
    (GEOTECNICA, '13.5', 'p. 453', LETTO_GEO,
     "argilla satura in condizioni non drenate, H = 6 m, γ = 16.5 kN/m³, cu = 10 kPa, "
     "φ = 0: spinta dopo la fessura di trazione",
     [(6, 16.5, 10, 0, 0)], 189.1, None, 0.005),
    (FONDAZIONI, '7.2', 'p. 321', LETTO_FOND,
     "terreno coesivo con attrito, H = 6 m, γ = 17.4 kN/m³, c' = 14.36 kPa, φ' = 26°: "
     "profondità della fessura di trazione e spinta dopo la fessura",
     [(6, 17.4, 14.36, 26, 0)], 38.32, 2.64, 0.005),
]


def a_capo(testo, rientro, larga=90):
    righe, linea = [], ''
    for parola in testo.split(' '):
        if linea.strip() and len(linea) + 1 + len(parola) > larga:
            righe.append(linea)
            linea = ' ' * rientro + parola
        else:
            linea = linea + ' ' + parola if linea.strip() else linea + parola
    return '\n'.join(righe + [linea]) + '\n'


def figure_esempio(ingressi):
    _, righe, totale = statica(calcola(0.0, ingressi))
    z0 = next((r['tetto'] + r['z0'] for r in righe if r['fessura']), None)
    return totale['spinta'], z0


def testo_codice(versione, progetto=False, sisma=False):
    tipo = ['equilibrio limite: spinta attiva di Rankine su un muro verticale e liscio, con il '
            'piano campagna e i confini tra gli strati orizzontali']
    trattino = ('"-" in una tabella: la grandezza non ha valore in quella casella (nessuna '
                'fessura, o nessuna spinta e quindi nessun punto di applicazione')
    if progetto:
        tipo.append('valori di progetto con i coefficienti parziali delle NTC 2018')
        trattino += '; una verifica strutturale, che non ha γR'
    if sisma:
        tipo.append('spinta sismica pseudostatica con la regola di Mononobe e Okabe')
        trattino += '; un verso della spinta sismica senza equilibrio'
    tabella = [['n.', 'esempio', 'pagina', 'grandezza', 'pubblicato', 'programma',
                'tolleranza']]
    fonti = ''
    for n, (libro, es, pag, letto, descr, strati, s_pub, z0_pub, tol) in \
            enumerate(ESEMPI, 1):
        s, z0 = figure_esempio(strati)
        t = breve(tol * 100) + ' %'
        tabella.append([str(n), es, pag, 'S [kN/m]', breve(s_pub), '%.2f' % s, t])
        if z0_pub is not None:
            tabella.append(['', '', '', 'z0 [m]', breve(z0_pub), dec(z0, 3), t])
        fonti += a_capo('%d: %s, edizione %s, esempio %s, %s; letto in %s; %s.'
                        % (n, libro, EDIZIONE, es, pag, letto, descr), 3)
    return (sezione('Codice di calcolo (NTC 2018, §10.2)') +
            'Tipo di analisi:\n' + ''.join(a_capo('- ' + t, 2) for t in tipo) + '\n' +
            'Programma: spinta ' + versione + '\n' +
            a_capo('Documentazione: la pagina di manuale (man spinta), il README e '
                   'doc/documenti.md, distribuiti con il programma.', 2) + '\n' +
            a_capo('Validazione: esempi risolti pubblicati, ricalcolati dal programma in questa '
                   'relazione; le prove del programma li ricalcolano e falliscono se una sua '
                   'figura esce dalla tolleranza, frazione della figura pubblicata.', 2) +
            '\n' + allineata(tabella, [True, False, False, False, True, True, True]) + '\n' +
            fonti +
            'S: spinta attiva totale sul muro; z0: profondità della fessura dal piano campagna\n'
            '\nPresentazione dei risultati:\n' +
            a_capo('- unità: lunghezze e profondità in m, pressioni e tensioni in kPa, pesi di '
                   'volume in kN/m³, angoli in gradi, spinte in kN/m e momenti in kN·m/m per '
                   "metro di muro; l'acqua pesa γw = 10 kN/m³;", 2) +
            a_capo('- segni: z è la profondità dal piano campagna, le altezze si misurano sulla '
                   'base del muro e i momenti sono rispetto alla base; le pressioni sul muro '
                   'sono positive se di compressione: una σa negativa è una trazione, che non '
                   'si conta nella spinta;', 2) +
            a_capo('- ' + trattino + ').', 2) +
            '\nGiudizio motivato di accettabilità dei risultati: a cura del progettista.\n')


# The CSV.

def notazione(cifre, esponente):
    """The shorter of std::to_chars's fixed and scientific forms of the
    decimal 0.cifre x 10^esponente, fixed on a tie."""
    n = len(cifre)
    if esponente <= 0:
        fissa = '0.' + '0' * -esponente + cifre
    elif esponente >= n:
        fissa = cifre + '0' * (esponente - n)
    else:
        fissa = cifre[:esponente] + '.' + cifre[esponente:]
    e = esponente - 1
    scientifica = cifre[0] + ('.' + cifre[1:] if n > 1 else '') + \
        'e%s%02d' % ('-' if e < 0 else '+', abs(e))
    return fissa if len(fissa) <= len(scientifica) else scientifica


def cifre_di(testo):
    segno, cifre, esponente = Decimal(testo).as_tuple()
    cifre = ''.join(map(str, cifre)).rstrip('0') or '0'
    if cifre == '0':
        return segno, '0', 1
    tutte = ''.join(map(str, Decimal(testo).as_tuple()[1]))
    return segno, cifre, len(tutte) + esponente


def breve(x):
    """Shortest text that reads back as the same binary64."""
    segno, cifre, esponente = cifre_di(repr(x))
    return ('-' if segno else '') + notazione(cifre, esponente)


def breve32(x):
    """Shortest text that reads back as the same binary32."""
    for p in range(1, 10):
        t = '%.*e' % (p - 1, x)
        if f32_da_testo(t) == x:
            segno, cifre, esponente = cifre_di(t)
            return ('-' if segno else '') + notazione(cifre, esponente)
    raise ValueError(x)


def figura(x):
    """A figure of the CSV: a binary32 value as breve32 writes it, any
    other to seven significant digits."""
    if x == 0:
        return '0'
    if math.isfinite(x) and abs(x) <= 3.4028234663852886e38 and f32(x) == x:
        return breve32(x)
    if not math.isfinite(x):
        return breve(x)
    return '%.7g' % x


COLONNE_CSV = ['tetto[m]', 'fondo[m]', 'spessore[m]', 'gamma[kN/m3]', 'c[kPa]', 'phi[deg]',
               'sotto_falda', 'ka[-]', 'sigma_v_top[kPa]', 'sigma_v_bottom[kPa]', 'u_top[kPa]',
               'u_bottom[kPa]', 'sigma_v_eff_top[kPa]', 'sigma_v_eff_bottom[kPa]',
               'sigma_a_top[kPa]', 'sigma_a_bottom[kPa]', 'sigma_a_eff_top[kPa]',
               'sigma_a_eff_bottom[kPa]', 'z0[m]', 'z0_dal_piano[m]', 'spinta[kN/m]',
               'spinta_efficace[kN/m]', 'spinta_acqua[kN/m]', 'altezza[m]', 'momento[kNm/m]']


# The columns that the design values (combinazione lines), the seismic
# thrust (sisma lines, with the site's figures when it gives kh) and the
# wall's checks (verifica, fusto and fondazione lines) fill, appended to the
# header; empty on every line above them.
COLONNE_AGGIUNTE = ['gamma_phi', 'gamma_c', 'gamma_cu', 'gamma_G1', 'gamma_Q',
                    'S_terreno_d[kN/m]', 'S_sovraccarico_d[kN/m]', 'S_acqua_d[kN/m]', 'via',
                    'maggiore', 'kh', 'kv', 'psi2', 'delta_S[kN/m]', 'ag', 'F0', 'suolo',
                    'topografia', 'stato', 'SS', 'ST', 'beta_m', 'verifica', 'insieme', 'verso',
                    'E_d', 'R_d', 'rapporto', 'esito', 'governa', 'z[m]', 'sezione',
                    'V_d[kN/m]', 'M_d[kNm/m]']


def riga_forza(tipo, nome, f):
    campi = dict.fromkeys(COLONNE_CSV, '')
    campi['spinta[kN/m]'] = figura(f['spinta'])
    campi['altezza[m]'] = '' if f['altezza'] is None else figura(f['altezza'])
    campi['momento[kNm/m]'] = figura(f['momento'])
    return [tipo, nome] + [campi[c] for c in COLONNE_CSV]


def testo_csv(strati, esatto=False, piene=False):
    p = parti(strati, math.pi if esatto else PI, piene)
    righe = [['tipo', 'nome'] + COLONNE_CSV]
    for i, d in enumerate(p['righe']):
        s, r, (f1, f2) = d['s'], d['r'], d['facce']
        z0 = r['z0'] if r['fessura'] else None
        opz = lambda v, f: '' if v is None else f(v)
        righe.append(['strato', str(i + 1), figura(r['tetto']), figura(r['fondo']),
                      breve32(s['h']), breve32(s['g']), breve32(s['c']), breve32(s['phi']),
                      str(s['w']), breve32(s['ka']), breve32(f1[1]), breve32(f2[1]),
                      figura(f1[2]), figura(f2[2]), figura(f1[1] - f1[2]), figura(f2[1] - f2[2]),
                      breve32(f1[3]), breve32(f2[3]), figura(f1[3] - f1[2]),
                      figura(f2[3] - f2[2]), opz(z0, figura),
                      opz(None if z0 is None else r['tetto'] + z0, figura), figura(r['spinta']),
                      figura(d['efficace']['spinta']), figura(d['acqua']['spinta']),
                      opz(r['altezza'], figura),
                      opz(r['momento'] if r['altezza'] is not None else None, figura)])
    righe.append(riga_forza('totale', '', p['totale']))
    for nome in ('terreno', 'sovraccarico', 'acqua'):
        righe.append(riga_forza('parte', nome, p[nome]))
    righe[0] += COLONNE_AGGIUNTE
    return ''.join(','.join(r + [''] * (len(righe[0]) - len(r))) + '\r\n' for r in righe)


def attesi(cartella, versione):
    """Every file's name and expected text."""
    testi = {}
    for nome, (q, ingressi) in CASI.items():
        testi[nome + '.dat'] = testo_dat(calcola(q, ingressi))
    for nome in RELAZIONI:
        dat = testi.get(nome + '.dat')
        if dat is None:
            with open(os.path.join(cartella, nome + '.dat'), encoding='ascii', newline='') as f:
                dat = f.read()
        strati = leggi_dat(dat)
        testi[nome + '.relazione.txt'] = testo_relazione(strati, nome + '.dat', versione)
        testi[nome + '.csv'] = testo_csv(strati)
    for nome, suffisso, esatto, piene in CON_OPZIONI:
        strati = leggi_dat(testi[nome + '.dat'])
        if esatto:
            strati = calcola(sovraccarico(strati), ingressi_di(strati), math.pi)
        testi['%s.%s.relazione.txt' % (nome, suffisso)] = \
            testo_relazione(strati, nome + '.dat', versione, esatto, piene)
        testi['%s.%s.csv' % (nome, suffisso)] = testo_csv(strati, esatto, piene)
    for suffisso, progetto, sisma in (('ntc', True, False), ('sisma', False, True),
                                      ('ntc_sisma', True, True)):
        testi['codice_di_calcolo.%s.txt' % suffisso] = testo_codice(versione, progetto, sisma)
    documenti = documenti_con_campione(versione)
    if documenti is not None:
        testi[documenti[0]] = documenti[1]
    return testi


COMANDO_CAMPIONE = '$ SOURCE_DATE_EPOCH=%d spinta relazione esempio.dat\n' % EPOCA


def documenti_con_campione(versione):
    """doc/documenti.md, its whole sample report of doc/esempio.dat (the block
    after COMANDO_CAMPIONE) worked out again: its path and text."""
    doc = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, 'doc')
    percorso = os.path.normpath(os.path.join(doc, 'documenti.md'))
    if not os.path.exists(percorso):
        return None
    with open(percorso, encoding='utf-8', newline='') as f:
        testo = f.read()
    with open(os.path.join(doc, 'esempio.dat'), encoding='ascii', newline='') as f:
        strati = leggi_dat(f.read())
    inizio = testo.index(COMANDO_CAMPIONE) + len(COMANDO_CAMPIONE)
    fine = testo.index('```', inizio)
    return percorso, testo[:inizio] + testo_relazione(strati, 'esempio.dat', versione) + testo[fine:]


def main():
    azione, cartella, versione = sys.argv[1:4]
    diversi = 0
    for nome, testo in attesi(cartella, versione).items():
        percorso = os.path.join(cartella, nome)
        if azione == 'scrivi':
            with open(percorso, 'w', encoding='utf-8', newline='') as f:
                f.write(testo)
            continue
        with open(percorso, encoding='utf-8', newline='') as f:
            if f.read() != testo:
                print('diverso da quello atteso: ' + percorso)
                diversi += 1
    sys.exit(1 if diversi else 0)


if __name__ == '__main__':
    main()
