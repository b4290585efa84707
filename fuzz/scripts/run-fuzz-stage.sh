#!/usr/bin/env bash
# The fuzzing stage of the tests, bounded in time: the two libFuzzer targets on the committed
# corpus (and the Access-made samples kept with the tests), then the batch converter over damaged files.
#
#   fuzz/scripts/run-fuzz-stage.sh [CLI]      CLI: the fenwara-cli to run (default: sanitizer build)
#
# Seconds per target: FENWARA_FUZZ_ROWS_SECONDS, FENWARA_FUZZ_READER_SECONDS (default 100 each);
# damaged files for the converter: FENWARA_FUZZ_CLI_FILES (default 30); mutants of generated
# databases for the mutation campaign: FENWARA_FUZZ_MUTANTS (default 200).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"
CLI="${1:-$ROOT/build/sanitize/bin/fenwara-cli}"
ROWS_SECONDS="${FENWARA_FUZZ_ROWS_SECONDS:-100}"
READER_SECONDS="${FENWARA_FUZZ_READER_SECONDS:-100}"
CLI_FILES="${FENWARA_FUZZ_CLI_FILES:-30}"
MUTANTS="${FENWARA_FUZZ_MUTANTS:-200}"
BUILD="$ROOT/build/fuzz"
SAMPLES="$ROOT/tests/data/jet-samples"

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENWARA_FUZZ=ON -DFENWARA_WERROR=ON \
  -DFENWARA_BUILD_UI=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build "$BUILD" --target fenwara-fuzz-rows fenwara-fuzz-reader -j "$(nproc)"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# Inputs that fail stay here after the run.
ARTIFACTS="$BUILD/artifacts"
rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS/reader"

echo "-- rows through the extraction steps and the writers: ${ROWS_SECONDS} s"
# Found inputs go to a copy: the committed corpus changes only by hand.
cp -r fuzz/corpus/rows "$WORK/rows"
if ! "$BUILD/bin/fenwara-fuzz-rows" -max_total_time="$ROWS_SECONDS" -timeout=30 \
  -rss_limit_mb=4096 -len_control=20 -max_len=8192 -print_final_stats=1 \
  -artifact_prefix="$ARTIFACTS/rows-" "$WORK/rows" > "$WORK/rows.log" 2>&1; then
  tail -n 80 "$WORK/rows.log"
  echo "fenwara-fuzz-rows failed; the input that failed is kept in $ARTIFACTS"
  exit 1
fi
grep -E '^stat::|^Done' "$WORK/rows.log" || true

echo "-- the Jet reader over damaged files: ${READER_SECONDS} s"
mkdir -p "$WORK/reader" "$WORK/samples"
if [ ! -d "$SAMPLES" ]; then
  echo "The Access-made samples are missing: $SAMPLES"
  exit 1
fi
find "$SAMPLES" -maxdepth 1 -name '*.mdb' -exec cp {} "$WORK/samples/" \;
# libmdb crashes and hangs on some damaged files; each run goes on past them, and the stacks
# decide afterwards whether any of them is ours.
"$BUILD/bin/fenwara-fuzz-reader" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
  -max_total_time="$READER_SECONDS" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$ARTIFACTS/reader/" "$WORK/reader" fuzz/corpus/reader "$WORK/samples" \
  > "$WORK/reader.log" 2>&1 || true
# It ends with status 1 when it went past crashes; only an end without its closing line is its
# own failure.
if ! grep -q '^INFO: exiting: ' "$WORK/reader.log"; then
  tail -n 80 "$WORK/reader.log"
  exit 1
fi
grep -E '^#[0-9]+: cov|^INFO: fuzzed|^stat::' "$WORK/reader.log" | tail -n 4 || true
if compgen -G "$ARTIFACTS/reader/*" > /dev/null; then
  python3 fuzz/scripts/classify_crash.py "$BUILD/bin/fenwara-fuzz-reader" "$ARTIFACTS"/reader/*
fi

echo "-- the batch converter over ${CLI_FILES} damaged files"
AS_IS=()
for file in fuzz/corpus/cli/*.mdb "$SAMPLES"/damaged/*.mdb; do
  [ -f "$file" ] && AS_IS+=("$file")
done
python3 fuzz/scripts/cli_robustness.py --cli "$CLI" --count "$CLI_FILES" --seed "$(date +%j)" \
  --seeds samples/tavir-sample.mdb fuzz/corpus/reader/tavir-2-jet3.mdb \
    fuzz/corpus/reader/tavir-2-jet4.mdb \
  --as-is "${AS_IS[@]}" --budget 90 --work "$ARTIFACTS/cli"

echo "-- mutation campaign: ${MUTANTS} mutants of generated databases through the batch converter"
# The reader and the generator of the same build as the converter.
BIN="$(dirname "$CLI")"
python3 fuzz/scripts/mutation_campaign.py --cli "$CLI" --reader "$BIN/fenwara-jet-reader" \
  --generate "$BIN/jet-generate" --row-counts tools/jetwrite/verify/row_counts.mjs \
  --seeds samples/tavir-sample.mdb --count "$MUTANTS" --seed "$(date +%j)" --budget 90 \
  --work "$ARTIFACTS/mutants"
