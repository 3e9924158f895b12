#!/usr/bin/env bash
# The manual page formats without a single groff warning.
set -euo pipefail
pagina=$1
if ! command -v groff >/dev/null; then
  echo "skipped: groff is not installed, so the manual page cannot be checked"
  exit 77
fi
avvisi=$(groff -man -Tutf8 -ww -z "$pagina" 2>&1)
if [ -n "$avvisi" ]; then
  echo "$avvisi"
  exit 1
fi
testo=$(groff -man -Tutf8 -P-cbou "$pagina" 2>/dev/null)
for sezione in NOME SINTASSI DESCRIZIONE MENU FILE "STATO DI USCITA" ESEMPIO; do
  grep -q "^$sezione" <<<"$testo" || { echo "missing section $sezione"; exit 1; }
done
# every option of the commands is documented
for opzione in --csv --titolo --sovraccarico -o; do
  grep -q -- "$opzione" <<<"$testo" || { echo "option $opzione not documented"; exit 1; }
done
