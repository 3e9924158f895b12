#!/usr/bin/env python3
"""The workbook of `spinta relazione --xlsx`, read back by real readers.

    foglio_test.py lettura  SPINTA DOC FILE   openpyxl: types, values, formulas
    foglio_test.py ricalcolo SPINTA DOC FILE  LibreOffice recalculates it, in Italian

SPINTA is the built program, DOC the doc/ folder, FILE tests/file. The layer
sets: the README's example (doc/esempio.dat), tests/file/muro.dat, the real
wall (1.5 m γ 17 c 5 φ 26; 2.5 m γ 18.5 φ 30; 2 m submerged γ 20 φ 30; q 10),
a layer wholly in tension (no thrust at all) and 499 layers; the last three
typed into the program and saved by it, so their results follow from their
inputs.

The report's figures come from `spinta relazione --csv`, each a stored
float's shortest text or seven significant digits; a cell's cached value is
the very number its CSV text reads as. The sheet works every result out again
from its inputs, and the thrust report's rule, worked apart here in
spinta_attesa, gives the figures after pressure cells have been edited with
openpyxl, which drops every cached result, so that only LibreOffice's
recalculation can fill them.
"""

import csv
import decimal
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

ESITO_SALTATO = 77
EPOCA = "1767225600"  # 2026-01-01 00:00:00 UTC
NUMERO = re.compile(r"^\s*[-+]?(\d+([.,]\d*)?|[.,]\d+)([eE][-+]?\d+)?\s*$")
FOGLI = ["Dati", "Strati", "Spinta"]


def esegui(spinta, argomenti, cartella, ingresso=None, epoca=EPOCA):
    ambiente = dict(os.environ, SOURCE_DATE_EPOCH=epoca)
    return subprocess.run([spinta] + argomenti, cwd=cartella, input=ingresso, env=ambiente,
                          capture_output=True, check=False)


def controlla(condizione, messaggio):
    if not condizione:
        raise AssertionError(messaggio)


def sessione_salva(strati, sovraccarico, nome):
    """Keyboard entry of the layers (thickness, γ, c, φ, under water) then choice 4."""
    righe = ["1", f"{len(strati)} {sovraccarico}"]
    for potenza, gamma, coesione, attrito, falda in strati:
        righe += [f"{potenza} {gamma} {coesione} {attrito}", str(falda)]
    righe += ["4", nome, "6"]
    return ("\n".join(righe) + "\n").encode()


MURO_REALE = [(1.5, 17, 5, 26, 0), (2.5, 18.5, 0, 30, 0), (2, 20, 0, 30, 1)]
Q_MURO_REALE = 10
TRAZIONE = [(1, 18, 50, 30, 0)]  # sa1 and sa2 both negative: no thrust
CINQUECENTO = [(0.01 * (1 + i % 7), 17 + i % 4, (i % 3) * 2, 24 + i % 9, (i // 50) % 2)
               for i in range(499)]


def prepara_insiemi(spinta, doc, file_prova, cartella):
    shutil.copy(os.path.join(doc, "esempio.dat"), cartella)
    shutil.copy(os.path.join(file_prova, "muro.dat"), cartella)
    for strati, q, nome in [(MURO_REALE, Q_MURO_REALE, "muro_reale.dat"), (TRAZIONE, 0, "trazione.dat"),
                            (CINQUECENTO, 5, "strati499.dat")]:
        esito = esegui(spinta, [], cartella, sessione_salva(strati, q, nome))
        controlla(esito.returncode == 0 and os.path.exists(os.path.join(cartella, nome)),
                  f"the session did not save {nome}: {esito.stderr!r}")
    return ["esempio", "muro", "muro_reale", "trazione", "strati499"]


def float32(testo):
    return struct.unpack("f", struct.pack("f", float(testo)))[0]


def figura(x):
    """The double a cell holds for the figure x: a float's shortest text, any
    other value to seven significant digits, read back."""
    if float32(x) == x:
        for cifre in range(1, 10):
            testo = "%.*e" % (cifre - 1, x)
            if float32(testo) == x:
                return float(testo)
    return float("%.7g" % x)


def leggi_dat(percorso):
    """The layers of a layer file, each value as the program's float widened."""
    parole = open(percorso, encoding="ascii").read().split()
    strati, i = [], 0
    while parole[i] != "END":
        valori = parole[i + 1:i + 10]
        strati.append([float32(v) for v in valori[:8]] + [int(valori[8])])
        i += 10
    return strati


def figure_csv(spinta, cartella, nome):
    """The report's figures: per layer z0 (below the top and from the ground),
    spinta, y, momento; then the totals."""
    esito = esegui(spinta, ["relazione", "--csv", nome + ".dat"], cartella)
    controlla(esito.returncode == 0, esito.stderr)
    righe = list(csv.DictReader(esito.stdout.decode().splitlines()))
    numero = lambda t: float(t) if t != "" else None
    colonne = {"z0": "z0[m]", "z0p": "z0_dal_piano[m]", "spinta": "spinta[kN/m]",
               "y": "altezza[m]", "momento": "momento[kNm/m]"}
    strati = [{k: numero(r[c]) for k, c in colonne.items()}
              for r in righe if r["tipo"] == "strato"]
    totale = [r for r in righe if r["tipo"] == "totale"][0]
    return strati, {k: numero(totale[colonne[k]]) for k in ("spinta", "y", "momento")}


def scrivi_cartella(spinta, cartella, nome, titolo="Muro di prova", opzioni=(), libro=None):
    libro = libro or nome
    esito = esegui(spinta, ["relazione", "--xlsx", nome + ".dat", "-o", libro + ".xlsx",
                            "--titolo", titolo, *opzioni], cartella)
    controlla(esito.returncode == 0 and esito.stderr == b"" and esito.stdout == b"",
              f"{libro}: {esito.returncode} {esito.stderr!r}")
    return os.path.join(cartella, libro + ".xlsx")


# The sets written with the report's added sections too, each to the
# workbook NAME_sezioni: the README's example with the action from a site,
# the real wall with the coefficients given, the overturning case's with its
# default kv, and the surcharge reduced by ψ2.
SEZIONI = [("esempio", ["--ntc", "--ag", "0.18", "--f0", "2.4", "--suolo", "C", "--topografia",
                        "T1", "--vn", "50", "--classe-uso", "II"]),
           ("muro_reale", ["--ntc", "--kh", "0.0992", "--kv", "0.05", "--psi2", "0.5",
                           "--kh-ribaltamento", "0.15"])]
FOGLI_SEZIONI = FOGLI + ["NTC 2018", "Sisma"]
# The ways of the A1+M1 design thrust, each a CSV line and a column of the
# sheet's table, and the heads of those columns.
VIE = ["effetti", "azioni"]
TESTE_VIE = ["sugli effetti (6.2.2b)", "sulle azioni (6.2.2a)"]
CASI = [["M1+", "M1-"], ["ribaltamento+", "ribaltamento-"]]  # per case, s = +1 then s = -1


def figure_sezioni(spinta, cartella, nome, opzioni):
    """The added sections' figures of `relazione --csv`, by (tipo, nome), the
    design thrust's by ("combinazione", via), with whether it is the larger."""
    esito = esegui(spinta, ["relazione", "--csv", nome + ".dat", *opzioni], cartella)
    controlla(esito.returncode == 0, esito.stderr)
    numero = lambda t: float(t) if t != "" else None
    return {(r["tipo"], r["via"] if r["tipo"] == "combinazione" else r["nome"]):
            {"spinta": numero(r["spinta[kN/m]"]),
             "altezza": numero(r["altezza[m]"]),
             "momento": numero(r["momento[kNm/m]"]),
             "incremento": numero(r["delta_S[kN/m]"]),
             "maggiore": r["maggiore"],
             "kh": numero(r["kh"]), "kv": numero(r["kv"]), "kh_testo": r["kh"],
             "SS": numero(r["SS"]), "beta_m": numero(r["beta_m"])}
            for r in csv.DictReader(esito.stdout.decode().splitlines())
            if r["tipo"] in ("combinazione", "sisma")}


def righe_con(foglio, testo):
    """Every row whose column A holds testo, in order."""
    return [c.row for c in foglio["A"] if c.value == testo]


def paragrafi_con(foglio, testo):
    """Every row whose column A holds a paragraph that opens with the line testo."""
    return [c.row for c in foglio["A"]
            if isinstance(c.value, str) and c.value.split("\n")[0] == testo]


def uguale(a, b, messaggio):
    """One figure, one value: a cell holds the very number the CSV writes."""
    controlla(a == b, f"{messaggio}: {a!r} against {b!r}")


def entro_le_cifre(a, b, termini, messaggio):
    """a worked from figures of seven significant digits against b: within
    half a unit of the seventh digit of each term and of b."""
    margine = 5e-7 * (sum(abs(t) for t in termini) + abs(b))
    controlla(abs(a - b) <= margine, f"{messaggio}: {a!r} against {b!r}")


# The columns of "Strati", found by their heads (row 3): the report's headers
# and units, a column per face for what it gives at each face.
def colonne(foglio):
    return {c.value: c.column for c in foglio[3] if c.value is not None}


COLONNE_STRATI = [("z0", "z0 ["), ("z0p", "z0 dal piano ["), ("spinta", "S ["), ("y", "y ["),
                  ("momento", "M [")]


def riga_di(foglio, testo):
    """The row whose column A holds testo."""
    return [c.row for c in foglio["A"] if c.value == testo][0]


def nome_colonna(teste, inizio):
    return [n for n in teste if n.startswith(inizio)][0]


def controlla_tipi(libro, nome):
    """Every cell that shows a number holds a number, never text."""
    for foglio in libro:
        for riga in foglio.iter_rows():
            for c in riga:
                if isinstance(c.value, str) and not c.value.startswith("="):
                    controlla(not NUMERO.match(c.value),
                              f"{nome} {foglio.title}!{c.coordinate} holds the number {c.value!r} as text")


def controlla_stampa(libro, nome, titolo):
    """Every sheet prints on A4 landscape, one page wide, under the title and
    over the page's number; the tables' heads print again on every page, and
    a paragraph is one merged cell with its lines wrapped."""
    for foglio in libro:
        ps = foglio.page_setup
        # no fitToWidth attribute is its schema's default, 1
        controlla((ps.orientation, ps.paperSize, ps.fitToWidth or 1, ps.fitToHeight)
                  == ("landscape", 9, 1, 0) and foglio.sheet_properties.pageSetUpPr.fitToPage,
                  f"{nome} {foglio.title}: page setup {ps.orientation} {ps.paperSize} "
                  f"{ps.fitToWidth} {ps.fitToHeight}")
        controlla(foglio.oddHeader.center.text == titolo
                  and foglio.oddFooter.center.text == "Pagina &P di &N",
                  f"{nome} {foglio.title}: header {foglio.oddHeader.center.text!r} "
                  f"footer {foglio.oddFooter.center.text!r}")
    testa_dati = riga_di(libro["Dati"], "strato")
    controlla(libro["Dati"].print_title_rows == f"${testa_dati}:${testa_dati}"
              and libro["Strati"].print_title_rows == "$1:$3",
              f"{nome}: rows printed on every page {libro['Dati'].print_title_rows} "
              f"{libro['Strati'].print_title_rows}")
    strati = libro["Strati"]
    legenda = [c for c in strati["A"] if isinstance(c.value, str) and c.value.startswith("profondità:")]
    controlla(len(legenda) == 1 and legenda[0].value.count("\n") >= 5
              and legenda[0].alignment.wrap_text, f"{nome}: the legend of Strati is not one "
              "wrapped paragraph")
    unione = [u for u in strati.merged_cells.ranges if u.min_row == legenda[0].row]
    controlla(len(unione) == 1 and unione[0].min_col == 1 and unione[0].max_col > 1,
              f"{nome}: the legend of Strati is not merged over its row: {unione}")


def controlla_lettura(spinta, cartella, nome):
    import openpyxl
    percorso = scrivi_cartella(spinta, cartella, nome)
    formule = openpyxl.load_workbook(percorso)
    valori = openpyxl.load_workbook(percorso, data_only=True)
    controlla(formule.sheetnames == FOGLI, f"{nome}: sheets {formule.sheetnames}")
    controlla_tipi(formule, nome)
    controlla_tipi(valori, nome)
    controlla_stampa(formule, nome, "Muro di prova")
    p = formule.properties
    controlla(p.title == "Muro di prova" and p.creator == "spinta"
              and p.created.isoformat().startswith("2026-01-01T00:00:00"),
              f"{nome}: properties {p.title!r} {p.creator!r} {p.created!r}")

    strati = leggi_dat(os.path.join(cartella, nome + ".dat"))
    figure, totale = figure_csv(spinta, cartella, nome)
    dati = valori["Dati"]
    controlla([(dati.cell(r, 1).value, dati.cell(r, 2).value) for r in range(2, 6)]
              == [("Programma", "spinta 1.0"), ("Data", "2026-01-01"), ("Titolo", "Muro di prova"),
                  ("File", nome + ".dat")], f"{nome}: the heading of Dati")
    r_q = riga_di(dati, "Sovraccarico q [kPa]")
    controlla(dati.cell(r_q, 3).value == "ricavato dal file: σv alla base dello strato 1 − γ₁ · h₁"
              and isinstance(dati.cell(r_q, 2).value, (int, float)), f"{nome}: q and its origin")
    if nome == "muro_reale":
        controlla(dati.cell(r_q, 2).value == 10, f"{nome}: q typed as 10")
    controlla(dati.cell(riga_di(dati, "Numero di strati"), 2).value == len(strati),
              f"{nome}: the number of layers")
    testa = riga_di(dati, "strato")
    controlla([c.value for c in dati[testa]][:8] ==
              ["strato", "tetto [m]", "fondo [m]", "spessore [m]", "γ [kN/m³]", "c [kPa]", "φ [°]",
               "sotto falda (0/1)"], f"{nome}: the heads of Dati")
    # libxlsxwriter writes 16 significant digits, which give back every float
    for i, s in enumerate(strati):
        riga = [dati.cell(testa + 1 + i, k).value for k in range(1, 9)]
        controlla(riga[0] == i + 1 and [float32(v) for v in riga[3:]] == [s[0], s[1], s[2], s[3], s[8]],
                  f"{nome}: Dati row of layer {i + 1}: {riga} against {s}")

    f_strati, v_strati = formule["Strati"], valori["Strati"]
    teste = colonne(f_strati)
    k = {chiave: teste[nome_colonna(teste, inizio)] for chiave, inizio in
         COLONNE_STRATI + [("sa1", "σa al tetto"), ("sa2", "σa al fondo"), ("ka", "ka")]}
    for i, (s, fig) in enumerate(zip(strati, figure)):
        r = 4 + i
        for chiave, valore in (("ka", s[4]), ("sa1", s[6]), ("sa2", s[7])):
            controlla(float32(v_strati.cell(r, k[chiave]).value) == valore,
                      f"{nome}: {chiave} of layer {i + 1}")
        for chiave in ("z0", "z0p", "spinta", "y", "momento"):
            formula = f_strati.cell(r, k[chiave]).value
            controlla(isinstance(formula, str) and formula.startswith("=IF("),
                      f"{nome}: {chiave} of layer {i + 1} is not a formula: {formula!r}")
            atteso = fig[chiave] if fig[chiave] is not None else 0.0
            uguale(v_strati.cell(r, k[chiave]).value, atteso, f"{nome} {chiave} {i + 1}")
    r = 4 + len(strati)
    for chiave in ("spinta", "momento"):
        controlla(f_strati.cell(r, k[chiave]).value.startswith("=SUM("), f"{nome}: total {chiave}")
        uguale(v_strati.cell(r, k[chiave]).value, totale[chiave], f"{nome} total {chiave}")
    altezza = f_strati.cell(r + 1, k["y"]).value
    controlla(altezza.startswith("=IF(") and '"non definita"' in altezza,
              f"{nome}: the resultant's height {altezza!r}")
    uguale(v_strati.cell(r + 1, k["y"]).value, totale["y"] if totale["y"] is not None else 0.0,
           f"{nome} resultant's height")
    if totale["y"] is None:
        controlla('"non definita"' in f_strati.cell(r + 1, k["y"]).number_format,
                  f"{nome}: an undefined height must show in words before a recalculation")

    spinta_f, spinta_v = formule["Spinta"], valori["Spinta"]
    r_s = riga_di(spinta_f, "S")
    controlla(all(spinta_f.cell(r_s, k).value.startswith("=Strati!") for k in (2, 3, 4)),
              f"{nome}: the total of Spinta is not a formula over Strati")
    uguale(spinta_v.cell(r_s, 2).value, totale["spinta"], f"{nome} Spinta total")
    uguale(spinta_v.cell(r_s, 4).value, totale["momento"], f"{nome} Spinta moment")
    righe_parti = [riga_di(spinta_v, p) for p in ("S_terreno", "S_sovraccarico", "S_acqua")]
    parti = [spinta_v.cell(r, 2).value for r in righe_parti]
    momenti = [spinta_v.cell(r, 4).value for r in righe_parti]
    entro_le_cifre(sum(parti), totale["spinta"], parti,
                   f"{nome}: the parts {parti} do not add up to the total")
    entro_le_cifre(sum(momenti), totale["momento"], momenti,
                   f"{nome}: the parts' moments {momenti} do not add up to the total")


def controlla_ntc(formule, valori, nome, figure):
    """Per way S_d and M_d formulas over the parts and A1's factors, with the
    report's figures cached; the parts and factors in the sheet give S_d
    again; the larger thrust named as the CSV marks it."""
    f, v = formule["NTC 2018"], valori["NTC 2018"]
    testa = riga_di(f, "γG1 sfavorevole") - 1
    controlla([f.cell(testa, k).value for k in (2, 3)] == ["A1+M1+R3", "A2+M2+R2"],
              f"{nome}: NTC factor heads")
    g1 = v.cell(riga_di(v, "γG1 sfavorevole"), 2).value
    q = v.cell(riga_di(v, "γQ sfavorevole"), 2).value
    controlla((g1, q) == (1.3, 1.5), f"{nome}: A1's unfavourable factors {g1}, {q}")
    righe = {chiave: riga_di(f, testo) for chiave, testo in
             [("terreno", "S_terreno [kN/m]"), ("sovraccarico", "S_sovraccarico [kN/m]"),
              ("acqua", "S_acqua [kN/m]"), ("spinta", "S_d [kN/m]"),
              ("altezza", "altezza di S_d sulla base [m]"), ("momento", "M_d [kN·m/m]")]}
    for k, via in enumerate(VIE):
        colonna, atteso = 2 + k, figure[("combinazione", via)]
        controlla(f.cell(righe["spinta"] - 4, colonna).value == TESTE_VIE[k],
                  f"{nome}: NTC column of {via}")
        for chiave in ("spinta", "altezza", "momento"):
            formula = f.cell(righe[chiave], colonna).value
            controlla(isinstance(formula, str) and formula.startswith("="),
                      f"{nome}: {chiave} of {via} is not a formula: {formula!r}")
            uguale(v.cell(righe[chiave], colonna).value,
                   atteso[chiave] if atteso[chiave] is not None else 0.0,
                   f"{nome} {chiave} of {via}")
        parte = lambda chiave: v.cell(righe[chiave], colonna).value
        termini = ([g1 * parte("terreno"), g1 * parte("acqua"), q * parte("sovraccarico")]
                   if via == "effetti" else
                   [g1 * parte("terreno"), g1 * parte("sovraccarico"), g1 * parte("acqua")])
        entro_le_cifre(sum(termini), atteso["spinta"], termini,
                       f"{nome} S_d of {via} from the sheet's parts")
    maggiori = [via for via in VIE if figure[("combinazione", via)]["maggiore"] == "1"]
    attesa = ("Spinta maggiore: le due vie danno la stessa S_d." if len(maggiori) == 2 else
              "Spinta maggiore: la via " + {"effetti": "sugli effetti (6.2.2b).",
                                            "azioni": "sulle azioni (6.2.2a)."}[maggiori[0]])
    controlla(paragrafi_con(f, attesa), f"{nome}: no line {attesa!r}")


# The rows of the table of the seismic action whose values are the CSV's,
# by the label in column A: the CSV's column and the case it is read from.
VOCI_SITO = [("SS", "SS", "M1+"), ("βm", "beta_m", "M1+"), ("kh", "kh", "M1+"), ("kv", "kv", "M1+"),
             ("βm,rib", "beta_m", "ribaltamento+"), ("kh,rib", "kh", "ribaltamento+"),
             ("kv,rib", "kv", "ribaltamento+")]


def controlla_sisma(formule, valori, nome, figure, opzioni):
    """The coefficients as given, or from the site as formulas over its
    cells; per case and direction S_E as the report's, ΔS, its height and M_E
    formulas with the report's figures cached."""
    f, v = formule["Sisma"], valori["Sisma"]
    riga = lambda testo: righe_con(f, testo)[0]
    if "--kh" in opzioni:
        # each the decimal typed, in the cell as in the CSV
        dato = lambda opzione, altrimenti: float(opzioni[opzioni.index(opzione) + 1]) \
            if opzione in opzioni else altrimenti
        kh, khr = dato("--kh", None), dato("--kh-ribaltamento", None)
        attesi = [("kh", kh), ("kv", dato("--kv", 0.5 * kh)), ("kh,rib", khr),
                  ("kv,rib", 0.5 * khr), ("ψ2", dato("--psi2", 1.0))]
        for testo, atteso in attesi:
            controlla(v.cell(riga(testo), 2).value == atteso,
                      f"{nome}: {testo} {v.cell(riga(testo), 2).value} against {atteso}")
        for caso, k in (("M1+", kh), ("ribaltamento+", khr)):
            controlla(figure[("sisma", caso)]["kh_testo"] == repr(k),
                      f"{nome}: the CSV's kh of {caso} {figure[('sisma', caso)]['kh_testo']!r}")
        controlla(f.cell(riga("kv,rib"), 2).value == f"=0.5*B{riga('kh,rib')}",
                  f"{nome}: the default kv,rib is not 0.5 kh,rib: {f.cell(riga('kv,rib'), 2).value}")
    else:
        controlla(v.cell(riga("ag / g"), 2).value == 0.18 and v.cell(riga("F0"), 2).value == 2.4,
                  f"{nome}: ag and F0 as given")
        for testo, colonna, caso in VOCI_SITO:
            formula = f.cell(riga(testo), 2).value
            controlla(testo == "βm" or isinstance(formula, str) and formula.startswith("="),
                      f"{nome}: {testo} is not a formula: {formula!r}")
            uguale(v.cell(riga(testo), 2).value, figure[("sisma", caso)][colonna], f"{nome} {testo}")
        controlla(f.cell(riga("kh"), 2).value == f"=B{riga('βm')}*B{riga('amax / g')}",
                  f"{nome}: kh is not βm · amax: {f.cell(riga('kh'), 2).value}")
        # TR = -50 / ln 0.9, worked apart
        entro_le_cifre(v.cell(riga("TR [anni]"), 2).value, -50 / math.log(0.9), [], f"{nome} TR")
    righe = {chiave: righe_con(f, testo) for chiave, testo in
             [("spinta", "S_E [kN/m]"), ("incremento", "ΔS [kN/m]"),
              ("altezza", "altezza di S_E sulla base [m]"), ("momento", "M_E [kN·m/m]")]}
    controlla(all(len(r) == 2 for r in righe.values()), f"{nome}: two cases in Sisma {righe}")
    for gruppo, casi in enumerate(CASI):
        for d, caso in enumerate(casi):
            colonna, atteso = 2 + d, figure[("sisma", caso)]
            for chiave in ("spinta", "incremento", "altezza", "momento"):
                r = righe[chiave][gruppo]
                if chiave != "spinta":
                    formula = f.cell(r, colonna).value
                    controlla(isinstance(formula, str) and formula.startswith("="),
                              f"{nome}: {chiave} of {caso} is not a formula: {formula!r}")
                uguale(v.cell(r, colonna).value,
                       atteso[chiave] if atteso[chiave] is not None else 0.0,
                       f"{nome} {chiave} of {caso}")


def controlla_sezioni(spinta, cartella, nome, opzioni):
    import openpyxl
    percorso = scrivi_cartella(spinta, cartella, nome, opzioni=opzioni, libro=nome + "_sezioni")
    formule = openpyxl.load_workbook(percorso)
    valori = openpyxl.load_workbook(percorso, data_only=True)
    controlla(formule.sheetnames == FOGLI_SEZIONI, f"{nome}: sheets {formule.sheetnames}")
    controlla_tipi(formule, nome)
    controlla_tipi(valori, nome)
    figure = figure_sezioni(spinta, cartella, nome, opzioni)
    controlla_ntc(formule, valori, nome, figure)
    controlla_sisma(formule, valori, nome, figure, opzioni)


# Titles and layer files' names as the workbook must give them back: spinta
# shows a control character or a byte that is not UTF-8 as "?" (as every
# document shows a name), the writer U+FFFE and U+FFFF too, which XML cannot
# hold, and a "_xHHHH_" reads back as typed, not as the character U+HHHH.
# Per case: the title, the file's name, then both as read back.
TESTI = [
    ("Muro\ufffe\uffff", "muro\uffff.dat", "Muro??", "muro?.dat"),
    ("riga_x000A_a capo_x001B_[2J", "m_x000D_.dat", "riga_x000A_a capo_x001B_[2J", "m_x000D_.dat"),
    ("_x005F_x0041_ e A_x0041_x0042_B", "m\x01\u009b.dat", "_x005F_x0041_ e A_x0041_x0042_B",
     "m??.dat"),
    (b"caff\xe9 \x1b]0;x\x07", "a&b <c>.dat", "caff? ?]0;x?", "a&b <c>.dat"),
]


def cartella_dei_testi(spinta, cartella, k):
    """The workbook testiK.xlsx of case k of TESTI, from a copy of muro.dat."""
    titolo, nome = TESTI[k][:2]
    shutil.copy(os.path.join(cartella, "muro.dat"), os.path.join(cartella, nome))
    libro = f"testi{k}.xlsx"
    esito = esegui(spinta, ["relazione", "--xlsx", nome, "-o", libro, "--titolo", titolo], cartella)
    controlla(esito.returncode == 0 and esito.stderr == b"", f"{libro}: {esito.stderr!r}")
    return os.path.join(cartella, libro)


def come_letto(memorizzato):
    """A cell's stored text as a spreadsheet reads it (the type ST_Xstring of
    ECMA-376-1): from the left, each _xHHHH_ is the character U+HHHH."""
    return re.sub("_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), memorizzato)


def celle_di_dati(percorso, riferimenti):
    """The text cells of the sheet Dati at riferimenti, parsed from the
    archive's own XML, every member of which must be well-formed."""
    import xml.etree.ElementTree as ET
    import zipfile
    with zipfile.ZipFile(percorso) as z:
        parti = {n: ET.fromstring(z.read(n)) for n in z.namelist() if n.endswith((".xml", ".rels"))}
    ns = {"s": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
    condivisi = ["".join(si.itertext()) for si in parti["xl/sharedStrings.xml"].findall("s:si", ns)]
    foglio = parti["xl/worksheets/sheet1.xml"]
    return [come_letto(condivisi[int(foglio.find(f".//s:c[@r='{r}']/s:v", ns).text)])
            for r in riferimenti]


def controlla_testi(spinta, cartella):
    import openpyxl
    for k, (_, _, titolo, nome) in enumerate(TESTI):
        percorso = cartella_dei_testi(spinta, cartella, k)
        libro = openpyxl.load_workbook(percorso)  # a part that is not well-formed raises here
        controlla(libro.properties.title == titolo,
                  f"case {k}: the title property {libro.properties.title!r} against {titolo!r}")
        trovati = celle_di_dati(percorso, ["B4", "B5"])
        controlla(trovati == [titolo, nome], f"case {k}: Dati's title and file {trovati!r}")


# With SOURCE_DATE_EPOCH the workbook's creation date is that instant, and
# two runs in different seconds give the same bytes. libxlsxwriter takes a
# creation time of 0 for now: 0 is written as 1 s, as the manual page says.
EPOCHE = [("1767225600", "2026-01-01T00:00:00Z", "2026-01-01"),
          ("0", "1970-01-01T00:00:01Z", "1970-01-01")]


def controlla_riproducibile(spinta, cartella):
    import openpyxl
    import time
    import zipfile
    for epoca, istante, data in EPOCHE:
        libri = []
        for volta in range(2):
            if volta == 1:  # the next second, so that "now" would differ
                adesso = int(time.time())
                while int(time.time()) == adesso:
                    time.sleep(0.05)
            libro = os.path.join(cartella, f"epoca{epoca}_{volta}.xlsx")
            esito = esegui(spinta, ["relazione", "--xlsx", "muro.dat", "-o", libro], cartella,
                           epoca=epoca)
            controlla(esito.returncode == 0, f"SOURCE_DATE_EPOCH={epoca}: {esito.stderr!r}")
            libri.append(open(libro, "rb").read())
        controlla(libri[0] == libri[1], f"SOURCE_DATE_EPOCH={epoca}: two runs differ")
        with zipfile.ZipFile(libro) as z:
            core = z.read("docProps/core.xml").decode()
        date = re.findall(r"<dcterms:(created|modified)[^>]*>([^<]*)<", core)
        controlla(date == [("created", istante), ("modified", istante)],
                  f"SOURCE_DATE_EPOCH={epoca}: {date}")
        cella = openpyxl.load_workbook(libro)["Dati"]["B3"].value
        controlla(cella == data, f"SOURCE_DATE_EPOCH={epoca}: the Data cell {cella!r}")


# Titles for the page header, which reads "&" as the start of a code
# ("&P" the page's number): each "&" is written "&&"; and a header holds 255
# bytes with its "&C", so a longer title is cut at a whole character, never
# between the two "&" of one.
TITOLI_TESTATA = ["Muro & co &P", "è&" * 200]


def controlla_testate(spinta, cartella):
    import openpyxl
    import zipfile
    for k, titolo in enumerate(TITOLI_TESTATA):
        libro = os.path.join(cartella, f"testata{k}.xlsx")
        esito = esegui(spinta, ["relazione", "--xlsx", "muro.dat", "-o", libro, "--titolo", titolo],
                       cartella)
        controlla(esito.returncode == 0, f"title {k}: {esito.stderr!r}")
        # openpyxl gives the header's text with its codes as written
        testata = openpyxl.load_workbook(libro)["Strati"].oddHeader.center.text
        scritto = titolo.replace("&", "&&")
        controlla(scritto.startswith(testata) and len(("&C" + testata).encode()) <= 255
                  and (testata == scritto or len(("&C" + testata).encode()) > 250)
                  and len(testata) - len(testata.rstrip("&")) in (0, 2),
                  f"title {k}: header {testata!r}")
        with zipfile.ZipFile(libro) as z:
            xml = z.read("xl/worksheets/sheet2.xml").decode()
        controlla("<oddHeader>&amp;C" + testata.replace("&", "&amp;") + "</oddHeader>" in xml,
                  f"title {k}: the header as stored")


def controlla_opzioni(spinta, cartella, file_prova):
    """A sand over a clay cracked at its top, with pi itself and the crack
    full of water: the workbook's figures are the report's with the same
    options, and the total of "Strati" adds the crack's water, as a number,
    to the sum of the layers."""
    import openpyxl
    nome, opzioni = "sabbia_su_argilla", ["--pi-esatto", "--fessure-piene"]
    shutil.copy(os.path.join(file_prova, nome + ".dat"), cartella)
    percorso = scrivi_cartella(spinta, cartella, nome, opzioni=opzioni)
    esito = esegui(spinta, ["relazione", "--csv", nome + ".dat", *opzioni], cartella)
    controlla(esito.returncode == 0, esito.stderr)
    righe = list(csv.DictReader(esito.stdout.decode().splitlines()))
    totale = [r for r in righe if r["tipo"] == "totale"][0]
    parti = {r["nome"]: r for r in righe if r["tipo"] == "parte"}
    strati = [r for r in righe if r["tipo"] == "strato"]
    formule = openpyxl.load_workbook(percorso)
    valori = openpyxl.load_workbook(percorso, data_only=True)
    f_strati, v_strati = formule["Strati"], valori["Strati"]
    teste = colonne(f_strati)
    k_s = teste[nome_colonna(teste, "S [")]
    k_ka = teste[nome_colonna(teste, "ka")]
    for i, s in enumerate(strati):
        controlla(float32(v_strati.cell(4 + i, k_ka).value) == float32(s["ka[-]"]),
                  f"{nome}: ka of layer {i + 1} with pi itself")
    r = 4 + len(strati)
    somma, acqua = f_strati.cell(r, k_s).value.split(")+")
    controlla(somma.startswith("=SUM("), f"{nome}: the total {somma!r}")
    termini = [v_strati.cell(4 + i, k_s).value for i in range(len(strati))] + [float(acqua)]
    entro_le_cifre(sum(termini), float(totale["spinta[kN/m]"]), termini, f"{nome} total's formula")
    uguale(v_strati.cell(r, k_s).value, float(totale["spinta[kN/m]"]), f"{nome} total")
    spinta_v = valori["Spinta"]
    for parte, etichetta in (("terreno", "S_terreno"), ("sovraccarico", "S_sovraccarico"),
                             ("acqua", "S_acqua")):
        uguale(spinta_v.cell(riga_di(spinta_v, etichetta), 2).value,
               float(parti[parte]["spinta[kN/m]"]), f"{nome} {etichetta}")


# The cantilever wall of the wall's checks: stem 5.0 high, 0.30 at its top
# and 0.60 at the footing, toe 0.80, heel 2.40, footing 0.60, on a sand of
# γ 19, c 0, φ 30; retained 1.2 m γ 18 φ 28, 2.3 m γ 19 c 10 φ 24, 3.0 m
# γ 20.5 φ 35. Dry under q 10 with 3.14 for pi; then wet, every optional key
# given: the water table 3.5 m down behind and 0.3 m below the ground in
# front, the base 0.9 m deep, δ 28, adhesion 5, γsat 20, under q 20, with pi
# itself and the cracks full of water.
MURO_TOML = """[sovraccarico]
valore = {q}
tipo = "variabile"
{falda}
[[strato]]
spessore = 1.2
gamma = 18
c = 0
phi = 28

[[strato]]
spessore = 2.3
gamma = 19
c = 10
phi = 24

[[strato]]
nome = "ghiaia"
spessore = 3.0
gamma = 20.5
gamma_saturo = 20.5
c = 0
phi = 35

[muro]
altezza = 5.0
spessore_testa = 0.30
spessore_base = 0.60
punta = 0.80
tallone = 2.40
spessore_fondazione = 0.60
{valle}
[fondazione]
gamma = 19
c = 0
phi = 30
{base}
[calcolo]
{calcolo}
"""
MURI = {
    "muro_asciutto": dict(q=10, falda="", valle="", base="", calcolo='pi = "3.14"'),
    "muro_bagnato": dict(q=20, falda="[falda]\nprofondita = 3.5\n",
                         valle="interramento = 0.9\nfalda_valle = 0.3\n",
                         base="gamma_saturo = 20\nattrito_base = 28\nadesione = 5\n",
                         calcolo='pi = "esatto"\nfessure = "piene d\'acqua"'),
}


# The records of the wall's job, cut at H: each one's name and declared
# unit weights, None where the file declares none.
PESI_MURO = [(1, "strato 1", 18, None), (2, "strato 2", 19, None), (3, "ghiaia", 20.5, 20.5)]


def controlla_dati_lavoro(spinta, cartella, nome, libro, atteso):
    """The sheet "Dati" of a job: the surcharge, psi2 and the water table as
    numbers where declared, each record's weights, every text the report's
    "Dati" line of the same label, and the origin of each choice."""
    foglio = libro["Dati"]
    esito = esegui(spinta, ["relazione", nome + ".toml"], cartella)
    controlla(esito.returncode == 0, f"{nome}: {esito.stderr!r}")
    relazione = esito.stdout.decode().splitlines()

    def nella_relazione(etichetta, testo):
        righe = [r for r in relazione if r.lstrip().startswith(etichetta + ":")]
        controlla(len(righe) >= 1 and righe[0].split(":", 1)[1].strip() == testo,
                  f"{nome}: Dati {etichetta!r} {testo!r}, the report has {righe!r}")

    for etichetta, testa, numero in (("Sovraccarico q", "Sovraccarico q [kPa]", atteso["q"]),
                                     ("Coefficiente ψ2 del sovraccarico",
                                      "Coefficiente ψ2 del sovraccarico", atteso["psi2"]),
                                     ("Falda", "Falda [m]", atteso["falda"])):
        i = riga_di(foglio, testa)
        valore = foglio.cell(i, 2).value
        if numero is None:
            controlla(valore is None, f"{nome}: {testa} {valore!r}, none declared")
        else:
            uguale(valore, float32(str(numero)), f"{nome}: {testa}")
        nella_relazione(etichetta, foglio.cell(i, 3).value)
    controlla(atteso["falda_testo"] in foglio.cell(riga_di(foglio, "Falda [m]"), 3).value,
              f"{nome}: the water table's text")
    inizio = [c.row for c in foglio["B"] if c.value == "nome"][0] + 1
    for k, (numero, nome_record, gamma, gamma_saturo) in enumerate(PESI_MURO):
        riga = [foglio.cell(inizio + k, j).value for j in range(1, 5)]
        controlla(riga == [numero, nome_record, gamma if gamma else "-",
                           gamma_saturo if gamma_saturo else "-"],
                  f"{nome}: declared weights of record {numero}: {riga!r}")
    controlla(foglio.cell(inizio + len(PESI_MURO), 1).value is None, f"{nome}: a record too many")
    origine = riga_di(foglio, "Origine dei dati")
    voci = {foglio.cell(i, 1).value: foglio.cell(i, 2).value
            for i in range(origine + 1, foglio.max_row + 1)}
    controlla(set(voci) == {"valori di progetto NTC 2018", "azione sismica", "π", "fessure"},
              f"{nome}: origin lines {voci!r}")
    controlla(voci["azione sismica"] == atteso["sisma"], f"{nome}: {voci['azione sismica']!r}")
    for etichetta, testo in voci.items():
        nella_relazione(etichetta, testo)


def righe_csv_muro(spinta, cartella, nome):
    esito = esegui(spinta, ["relazione", "--csv", nome + ".toml"], cartella)
    controlla(esito.returncode == 0, esito.stderr)
    return [r for r in csv.DictReader(esito.stdout.decode().splitlines())
            if r["tipo"] in ("verifica", "fusto", "fondazione")]


def controlla_muro(spinta, cartella, nome):
    """The sheet "Muro" of a job with a wall: the wall's data as the floats
    the file gives, and every check's figures those of the report's CSV."""
    import openpyxl
    chiavi = MURI[nome]
    with open(os.path.join(cartella, nome + ".toml"), "w", encoding="utf-8") as f:
        f.write(MURO_TOML.format(**chiavi))
    esito = esegui(spinta, ["relazione", "--xlsx", nome + ".toml", "-o", nome + ".xlsx"],
                   cartella)
    controlla(esito.returncode == 0 and esito.stdout == b"", f"{nome}: {esito.stderr!r}")
    percorso = os.path.join(cartella, nome + ".xlsx")
    formule = openpyxl.load_workbook(percorso)
    libro = openpyxl.load_workbook(percorso, data_only=True)
    controlla(libro.sheetnames == FOGLI + ["Muro"], f"{nome}: sheets {libro.sheetnames}")
    controlla_tipi(libro, nome)
    bagnato = nome == "muro_bagnato"
    controlla_dati_lavoro(spinta, cartella, nome, libro,
                          dict(q=chiavi["q"], psi2=None, falda=3.5 if bagnato else None,
                               falda_testo="3.500 m sotto il piano campagna" if bagnato
                               else "assente", sisma="non chiesta"))
    foglio, f_foglio = libro["Muro"], formule["Muro"]
    valore = lambda etichetta, k=2: foglio.cell(riga_di(foglio, etichetta), k).value
    dati = {"Altezza del fusto [m]": float32("5.0"),
            "Spessore del fusto in testa [m]": float32("0.30"),
            "Spessore del fusto alla base [m]": float32("0.60"),
            "Punta [m]": float32("0.80"), "Tallone [m]": float32("2.40"),
            "Spessore della fondazione [m]": float32("0.60"),
            "Sovraccarico q [kPa]": float(chiavi["q"]),
            "Attrito della base δ [°]": float32("28" if bagnato else "30"),
            "Adesione della base a [kPa]": float32("5" if bagnato else "0")}
    # a cell holds the float's shortest text, which gives back the float
    for etichetta, atteso in dati.items():
        controlla(float32(valore(etichetta)) == atteso,
                  f"{nome}: {etichetta} {valore(etichetta)!r}")
    uguale(valore("π"), math.pi if bagnato else 3.14, f"{nome}: π")
    # 10 (interramento - falda_valle), from the floats
    uguale(valore("u alla punta [kPa]"),
           figura(10 * (float32("0.9") - float32("0.3"))) if bagnato else 0,
           f"{nome}: u at the toe")
    controlla((valore("u al tallone [kPa]") > 0) == bagnato, f"{nome}: u at the heel")

    righe = righe_csv_muro(spinta, cartella, nome)
    verdetto = {"soddisfatta": "soddisfatta", "non soddisfatta": "NON soddisfatta"}
    colonna = {"effetti": 2, "azioni": 3}
    controllate = 0
    for r in [r for r in righe if r["tipo"] == "verifica"
              and r["verifica"] in ("scorrimento", "ribaltamento")]:
        k, v = colonna[r["via"]], r["verifica"]
        for etichetta, campo in ((f"E_d {v}", "E_d"), (f"R_d {v}", "R_d"),
                                 (f"R_d/E_d {v}", "rapporto")):
            testa = [c.value for c in foglio["A"]
                     if isinstance(c.value, str) and c.value.startswith(etichetta)][0]
            uguale(valore(testa, k), float(r[campo]), f"{nome} {testa} via {r['via']}")
            controllate += 1
        controlla(valore(f"esito {v}", k) == verdetto[r["esito"]], f"{nome}: esito {v}")
        rapporto = f_foglio.cell(riga_di(foglio, f"R_d/E_d {v}"), k).value
        controlla(str(rapporto).startswith("="), f"{nome}: R_d/E_d {v} is {rapporto!r}")
    controlla(controllate == 12, f"{nome}: {controllate} figures of sliding and overturning")
    casi = {(foglio.cell(i, 2).value, foglio.cell(i, 3).value): i
            for i in range(riga_di(foglio, "caso") + 1, riga_di(foglio, "caso") + 5)}
    nomi_via = {"effetti": "sugli effetti", "azioni": "sulle azioni"}
    nomi_pesi = {"sfavorevole": "(a) sfavorevoli", "favorevole": "(b) favorevoli"}
    portanza = [r for r in righe if r["tipo"] == "verifica" and r["verifica"] == "carico_limite"]
    controlla(len(portanza) == 4, f"{nome}: {len(portanza)} bearing cases")
    for r in portanza:
        i = casi[(nomi_via[r["via"]], nomi_pesi[r["insieme"]])]
        for k, campo in ((4, "E_d"), (8, "R_d"), (9, "rapporto")):
            uguale(foglio.cell(i, k).value, float(r[campo]), f"{nome} bearing {r['via']} {campo}")
    fusto = [r for r in righe if r["tipo"] == "fusto"]
    inizio = riga_di(foglio, "z [m]") + 1
    controlla(len(fusto) == 10, f"{nome}: {len(fusto)} stem sections")
    for i, r in enumerate(fusto):
        for k, campo in ((1, "z[m]"), (2, "V_d[kN/m]"), (3, "M_d[kNm/m]")):
            uguale(foglio.cell(inizio + i, k).value, float(r[campo]), f"{nome} stem {campo}")
    for r in [r for r in righe if r["tipo"] == "fondazione"]:
        i = riga_di(foglio, r["sezione"])
        uguale(foglio.cell(i, 2).value, float(r["V_d[kN/m]"]), f"{nome} {r['sezione']} V_d")
        uguale(foglio.cell(i, 3).value, float(r["M_d[kNm/m]"]), f"{nome} {r['sezione']} M_d")


# The dry wall under a site's action: ag 0.18, F0 2.4, soil C, T1, the
# surcharge variable with psi2 0.
SISMA_MURO = dict(MURI["muro_asciutto"], falda='psi2 = 0\n\n[sisma]\nag = 0.18\nf0 = 2.4\n'
                  'suolo = "C"\ntopografia = "T1"\n')
# R_d/E_d of sliding, bearing and overturning for s = +1 and s = -1, worked
# by hand for this wall.
SISMA_MURO_A_MANO = {("scorrimento", "+1"): 1.720, ("scorrimento", "-1"): 1.685,
                     ("carico_limite", "+1"): 1.923, ("carico_limite", "-1"): 2.080,
                     ("ribaltamento", "+1"): 2.577, ("ribaltamento", "-1"): 2.521}


def controlla_muro_sismico(spinta, cartella):
    """The sheet "Muro sisma": every seismic check of the report's CSV, and
    the hand-worked ratios; the inertias and H as formulas that hold."""
    import openpyxl
    nome = "muro_sismico"
    with open(os.path.join(cartella, nome + ".toml"), "w", encoding="utf-8") as f:
        f.write(MURO_TOML.format(**SISMA_MURO))
    esito = esegui(spinta, ["relazione", "--xlsx", nome + ".toml", "-o", nome + ".xlsx"],
                   cartella)
    controlla(esito.returncode == 0, f"{nome}: {esito.stderr!r}")
    percorso = os.path.join(cartella, nome + ".xlsx")
    libro = openpyxl.load_workbook(percorso, data_only=True)
    formule = openpyxl.load_workbook(percorso)["Muro sisma"]
    controlla(libro.sheetnames == FOGLI + ["Sisma", "Muro", "Muro sisma"],
              f"{nome}: sheets {libro.sheetnames}")
    controlla_dati_lavoro(spinta, cartella, nome, libro,
                          dict(q=10, psi2=0, falda=None, falda_testo="assente",
                               sisma="dal sito, [sisma] del file di lavoro"))
    foglio = libro["Muro sisma"]
    righe = righe_csv_muro(spinta, cartella, nome)
    verifiche = [r for r in righe if r["tipo"] == "verifica" and r["nome"] == "sisma"]
    controlla(len(verifiche) == 6, f"{nome}: {len(verifiche)} seismic checks in the CSV")
    nomi = {"scorrimento": "scorrimento", "carico_limite": "capacità portante",
            "ribaltamento": "ribaltamento"}
    dove = {(foglio.cell(i, 1).value, foglio.cell(i, 2).value): i
            for i in range(1, foglio.max_row + 1)}
    for r in verifiche:
        s = r["verso"].replace("-", "\u2212")
        i = dove[(nomi[r["verifica"]], s)]
        for k, campo in ((3, "E_d"), (4, "R_d"), (7, "rapporto")):
            uguale(foglio.cell(i, k).value, float(r[campo]), f"{nome} {r['verifica']} {s} {campo}")
        controlla(foglio.cell(i, 8).value == r["esito"], f"{nome}: {r['verifica']} {s} verdict")
        controlla(str(formule.cell(i, 7).value).startswith("="), f"{nome}: ratio not a formula")
        a_mano = SISMA_MURO_A_MANO[(r["verifica"], r["verso"])]
        controlla(abs(foglio.cell(i, 7).value - a_mano) < 5e-4,
                  f"{nome}: {r['verifica']} {s} ratio {foglio.cell(i, 7).value}, by hand {a_mano}")
    # kh W = kh W in every row of the forces table, their sum in H = S_E + sum
    kh = foglio.cell(riga_di(foglio, "kh"), 2).value
    inizio = riga_di(foglio, "carico") + 1
    fine = riga_di(foglio, "Σ")
    controlla(fine - inizio == 5, f"{nome}: {fine - inizio} loads")
    # each cell a figure of seven digits: the products and sums within them
    for i in range(inizio, fine):
        w = foglio.cell(i, 2).value
        entro_le_cifre(foglio.cell(i, 5).value, kh * w, [kh * w], f"{nome} kh W row {i}")
    inerzie = [foglio.cell(i, 5).value for i in range(inizio, fine)]
    for k in (2, 3):
        s_e = foglio.cell(riga_di(foglio, "S_E [kN/m]"), k).value
        entro_le_cifre(foglio.cell(riga_di(foglio, "H = S_E + Σ kh · W [kN/m]"), k).value,
                       s_e + sum(inerzie), [s_e] + inerzie, f"{nome} H")
    # at the SLD no check is made, and the sheet says why in the report's words
    with open(os.path.join(cartella, "muro_sld.toml"), "w", encoding="utf-8") as f:
        f.write(MURO_TOML.format(**dict(SISMA_MURO, falda=SISMA_MURO["falda"] + 'stato = "SLD"\n')))
    esito = esegui(spinta, ["relazione", "--xlsx", "muro_sld.toml", "-o", "muro_sld.xlsx"],
                   cartella)
    controlla(esito.returncode == 0, f"muro_sld: {esito.stderr!r}")
    sld = openpyxl.load_workbook(os.path.join(cartella, "muro_sld.xlsx"))["Muro sisma"]
    testo = esegui(spinta, ["relazione", "muro_sld.toml"], cartella).stdout.decode()
    righe_sld = [c.value for c in sld["A"] if c.value is not None]
    # the report's paragraph, one merged cell or a cell per line
    controlla(righe_sld[0] == "Combinazione sismica" and len(righe_sld) >= 2
              and "\n".join(righe_sld[1:]) + "\n" in testo
              and righe_sld[1].startswith("Allo SLD"), f"muro_sld: {righe_sld!r}")
    # the stem: the larger of the two directions of the CSV's sections
    fusto = {}
    for r in [r for r in righe if r["tipo"] == "fusto" and r["nome"] == "sisma"]:
        fusto.setdefault(float(r["z[m]"]), []).append(r)
    inizio = riga_di(foglio, "z [m]") + 1
    controlla(len(fusto) == 10, f"{nome}: {len(fusto)} seismic stem sections")
    for i, (z, versi) in enumerate(sorted(fusto.items())):
        uguale(foglio.cell(inizio + i, 1).value, z, f"{nome} stem z")
        for k, campo in ((2, "V_d[kN/m]"), (4, "M_d[kNm/m]")):
            uguale(foglio.cell(inizio + i, k).value, max(float(r[campo]) for r in versi),
                   f"{nome} seismic stem {campo} at {z}")


def lettura(spinta, doc, file_prova):
    with tempfile.TemporaryDirectory() as cartella:
        for nome in prepara_insiemi(spinta, doc, file_prova, cartella):
            controlla_lettura(spinta, cartella, nome)
            print(f"{nome}: read back, every figure in place")
        for nome, opzioni in SEZIONI:
            controlla_sezioni(spinta, cartella, nome, opzioni)
            print(f"{nome} {' '.join(opzioni)}: NTC 2018 and Sisma read back, every figure in place")
        controlla_testi(spinta, cartella)
        print("titles and names: cleaned once, read back as typed")
        controlla_testate(spinta, cartella)
        print("page headers: the title with its & doubled, cut to 255 bytes")
        controlla_riproducibile(spinta, cartella)
        print("SOURCE_DATE_EPOCH: the creation date, the same bytes twice")
        controlla_opzioni(spinta, cartella, file_prova)
        print("--pi-esatto --fessure-piene: the report's figures, the crack's water in the total")
        for nome in MURI:
            controlla_muro(spinta, cartella, nome)
            print(f"{nome}: the sheet Muro, the file's wall and the report's checks")
        controlla_muro_sismico(spinta, cartella)
        print("muro_sismico: the sheet Muro sisma, the report's seismic checks")


# The thrust report's rule, apart from the program: per layer thickness h and
# the pressures sa1 at the top and sa2 at the bottom.
def spinta_attesa(strati):
    """[(z0 or None, z0 from the ground or None, thrust, y or None, moment)],
    total, resultant's height, moment."""
    muro = sum(h for h, _, _ in strati)
    tetto, righe = 0.0, []
    for h, sa1, sa2 in strati:
        if sa1 >= 0:
            z0, s = None, (sa1 + sa2) * h / 2
            profondita = h * (sa1 + 2 * sa2) / (3 * (sa1 + sa2)) if s != 0 else None
        elif sa2 <= 0:
            z0, s, profondita = h, 0.0, None
        else:
            z0 = h * -sa1 / (sa2 - sa1)
            s, profondita = sa2 * (h - z0) / 2, z0 + 2 * (h - z0) / 3
        y = muro - (tetto + profondita) if s != 0 else None
        righe.append((z0, tetto + z0 if z0 is not None else None, s, y,
                      s * y if y is not None else 0.0))
        tetto += h
    totale = sum(r[2] for r in righe)
    momento = sum(r[4] for r in righe)
    return righe, totale, (momento / totale if totale > 0 else None), momento


def mostrato(valore, decimali, vuoto="-"):
    """As the sheet's number format shows it in Italian: half away from zero."""
    if valore is None or valore == 0 and vuoto != "0":
        return vuoto
    quanto = decimal.Decimal(1).scaleb(-decimali)
    testo = str(decimal.Decimal(valore).quantize(quanto, rounding=decimal.ROUND_HALF_UP))
    return testo.replace(".", ",")


def righe_attese(atteso, mostra=None):
    mostra = mostra or mostrato
    righe, totale, altezza, momento = atteso
    strati = [(mostra(z0, 3), mostra(z0p, 3), mostra(s, 2, "0"), mostra(y, 3),
               mostra(m, 2)) for z0, z0p, s, y, m in righe]
    return strati, (mostra(totale, 2, "0"), mostra(altezza, 3, "non definita"),
                    mostra(momento, 2, "0"))


# The sheet works every result out again from the inputs, in double, where
# the report takes the results the layer file stores as floats: the two agree
# to a few parts in a million, and a figure that lies that close to half a unit
# of its last printed digit may print either way.
SCOSTAMENTO = 1e-5


def mostrati(valore, decimali, vuoto="-"):
    """The texts a figure may show once the sheet has recalculated it."""
    if valore is None:
        return {vuoto}
    return {mostrato(valore * (1 + d * SCOSTAMENTO) + d * 1e-9, decimali, vuoto)
            for d in (-1, 0, 1)}


def concorda(trovati, ammessi):
    return len(trovati) == len(ammessi) and all(t in a for t, a in zip(trovati, ammessi))


def modifica(percorso, nuovo, strato, colonna_inizio, valore):
    """Sets one pressure cell of "Strati" with openpyxl, which keeps no cached result."""
    import openpyxl
    libro = openpyxl.load_workbook(percorso)
    foglio = libro["Strati"]
    teste = colonne(foglio)
    foglio.cell(3 + strato, teste[nome_colonna(teste, colonna_inizio)]).value = valore
    libro.save(nuovo)


def profilo_ricalcolo(cartella):
    """A LibreOffice profile of the test's own that recalculates every OOXML file on load."""
    utente = os.path.join(cartella, "profilo", "user")
    os.makedirs(utente)
    with open(os.path.join(utente, "registrymodifications.xcu"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<oor:items xmlns:oor="http://openoffice.org/2001/registry" '
                'xmlns:xs="http://www.w3.org/2001/XMLSchema" '
                'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n'
                # 0 always, 1 never (the installed default), 2 ask
                '<item oor:path="/org.openoffice.Office.Calc/Formula/Load">'
                '<prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>\n'
                '</oor:items>\n')
    return "file://" + os.path.join(cartella, "profilo")


def converti(cartelle_di_lavoro, cartella):
    """Every sheet of every workbook as CSV, in one start of LibreOffice."""
    uscita = os.path.join(cartella, "csv")
    # separator 44 (,), quote 34 ("), UTF-8, from line 1, ..., cells as shown,
    # token 12: -1 for every sheet, each to NAME-SHEET.csv
    filtro = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"
    ambiente = dict(os.environ, LC_ALL="it_IT.UTF-8", HOME=cartella)
    esito = subprocess.run(["soffice", "-env:UserInstallation=" + profilo_ricalcolo(cartella),
                            "--headless", "--convert-to", filtro, "--outdir", uscita]
                           + cartelle_di_lavoro, env=ambiente, capture_output=True, timeout=120)
    controlla(esito.returncode == 0, f"soffice: {esito.returncode} {esito.stderr!r}")
    return uscita


def leggi_csv_strati(uscita, nome):
    with open(os.path.join(uscita, nome + "-Strati.csv"), encoding="utf-8") as f:
        righe = list(csv.reader(f))
    teste = righe[2]
    k = {chiave: teste.index(nome_colonna(teste, inizio)) for chiave, inizio in COLONNE_STRATI}
    strati = [riga for riga in righe[3:] if riga[0] not in ("totale", "") and NUMERO.match(riga[0])]
    totale = [riga for riga in righe if riga[0] == "totale"][0]
    altezza = righe[righe.index(totale) + 1]
    return ([tuple(r[k[c]] for c, _ in COLONNE_STRATI) for r in strati],
            (totale[k["spinta"]], altezza[k["y"]], totale[k["momento"]]))


def controlla_ricalcolo(uscita, nome, atteso):
    strati, totali = leggi_csv_strati(uscita, nome)
    strati_attesi, totali_attesi = righe_attese(atteso, mostrati)
    controlla(concorda(totali, totali_attesi), f"{nome}: totals {totali} against {totali_attesi}")
    controlla(len(strati) == len(strati_attesi), f"{nome}: {len(strati)} layers")
    diversi = [(i + 1, a, b) for i, (a, b) in enumerate(zip(strati, strati_attesi))
               if not concorda(a, b)]
    controlla(not diversi, f"{nome}: layers {diversi[:3]}")
    with open(os.path.join(uscita, nome + "-Spinta.csv"), encoding="utf-8") as f:
        totale = [r for r in csv.reader(f) if r and r[0] == "S"][0]
    controlla(concorda(totale[1:4], totali_attesi),
              f"{nome}: Spinta {totale} against {totali_attesi}")


def righe_esportate(uscita, libro, foglio):
    """The rows of a sheet as LibreOffice exported them, by their column A;
    each label's rows in order."""
    righe = {}
    with open(os.path.join(uscita, f"{libro}-{foglio}.csv"), encoding="utf-8") as f:
        for r in csv.reader(f):
            if r:
                righe.setdefault(r[0], []).append(r[1:])
    return righe


def ntc_attese(figure):
    """S_d, its height and M_d per way, the texts the sheet may show for them."""
    return [[mostrati(figure[w]["spinta"], 2, "0") for w in VIE],
            [mostrati(figure[w]["altezza"], 3, "non definita") for w in VIE],
            [mostrati(figure[w]["momento"], 2, "0") for w in VIE]]


def controlla_ntc_ricalcolato(uscita, libro, attese):
    righe = righe_esportate(uscita, libro, "NTC 2018")
    trovate = [righe[t][0][:2] for t in ("S_d [kN/m]", "altezza di S_d sulla base [m]", "M_d [kN·m/m]")]
    controlla(all(concorda(t, a) for t, a in zip(trovate, attese)),
              f"{libro}: NTC 2018 {trovate} against {attese}")


def controlla_sisma_ricalcolato(uscita, libro, figure):
    righe = righe_esportate(uscita, libro, "Sisma")
    if "SS" in righe:  # from the site: the derivation recalculated, to the report's decimals
        for testo, colonna, caso in VOCI_SITO:
            decimali = 2 if testo.startswith("βm") else 4
            atteso = mostrato(figure[("sisma", caso)][colonna], decimali)
            controlla(righe[testo][0][0] == atteso,
                      f"{libro}: Sisma {testo} {righe[testo][0][0]} against {atteso}")
    for chiave, testo, decimali in [("spinta", "S_E [kN/m]", 2), ("incremento", "ΔS [kN/m]", 2),
                                    ("altezza", "altezza di S_E sulla base [m]", 3),
                                    ("momento", "M_E [kN·m/m]", 2)]:
        attese = [[mostrati(figure[("sisma", c)][chiave], decimali,
                            "non definita" if chiave == "altezza" else "0") for c in casi]
                  for casi in CASI]
        trovate = [r[:2] for r in righe[testo]]
        controlla(len(trovate) == len(attese) and all(concorda(t, a) for t, a in zip(trovate, attese)),
                  f"{libro}: Sisma {testo} {trovate} against {attese}")


def modifica_fattore(percorso, nuovo, fattore, valore):
    """Sets one factor of A1+M1+R3 in "NTC 2018" with openpyxl; A1's
    unfavourable factors and the parts of the thrust and of the moment of
    each way, as the sheet holds them."""
    import openpyxl
    libro = openpyxl.load_workbook(percorso)
    foglio = libro["NTC 2018"]
    foglio.cell(riga_di(foglio, fattore), 2).value = valore
    valori = openpyxl.load_workbook(percorso, data_only=True)["NTC 2018"]
    fattori = {t: foglio.cell(riga_di(foglio, t), 2).value
               for t in ("γG1 sfavorevole", "γQ sfavorevole")}
    parti = [{t: valori.cell(riga_di(valori, t), 2 + k).value for t in
              ("S_terreno [kN/m]", "S_sovraccarico [kN/m]", "S_acqua [kN/m]",
               "M_terreno [kN·m/m]", "M_sovraccarico [kN·m/m]", "M_acqua [kN·m/m]")}
             for k in range(len(VIE))]
    libro.save(nuovo)
    return fattori, parti


# The inputs edited in the real wall's workbook (written with its design and
# seismic sheets): a φ, a γ, the surcharge and a water-table flag. Each edit is made
# again in the layer set typed into the program and saved, and the report on
# that file gives the figures the recalculated sheet must show.
MODIFICHE = [("phi", 2, 3, 25), ("gamma", 1, 1, 19), ("q", None, None, 25), ("falda", 2, 4, 1)]
TESTE_INGRESSI = ["spessore [m]", "γ [kN/m³]", "c [kPa]", "φ [°]", "sotto falda (0/1)"]
# The columns of "Strati" against the report's CSV: head, CSV column,
# decimals, and what the sheet shows for a figure the report leaves empty.
CONFRONTI_STRATI = [("profondità al tetto [m]", "tetto[m]", 3, "0"),
                    ("profondità al fondo [m]", "fondo[m]", 3, "0"), ("ka [-]", "ka[-]", 4, "0")] + [
    (f"{testa} al {faccia} [kPa]", f"{csv_}_{lato}[kPa]", 2, "0")
    for testa, csv_ in [("σv", "sigma_v"), ("u", "u"), ("σ'v", "sigma_v_eff"), ("σa", "sigma_a"),
                        ("σ'a", "sigma_a_eff")]
    for faccia, lato in [("tetto", "top"), ("fondo", "bottom")]] + [
    ("z0 [m]", "z0[m]", 3, "-"), ("z0 dal piano [m]", "z0_dal_piano[m]", 3, "-"),
    ("S [kN/m]", "spinta[kN/m]", 2, "0"), ("S' [kN/m]", "spinta_efficace[kN/m]", 2, "0"),
    ("Sw [kN/m]", "spinta_acqua[kN/m]", 2, "0"), ("y [m]", "altezza[m]", 3, "-"),
    ("M [kN·m/m]", "momento[kNm/m]", 2, "-")]
PARTI = [("S_terreno", "terreno"), ("S_sovraccarico", "sovraccarico"), ("S_acqua", "acqua")]
OPZIONI_MODIFICHE = ["--ntc", "--kh", "0.1", "--kv", "0.05", "--psi2", "0.5",
                     "--kh-ribaltamento", "0.15"]


def modifica_ingresso(percorso, nuovo, strato, indice, valore):
    """Sets one input of "Strati" with openpyxl: a layer's, or the surcharge's
    cell under its label."""
    import openpyxl
    libro = openpyxl.load_workbook(percorso)
    foglio = libro["Strati"]
    if strato is None:
        etichetta = [c for c in foglio[1] if c.value == "Sovraccarico q [kPa]"][0]
        foglio.cell(2, etichetta.column).value = valore
    else:
        foglio.cell(3 + strato, colonne(foglio)[TESTE_INGRESSI[indice]]).value = valore
    libro.save(nuovo)


def righe_del_csv(spinta, cartella, nome, opzioni):
    esito = esegui(spinta, ["relazione", "--csv", nome + ".dat", *opzioni], cartella)
    controlla(esito.returncode == 0, esito.stderr)
    return list(csv.DictReader(esito.stdout.decode().splitlines()))


def controlla_ingressi_ricalcolati(uscita, libro, righe):
    """Every figure of "Strati" and the parts of "Spinta" as the report's CSV
    has them, to the decimals the sheet shows."""
    numero = lambda t: float(t) if t != "" else None
    with open(os.path.join(uscita, libro + "-Strati.csv"), encoding="utf-8") as f:
        esportate = list(csv.reader(f))
    teste = esportate[2]
    strati = [r for r in righe if r["tipo"] == "strato"]
    for i, r in enumerate(strati):
        trovata = esportate[3 + i]
        for testa, colonna, decimali, vuoto in CONFRONTI_STRATI:
            ammessi = mostrati(numero(r[colonna]), decimali, vuoto)
            controlla(trovata[teste.index(testa)] in ammessi,
                      f"{libro}: layer {i + 1} {testa} {trovata[teste.index(testa)]} "
                      f"against {ammessi}")
    esportate = righe_esportate(uscita, libro, "Spinta")
    for etichetta, nome in PARTI:
        r = [x for x in righe if x["tipo"] == "parte" and x["nome"] == nome][0]
        attese = [mostrati(numero(r["spinta[kN/m]"]), 2, "0"),
                  mostrati(numero(r["altezza[m]"]), 3, "non definita"),
                  mostrati(numero(r["momento[kNm/m]"]), 2, "0")]
        controlla(concorda(esportate[etichetta][0][:3], attese),
                  f"{libro}: {etichetta} {esportate[etichetta][0][:3]} against {attese}")


def controlla_piene_ricalcolate(uscita, libro, righe, figure):
    """Every figure of the layers, the parts and the total of the thrust, the
    design thrusts and the seismic ones as the report's CSV has them."""
    controlla_ingressi_ricalcolati(uscita, libro, righe)
    totale = [r for r in righe if r["tipo"] == "totale"][0]
    atteso = (mostrati(float(totale["spinta[kN/m]"]), 2, "0"),
              mostrati(float(totale["altezza[m]"]), 3, "non definita"),
              mostrati(float(totale["momento[kNm/m]"]), 2, "0"))
    _, totali = leggi_csv_strati(uscita, libro)
    controlla(concorda(totali, atteso), f"{libro}: totals {totali} against {atteso}")
    controlla_ntc_ricalcolato(uscita, libro, ntc_attese(
        {w: figure[("combinazione", w)] for w in VIE}))
    controlla_sisma_ricalcolato(uscita, libro, figure)
    w = righe_esportate(uscita, libro, "Sisma")["W, acqua nelle fessure di S [kN/m]"]
    controlla(all(float(x.replace(",", ".")) > 0 for r in w for x in r[:2]),
              f"{libro}: the static crack's water {w}")


def ricalcolo(spinta, doc, file_prova):
    if shutil.which("soffice") is None:
        print("skipped: soffice (libreoffice-calc-nogui) is not installed")
        return ESITO_SALTATO
    with tempfile.TemporaryDirectory() as cartella:
        nomi = prepara_insiemi(spinta, doc, file_prova, cartella)
        attesi, libri = {}, []
        for nome in nomi:
            libri.append(scrivi_cartella(spinta, cartella, nome))
            # the report's own figures, which the sheet must give again
            figure, totale = figure_csv(spinta, cartella, nome)
            attesi[nome] = ([tuple(f[c] for c, _ in COLONNE_STRATI) for f in figure],
                            totale["spinta"], totale["y"], totale["momento"])
        # Edits worked apart: the real wall's layer 3 with its bottom pressure
        # raised to 80 (a trapezoid), its layer 2 with its top pressure made
        # -5 (a crack).
        reale = [(s[0], s[6], s[7]) for s in leggi_dat(os.path.join(cartella, "muro_reale.dat"))]
        for nuovo, strato, colonna, valore in [("trapezio", 3, "σa al fondo", 80.0),
                                              ("fessura", 2, "σa al tetto", -5.0)]:
            modifica(libri[nomi.index("muro_reale")], os.path.join(cartella, nuovo + ".xlsx"),
                     strato, colonna, valore)
            strati = list(reale)
            h, sa1, sa2 = strati[strato - 1]
            strati[strato - 1] = (h, sa1, valore) if colonna == "σa al fondo" else (h, valore, sa2)
            attesi[nuovo] = spinta_attesa(strati)
            libri.append(os.path.join(cartella, nuovo + ".xlsx"))
        # The sections' sheets, and the real wall's with the factor γG1 of
        # A1+M1+R3 set to 1: on the effects S_d = 1 · (S_terreno + S_acqua) +
        # γQ · S_sovraccarico, on the actions S_d = 1 · (S_terreno +
        # S_sovraccarico + S_acqua), over the parts the sheet holds, M_d the
        # same over the moments, the height their quotient.
        sezioni = {}
        for nome, opzioni in SEZIONI:
            libri.append(scrivi_cartella(spinta, cartella, nome, opzioni=opzioni,
                                         libro=nome + "_sezioni"))
            sezioni[nome + "_sezioni"] = figure_sezioni(spinta, cartella, nome, opzioni)
        fattori, parti = modifica_fattore(libri[-1], os.path.join(cartella, "fattore.xlsx"),
                                          "γG1 sfavorevole", 1.0)
        libri.append(os.path.join(cartella, "fattore.xlsx"))
        libri += [cartella_dei_testi(spinta, cartella, k) for k in range(len(TESTI))]
        ingressi = scrivi_cartella(spinta, cartella, "muro_reale", opzioni=OPZIONI_MODIFICHE,
                                   libro="ingressi")
        modificati = {}
        for chiave, strato, indice, valore in MODIFICHE:
            strati, q = [list(s) for s in MURO_REALE], Q_MURO_REALE
            if strato is None:
                q = valore
            else:
                strati[strato - 1][indice] = valore
            esito = esegui(spinta, [], cartella, sessione_salva(strati, q, chiave + ".dat"))
            controlla(esito.returncode == 0, f"{chiave}.dat: {esito.stderr!r}")
            modifica_ingresso(ingressi, os.path.join(cartella, chiave + ".xlsx"), strato, indice,
                              valore)
            libri.append(os.path.join(cartella, chiave + ".xlsx"))
            modificati[chiave] = (righe_del_csv(spinta, cartella, chiave, OPZIONI_MODIFICHE),
                                  figure_sezioni(spinta, cartella, chiave, OPZIONI_MODIFICHE))
        # On the actions γG1 = 1 leaves c'd = c'k (M1) and q' = γQ q: the
        # characteristic thrust of the same layers under γQ q, which the
        # report gives on that layer file.
        q_azioni = fattori["γQ sfavorevole"] * Q_MURO_REALE
        esito = esegui(spinta, [], cartella, sessione_salva(MURO_REALE, q_azioni, "azioni.dat"))
        controlla(esito.returncode == 0, f"azioni.dat: {esito.stderr!r}")
        _, sulle_azioni = figure_csv(spinta, cartella, "azioni")
        fattore_atteso = [[], [], []]
        for via, p in zip(VIE, parti):
            if via == "effetti":
                gq = fattori["γQ sfavorevole"]
                s_d = p["S_terreno [kN/m]"] + p["S_acqua [kN/m]"] + gq * p["S_sovraccarico [kN/m]"]
                m_d = p["M_terreno [kN·m/m]"] + p["M_acqua [kN·m/m]"] \
                    + gq * p["M_sovraccarico [kN·m/m]"]
            else:
                s_d, m_d = sulle_azioni["spinta"], sulle_azioni["momento"]
            for riga, testi in zip(fattore_atteso, (mostrati(s_d, 2), mostrati(m_d / s_d, 3),
                                                    mostrati(m_d, 2))):
                riga.append(testi)
        # The rule apart from the program agrees with the report on the
        # unedited wall, so the edited figures stand on the same ground.
        controlla(righe_attese(spinta_attesa(reale)) == righe_attese(attesi["muro_reale"]),
                  "the rule worked apart disagrees with the report on the real wall")
        # π itself and the cracks full of water, on a clay cracked at its top:
        # the water in the crack a number in the totals of "Strati", of each
        # design way and of the seismic cases, every other figure recalculated.
        shutil.copy(os.path.join(file_prova, "coesivo_fessura.dat"), cartella)
        piene = ["--pi-esatto", "--fessure-piene", *OPZIONI_MODIFICHE]
        libri.append(scrivi_cartella(spinta, cartella, "coesivo_fessura", opzioni=piene,
                                     libro="piene"))
        righe_piene = righe_del_csv(spinta, cartella, "coesivo_fessura", piene)
        figure_piene = figure_sezioni(spinta, cartella, "coesivo_fessura", piene)
        uscita = converti(libri, cartella)
        controlla_piene_ricalcolate(uscita, "piene", righe_piene, figure_piene)
        print("piene: π itself and the crack's water, Strati, Spinta, NTC 2018 and Sisma "
              "recalculated by LibreOffice to the report's")
        for nome, atteso in attesi.items():
            controlla_ricalcolo(uscita, nome, atteso)
            print(f"{nome}: recalculated by LibreOffice in Italian to the expected figures")
        for libro, figure in sezioni.items():
            controlla_ntc_ricalcolato(uscita, libro, ntc_attese(
                {w: figure[("combinazione", w)] for w in VIE}))
            controlla_sisma_ricalcolato(uscita, libro, figure)
            print(f"{libro}: S_d, M_d, the seismic coefficients, ΔS and M_E recalculated by "
                  "LibreOffice to the report's")
        controlla(all(not a & b for a, b in zip(fattore_atteso[0], ntc_attese(
            {w: sezioni["muro_reale_sezioni"][("combinazione", w)] for w in VIE})[0])),
                  "the edited factor should change S_d of both ways")
        controlla_ntc_ricalcolato(uscita, "fattore", fattore_atteso)
        print("fattore: S_d and M_d recalculated over the edited factor")
        for chiave, (righe, figure) in modificati.items():
            controlla_ingressi_ricalcolati(uscita, chiave, righe)
            controlla_ntc_ricalcolato(uscita, chiave, ntc_attese(
                {w: figure[("combinazione", w)] for w in VIE}))
            controlla_sisma_ricalcolato(uscita, chiave, figure)
            print(f"{chiave}: the edited input recalculated by LibreOffice to the report on the "
                  "edited layer file, Strati, Spinta, NTC 2018 and Sisma")
        for k, (_, _, titolo, nome) in enumerate(TESTI):
            righe = righe_esportate(uscita, f"testi{k}", "Dati")
            trovati = [righe["Titolo"][0][0], righe["File"][0][0]]
            controlla(trovati == [titolo, nome], f"case {k}: LibreOffice reads {trovati!r}")
        print("titles and names: LibreOffice reads them as typed")
    return 0


def main():
    modo, spinta, doc, file_prova = sys.argv[1:5]
    try:
        return {"lettura": lettura, "ricalcolo": ricalcolo}[modo](spinta, doc, file_prova) or 0
    except AssertionError as e:
        print(f"FAILED: {e}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
