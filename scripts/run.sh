#!/usr/bin/env bash
# Installs the dependencies, builds Fenwara and starts its main job.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

bash scripts/install-deps.sh
cmake -S . -B build/normal -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Only the programs this script starts: the tests are built by scripts/test.sh.
cmake --build build/normal -j "$(nproc)" --target fenwara fenwara-cli fenwara-jet-reader

if [ -x build/normal/bin/fenwara ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/normal/bin/fenwara
fi
if [ -x build/normal/bin/fenwara-cli ]; then
  OUT="$ROOT/build/sample-communication"
  mkdir -p "$OUT"
  echo "No display found: converting the bundled sample into $OUT with fenwara-cli"
  build/normal/bin/fenwara-cli -o "$OUT" --include-non-passenger samples/tavir-sample.mdb
  ls -l "$OUT"
  exit 0
fi
echo "The desktop program and the batch converter are not built yet."
exit 1
