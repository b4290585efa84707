#!/usr/bin/env bash
# A long fuzzing campaign in the background of a working day; the figures end up in WORK/*.log.
#
#   fuzz/scripts/run-campaign.sh WORK [ROWS_SECONDS] [READER_SECONDS] [CLI_FILES]
#
# Needs the clang build (build/fuzz, see run-fuzz-stage.sh) and a normal build of fenwara-cli
# (build/normal). Found inputs stay in WORK; copy the ones worth keeping into fuzz/corpus/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WORK="$1"
ROWS_SECONDS="${2:-3600}"
READER_SECONDS="${3:-3600}"
CLI_FILES="${4:-250}"
BIN="$ROOT/build/fuzz/bin"
mkdir -p "$WORK"/{rows,rows-artifacts,reader,reader-artifacts,cli}

"$BIN/fenwara-fuzz-rows" -max_total_time="$ROWS_SECONDS" -len_control=20 -timeout=30 \
  -rss_limit_mb=4096 -max_len=8192 -print_final_stats=1 \
  -artifact_prefix="$WORK/rows-artifacts/" "$WORK/rows" "$ROOT/fuzz/corpus/rows" \
  > "$WORK/rows.log" 2>&1 &
"$BIN/fenwara-fuzz-reader" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
  -max_total_time="$READER_SECONDS" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$WORK/reader-artifacts/" "$WORK/reader" "$ROOT/fuzz/corpus/reader" \
  > "$WORK/reader.log" 2>&1 &
python3 "$ROOT/fuzz/scripts/cli_robustness.py" --cli "$ROOT/build/normal/bin/fenwara-cli" \
  --count "$CLI_FILES" --seed "$RANDOM" --budget 90 --work "$WORK/cli" \
  --seeds "$ROOT/samples/tavir-sample.mdb" "$ROOT"/fuzz/corpus/reader/tavir-2-jet*.mdb \
  --as-is "$ROOT"/fuzz/corpus/cli/*.mdb > "$WORK/cli.log" 2>&1 &
wait
python3 "$ROOT/fuzz/scripts/classify_crash.py" "$BIN/fenwara-fuzz-reader" \
  "$WORK"/reader-artifacts/* > "$WORK/reader-artifacts.log" 2>&1 || true
tail -n 3 "$WORK/rows.log" "$WORK/cli.log" "$WORK/reader-artifacts.log"
