#!/usr/bin/env bash
# Installs the dependencies, then builds and runs every test twice: in a normal build and in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer; then a bounded fuzzing stage.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

bash scripts/install-deps.sh --test
JOBS="$(nproc)"

export QT_QPA_PLATFORM=offscreen

echo "== normal build =="
cmake -S . -B build/normal -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENWARA_WERROR=ON
cmake --build build/normal -j "$JOBS"
ctest --test-dir build/normal --output-on-failure -j "$JOBS"

echo "== sanitizer build (ASan + UBSan) =="
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFENWARA_SANITIZE=ON -DFENWARA_WERROR=ON \
  -DFENWARA_LARGE_TESTS=OFF
cmake --build build/sanitize -j "$JOBS"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
ctest --test-dir build/sanitize --output-on-failure -j "$JOBS"

echo "== fuzzing (clang, libFuzzer) and damaged files through the batch converter =="
bash fuzz/scripts/run-fuzz-stage.sh "$ROOT/build/sanitize/bin/fenwara-cli"
