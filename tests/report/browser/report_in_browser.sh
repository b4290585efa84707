#!/usr/bin/env bash
# The report page of a communication made by fenwara-cli, opened and checked in headless
# Chromium, with a screenshot of the whole page. Chromium is FENWARA_CHROMIUM or the one on
# PATH; without it, or without Node, the test is skipped (status 77), never passed.
#
#   report_in_browser.sh FENWARA_CLI SCREENSHOT.png FOLDER [PREVIOUS]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cli="$1" screenshot="$2" folder="$3" previous="${4:-}"

chromium="${FENWARA_CHROMIUM:-$(command -v chromium || true)}"
if [ -z "$chromium" ] || [ ! -x "$chromium" ]; then
  echo "skipped: no Chromium (install Debian's chromium or set FENWARA_CHROMIUM)" >&2
  exit 77
fi
if ! command -v node >/dev/null 2>&1; then
  echo "skipped: no Node" >&2
  exit 77
fi
if [ ! -d "$here/node_modules/playwright-core" ]; then
  echo "playwright-core is missing: npm ci --prefix $here" >&2
  exit 1
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
page="$scratch/riepilogo.html"
if [ -n "$previous" ]; then
  "$cli" --report "$folder" --against "$previous" >"$page"
else
  "$cli" --report "$folder" >"$page"
fi
mkdir -p "$(dirname "$screenshot")"
node "$here/check_page.mjs" "$chromium" "$page" "$screenshot" "$folder" ${previous:+"$previous"}
