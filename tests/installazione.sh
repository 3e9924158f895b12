#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program
# on a short session: one dry sand layer, 2 thick, unit weight 18, friction
# 30, no surcharge. ka = 0.332925 and sa2 = 36 ka = 11.9853, so the thrust is
# sa2 * 2 / 2.
#
# Then the workbook from the installed prefix: spinta finds spinta-foglio in
# libexec/spinta, and spinta itself (when built static, the second argument
# ON) is a static executable without libxlsxwriter.
set -euo pipefail
build=$1
statico=${2:-OFF}
prefisso=$(mktemp -d)
trap 'rm -rf "$prefisso"' EXIT
cmake --install "$build" --prefix "$prefisso" >/dev/null
test -x "$prefisso/bin/spinta"
test -f "$prefisso/share/man/man1/spinta.1"
cd "$prefisso"
uscita=$(printf '1\n1 0\n2 18 0 30\n0\n5\n6\n' | "$prefisso/bin/spinta")
grep -qx 'spinta 111.9853' <<<"$uscita"
grep -qx '11.9853' <<<"$uscita"

test -x "$prefisso/libexec/spinta/spinta-foglio"
test ! -e "$prefisso/bin/spinta-foglio"
printf 'STRATO \r\n2\r\n18\r\n0\r\n30\r\n0.332925\r\n36\r\n0\r\n11.9853\r\n0\r\nEND\r\n' >uno.dat
"$prefisso/bin/spinta" relazione --xlsx uno.dat -o uno.xlsx
test "$(head -c 2 uno.xlsx)" = PK
if [ "$statico" = ON ]; then
  if ldd "$prefisso/bin/spinta" >/dev/null 2>&1; then
    echo "bin/spinta is not a static executable"; exit 1
  fi
  if nm "$prefisso/bin/spinta" | grep -c 'workbook_new\|lxw_' >/dev/null; then
    echo "bin/spinta holds libxlsxwriter"; exit 1
  fi
fi
# grep -c reads to the end: with -q it could stop first and, under pipefail,
# fail the test on the writer's SIGPIPE.
ldd "$prefisso/libexec/spinta/spinta-foglio" | grep -c libxlsxwriter >/dev/null
echo "installed and ran from $prefisso"
