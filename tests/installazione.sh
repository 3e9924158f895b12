#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program
# on a short session: one dry sand layer, 2 thick, unit weight 18, friction
# 30, no surcharge. ka = 0.332925 and sa2 = 36 ka = 11.9853, so the thrust is
# sa2 * 2 / 2.
set -euo pipefail
build=$1
prefisso=$(mktemp -d)
trap 'rm -rf "$prefisso"' EXIT
cmake --install "$build" --prefix "$prefisso" >/dev/null
test -x "$prefisso/bin/spinta"
test -f "$prefisso/share/man/man1/spinta.1"
cd "$prefisso"
uscita=$(printf '1\n1 0\n2 18 0 30\n0\n5\n6\n' | "$prefisso/bin/spinta")
grep -qx 'spinta 111.9853' <<<"$uscita"
grep -qx '11.9853' <<<"$uscita"
echo "installed and ran from $prefisso"
