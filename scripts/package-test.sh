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
            usr/share/doc/fenwara/copyright usr/share/doc/fenwara/README.md \
            usr/share/man/man1/fenwara.1.gz usr/share/man/man1/fenwara-cli.1.gz \
            usr/share/bash-completion/completions/fenwara-cli; do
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

# The manual pages render without a warning and under their own names.
for page in fenwara fenwara-cli; do
  rendered="$(MANWIDTH=80 man --warnings -l "$SCRATCH/root/usr/share/man/man1/$page.1.gz" 2>"$SCRATCH/man-warnings")"
  [ ! -s "$SCRATCH/man-warnings" ] || { echo "man warns on $page.1:"; cat "$SCRATCH/man-warnings"; exit 1; }
  grep -q "^NOME" <<<"$rendered" && grep -Eq "^ +$page +- " <<<"$rendered" ||
    { echo "man renders $page.1 without its name section"; exit 1; }
done

# The completion loads and completes options, and -p with the categories of the source on the
# line (read by the installed program).
completions() {
  PATH="$SCRATCH/root/usr/bin:$PATH" bash -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _fenwara_cli
    printf "%s\n" "${COMPREPLY[@]}"' completion \
    "$SCRATCH/root/usr/share/bash-completion/completions/fenwara-cli" "$@"
}
[ "$(completions fenwara-cli --list-c)" = "--list-categories" ] ||
  { echo "the completion does not complete options"; exit 1; }
[ "$(completions fenwara-cli --exc)" = "--excluded" ] ||
  { echo "the completion does not complete --excluded"; exit 1; }
[ "$(completions fenwara-cli "$ROOT/samples/tavir-sample.mdb" -p "Regionale")" = \
  "$(printf 'Regionale\nRegionale\\ Veloce')" ] ||
  { echo "the completion does not offer the categories"; completions fenwara-cli \
      "$ROOT/samples/tavir-sample.mdb" -p Regionale; exit 1; }
mkdir "$SCRATCH/out"
"$SCRATCH/root/usr/bin/fenwara-cli" -q -o "$SCRATCH/out" --include-non-passenger \
  "$ROOT/samples/tavir-sample.mdb"
count="$(ls "$SCRATCH/out" | wc -l)"
[ "$count" -eq 8 ] || { echo "expected 8 files, found $count"; exit 1; }
"$SCRATCH/root/usr/bin/fenwara-cli" --check "$SCRATCH/out" >/dev/null ||
  { echo "the installed program's communication fails its own check"; exit 1; }
