#!/usr/bin/env bash
# The fuzzing stage of the tests: the same inputs on every machine, so that the same commit gets
# the same verdict. Each libFuzzer target runs its committed corpus and a fixed number of mutants
# drawn from it with a fixed seed; then the batch converter over damaged files made with fixed
# seeds. Finding new inputs is the time-bounded campaign's business (run-campaign.sh).
#
#   fuzz/scripts/run-fuzz-stage.sh [CLI]      CLI: the fenwara-cli to run (default: sanitizer build)
#
# Mutants per target: FENWARA_FUZZ_ROWS_INPUTS (default 3000), FENWARA_FUZZ_READER_INPUTS
# (default 600); damaged files for the converter: FENWARA_FUZZ_CLI_FILES (default 30); mutants of
# generated databases for the mutation campaign: FENWARA_FUZZ_MUTANTS (default 200); the seed of
# all of them: FENWARA_FUZZ_SEED (default 1).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"
CLI="${1:-$ROOT/build/sanitize/bin/fenwara-cli}"
ROWS_INPUTS="${FENWARA_FUZZ_ROWS_INPUTS:-3000}"
READER_INPUTS="${FENWARA_FUZZ_READER_INPUTS:-600}"
CLI_FILES="${FENWARA_FUZZ_CLI_FILES:-30}"
MUTANTS="${FENWARA_FUZZ_MUTANTS:-200}"
SEED="${FENWARA_FUZZ_SEED:-1}"
BUILD="$ROOT/build/fuzz"
SAMPLES="$ROOT/tests/data/jet-samples"

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENWARA_FUZZ=ON -DFENWARA_WERROR=ON \
  -DFENWARA_BUILD_UI=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build "$BUILD" --target fenwara-fuzz-rows fenwara-fuzz-reader -j "$(nproc)"

# Stacks name their functions only through the symbolizer; classify_crash.py refuses to guess
# without it.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ]; then
  ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer || true)"
fi
if [ ! -x "$ASAN_SYMBOLIZER_PATH" ]; then
  echo "llvm-symbolizer is missing (scripts/install-deps.sh installs it)"
  exit 1
fi
export ASAN_SYMBOLIZER_PATH

# Inputs that fail, and the mutants, stay here after the run.
ARTIFACTS="$BUILD/artifacts"
rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"

echo "-- the crash classifier and the batch runs"
python3 fuzz/scripts/classify_crash_test.py --target "$BUILD/bin/fenwara-fuzz-reader"
python3 fuzz/scripts/seeded_inputs_test.py

echo "-- rows through the extraction steps and the writers: the corpus and ${ROWS_INPUTS} mutants"
python3 fuzz/scripts/seeded_inputs.py --target "$BUILD/bin/fenwara-fuzz-rows" \
  --corpus fuzz/corpus/rows --count "$ROWS_INPUTS" --seed "$SEED" --mutator bytes \
  --work "$ARTIFACTS/rows"

echo "-- the Jet reader over damaged files: the corpus, the samples and ${READER_INPUTS} mutants"
if [ ! -d "$SAMPLES" ]; then
  echo "The Access-made samples are missing: $SAMPLES"
  exit 1
fi
mkdir -p "$ARTIFACTS/samples"
find "$SAMPLES" -maxdepth 1 -name '*.mdb' -exec cp {} "$ARTIFACTS/samples/" \;
# libmdb crashes, hangs and leaks on some damaged files; the stacks say whether any is ours.
python3 fuzz/scripts/seeded_inputs.py --target "$BUILD/bin/fenwara-fuzz-reader" \
  --corpus fuzz/corpus/reader "$ARTIFACTS/samples" --as-is fuzz/corpus/reader-libmdb/* \
  --count "$READER_INPUTS" --seed "$SEED" --mutator jet --work "$ARTIFACTS/reader" \
  --libmdb-tolerated

echo "-- the batch converter over ${CLI_FILES} damaged files"
AS_IS=()
for file in fuzz/corpus/cli/*.mdb "$SAMPLES"/damaged/*.mdb; do
  [ -f "$file" ] && AS_IS+=("$file")
done
python3 fuzz/scripts/cli_robustness.py --cli "$CLI" --count "$CLI_FILES" --seed "$SEED" \
  --seeds samples/tavir-sample.mdb fuzz/corpus/reader/tavir-2-jet3.mdb \
    fuzz/corpus/reader/tavir-2-jet4.mdb \
  --as-is "${AS_IS[@]}" --budget 90 --work "$ARTIFACTS/cli"

echo "-- mutation campaign: ${MUTANTS} mutants of generated databases through the batch converter"
# The reader and the generator of the same build as the converter. A mutant read as complete
# with fewer trains or transits than its seed passes only when the converter told the rows it
# left out ("complete with rows left out, told"); dropped silently, it fails the stage.
BIN="$(dirname "$CLI")"
python3 fuzz/scripts/mutation_campaign.py --cli "$CLI" --reader "$BIN/fenwara-jet-reader" \
  --generate "$BIN/jet-generate" --row-counts tools/jetwrite/verify/row_counts.mjs \
  --seeds samples/tavir-sample.mdb --count "$MUTANTS" --seed "$SEED" --budget 90 \
  --work "$ARTIFACTS/mutants"
