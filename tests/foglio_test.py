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

The report's figures come from `spinta relazione --csv`, every digit of each
double. The thrust report's rule, worked apart here in spinta_attesa, gives
the figures after pressure cells have been edited with openpyxl, which drops
every cached result, so that only LibreOffice's recalculation can fill them.
"""

import csv
import decimal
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


def esegui(spinta, argomenti, cartella, ingresso=None):
    ambiente = dict(os.environ, SOURCE_DATE_EPOCH=EPOCA)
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
TRAZIONE = [(1, 18, 50, 30, 0)]  # sa1 and sa2 both negative: no thrust
CINQUECENTO = [(0.01 * (1 + i % 7), 17 + i % 4, (i % 3) * 2, 24 + i % 9, (i // 50) % 2)
               for i in range(499)]


def prepara_insiemi(spinta, doc, file_prova, cartella):
    shutil.copy(os.path.join(doc, "esempio.dat"), cartella)
    shutil.copy(os.path.join(file_prova, "muro.dat"), cartella)
    for strati, q, nome in [(MURO_REALE, 10, "muro_reale.dat"), (TRAZIONE, 0, "trazione.dat"),
                            (CINQUECENTO, 5, "strati499.dat")]:
        esito = esegui(spinta, [], cartella, sessione_salva(strati, q, nome))
        controlla(esito.returncode == 0 and os.path.exists(os.path.join(cartella, nome)),
                  f"the session did not save {nome}: {esito.stderr!r}")
    return ["esempio", "muro", "muro_reale", "trazione", "strati499"]


def float32(testo):
    return struct.unpack("f", struct.pack("f", float(testo)))[0]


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
    """The report's figures: per layer z0, spinta, y, momento; then the totals."""
    esito = esegui(spinta, ["relazione", "--csv", nome + ".dat"], cartella)
    controlla(esito.returncode == 0, esito.stderr)
    righe = list(csv.DictReader(esito.stdout.decode().splitlines()))
    numero = lambda t: float(t) if t != "" else None
    colonne = {"z0": "z0[m]", "spinta": "spinta[kN/m]", "y": "altezza[m]",
               "momento": "momento[kNm/m]"}
    strati = [{k: numero(r[c]) for k, c in colonne.items()}
              for r in righe if r["tipo"] == "strato"]
    totale = [r for r in righe if r["tipo"] == "totale"][0]
    return strati, {k: numero(totale[colonne[k]]) for k in ("spinta", "y", "momento")}


def scrivi_cartella(spinta, cartella, nome, titolo="Muro di prova"):
    esito = esegui(spinta, ["relazione", "--xlsx", nome + ".dat", "-o", nome + ".xlsx",
                            "--titolo", titolo], cartella)
    controlla(esito.returncode == 0 and esito.stderr == b"" and esito.stdout == b"",
              f"{nome}: {esito.returncode} {esito.stderr!r}")
    return os.path.join(cartella, nome + ".xlsx")


def uguale(a, b, messaggio):
    controlla(abs(a - b) <= 1e-12 * max(1.0, abs(b)), f"{messaggio}: {a!r} against {b!r}")


# The columns of "Strati", found by their heads (row 3).
def colonne(foglio):
    return {c.value: c.column for c in foglio[3] if c.value is not None}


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


def controlla_lettura(spinta, cartella, nome):
    import openpyxl
    percorso = scrivi_cartella(spinta, cartella, nome)
    formule = openpyxl.load_workbook(percorso)
    valori = openpyxl.load_workbook(percorso, data_only=True)
    controlla(formule.sheetnames == FOGLI, f"{nome}: sheets {formule.sheetnames}")
    controlla_tipi(formule, nome)
    controlla_tipi(valori, nome)
    p = formule.properties
    controlla(p.title == "Muro di prova" and p.creator == "spinta"
              and p.created.isoformat().startswith("2026-01-01T00:00:00"),
              f"{nome}: properties {p.title!r} {p.creator!r} {p.created!r}")

    strati = leggi_dat(os.path.join(cartella, nome + ".dat"))
    figure, totale = figure_csv(spinta, cartella, nome)
    dati = valori["Dati"]
    controlla(dati["B2"].value == "spinta 1.0" and dati["B3"].value == "2026-01-01"
              and dati["B4"].value == "Muro di prova" and dati["B5"].value == nome + ".dat",
              f"{nome}: the heading of Dati")
    # libxlsxwriter writes 16 significant digits, which give back every float
    for i, s in enumerate(strati):
        riga = [dati.cell(9 + i, k).value for k in range(1, 9)]
        controlla(riga[0] == i + 1 and [float32(v) for v in riga[3:]] == [s[0], s[1], s[2], s[3], s[8]],
                  f"{nome}: Dati row of layer {i + 1}: {riga} against {s}")

    f_strati, v_strati = formule["Strati"], valori["Strati"]
    teste = colonne(f_strati)
    k = {chiave: teste[nome_colonna(teste, inizio)] for chiave, inizio in
         [("z0", "z0"), ("spinta", "spinta"), ("y", "y "), ("momento", "momento"),
          ("sa1", "σa al tetto"), ("sa2", "σa al fondo"), ("ka", "ka")]}
    for i, (s, fig) in enumerate(zip(strati, figure)):
        r = 4 + i
        for chiave, valore in (("ka", s[4]), ("sa1", s[6]), ("sa2", s[7])):
            controlla(float32(v_strati.cell(r, k[chiave]).value) == valore,
                      f"{nome}: {chiave} of layer {i + 1}")
        for chiave in ("z0", "spinta", "y", "momento"):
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
    controlla(spinta_f["B2"].value.startswith("=Strati!") and spinta_f["D2"].value.startswith("=Strati!"),
              f"{nome}: the total of Spinta is not a formula over Strati")
    uguale(spinta_v["B2"].value, totale["spinta"], f"{nome} Spinta total")
    uguale(spinta_v["D2"].value, totale["momento"], f"{nome} Spinta moment")
    parti = [spinta_v.cell(r, 2).value for r in (3, 4, 5)]
    momenti = [spinta_v.cell(r, 4).value for r in (3, 4, 5)]
    controlla(abs(sum(parti) - totale["spinta"]) <= 1e-9 * max(1, totale["spinta"]),
              f"{nome}: the parts {parti} do not add up to {totale['spinta']}")
    controlla(abs(sum(momenti) - totale["momento"]) <= 1e-9 * max(1, abs(totale["momento"])),
              f"{nome}: the parts' moments {momenti} do not add up to {totale['momento']}")


def lettura(spinta, doc, file_prova):
    with tempfile.TemporaryDirectory() as cartella:
        for nome in prepara_insiemi(spinta, doc, file_prova, cartella):
            controlla_lettura(spinta, cartella, nome)
            print(f"{nome}: read back, every figure in place")


# The thrust report's rule, apart from the program: per layer thickness h and
# the pressures sa1 at the top and sa2 at the bottom.
def spinta_attesa(strati):
    """[(z0 or None, thrust, y or None, moment)], total, resultant's height, moment."""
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
        righe.append((z0, s, y, s * y if y is not None else 0.0))
        tetto += h
    totale = sum(r[1] for r in righe)
    momento = sum(r[3] for r in righe)
    return righe, totale, (momento / totale if totale > 0 else None), momento


def mostrato(valore, decimali, vuoto="-"):
    """As the sheet's number format shows it in Italian: half away from zero."""
    if valore is None or valore == 0 and vuoto != "0":
        return vuoto
    quanto = decimal.Decimal(1).scaleb(-decimali)
    testo = str(decimal.Decimal(valore).quantize(quanto, rounding=decimal.ROUND_HALF_UP))
    return testo.replace(".", ",")


def righe_attese(atteso):
    righe, totale, altezza, momento = atteso
    strati = [(mostrato(z0, 3), mostrato(s, 2, "0"), mostrato(y, 3), mostrato(m, 2))
              for z0, s, y, m in righe]
    return strati, (mostrato(totale, 2, "0"), mostrato(altezza, 3, "non definita"),
                    mostrato(momento, 2, "0"))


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
    k = {chiave: teste.index(nome_colonna(teste, inizio))
         for chiave, inizio in [("z0", "z0"), ("spinta", "spinta"), ("y", "y "), ("momento", "momento")]}
    strati = [riga for riga in righe[3:] if riga[0] not in ("totale", "") and NUMERO.match(riga[0])]
    totale = [riga for riga in righe if riga[0] == "totale"][0]
    altezza = righe[righe.index(totale) + 1]
    return ([(r[k["z0"]], r[k["spinta"]], r[k["y"]], r[k["momento"]]) for r in strati],
            (totale[k["spinta"]], altezza[k["y"]], totale[k["momento"]]))


def controlla_ricalcolo(uscita, nome, atteso):
    strati, totali = leggi_csv_strati(uscita, nome)
    strati_attesi, totali_attesi = righe_attese(atteso)
    controlla(totali == totali_attesi, f"{nome}: totals {totali} against {totali_attesi}")
    controlla(strati == strati_attesi,
              f"{nome}: layers {[(i + 1, a, b) for i, (a, b) in enumerate(zip(strati, strati_attesi)) if a != b][:3]}")
    with open(os.path.join(uscita, nome + "-Spinta.csv"), encoding="utf-8") as f:
        totale = list(csv.reader(f))[1]
    controlla(tuple(totale[1:4]) == totali_attesi, f"{nome}: Spinta {totale} against {totali_attesi}")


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
            attesi[nome] = ([(f["z0"], f["spinta"], f["y"], f["momento"]) for f in figure],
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
        # The rule apart from the program agrees with the report on the
        # unedited wall, so the edited figures stand on the same ground.
        controlla(righe_attese(spinta_attesa(reale)) == righe_attese(attesi["muro_reale"]),
                  "the rule worked apart disagrees with the report on the real wall")
        uscita = converti(libri, cartella)
        for nome, atteso in attesi.items():
            controlla_ricalcolo(uscita, nome, atteso)
            print(f"{nome}: recalculated by LibreOffice in Italian to the expected figures")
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
