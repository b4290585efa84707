#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, unpacks it into a scratch root and
# converts the bundled sample with the installed batch converter.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build/normal}"

(cd "$BUILD" && cpack -G DEB >/dev/null)
DEB="$(ls -t "$BUILD"/fenwara_*.deb | head -1)"
echo "package: $DEB"
DEPENDS="$(dpkg-deb --field "$DEB" Depends)"
echo "$DEPENDS"
# The statements run as the programs' own plans: no SQL engine among the dependencies.
if grep -qi sqlite <<<"$DEPENDS"; then echo "the package depends on SQLite"; exit 1; fi

SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
dpkg-deb -x "$DEB" "$SCRATCH/root"
for file in usr/bin/fenwara usr/bin/fenwara-cli usr/lib/fenwara/fenwara-jet-reader \
            usr/share/applications/fenwara.desktop usr/share/icons/hicolor/32x32/apps/fenwara.png \
            usr/share/doc/fenwara/copyright; do
  [ -e "$SCRATCH/root/$file" ] || { echo "missing from the package: $file"; exit 1; }
done
[ ! -e "$SCRATCH/root/usr/bin/fenwara-jet-reader" ] || { echo "the reader is not a command"; exit 1; }
# Installed programs carry no debugging sections.
for file in usr/bin/fenwara usr/bin/fenwara-cli usr/lib/fenwara/fenwara-jet-reader; do
  if readelf -S "$SCRATCH/root/$file" | grep -q '\.debug_info'; then
    echo "not stripped: $file"
    exit 1
  fi
done

"$SCRATCH/root/usr/bin/fenwara-cli" --version
mkdir "$SCRATCH/out"
"$SCRATCH/root/usr/bin/fenwara-cli" -q -o "$SCRATCH/out" --include-non-passenger \
  "$ROOT/samples/tavir-sample.mdb"
count="$(ls "$SCRATCH/out" | wc -l)"
[ "$count" -eq 8 ] || { echo "expected 8 files, found $count"; exit 1; }
"$SCRATCH/root/usr/bin/fenwara-cli" --check "$SCRATCH/out" >/dev/null ||
  { echo "the installed program's communication fails its own check"; exit 1; }
