#!/usr/bin/env bash
# Installs the Debian packages that building and running Fenwara need; with --test, also the
# tools the tests use (clang and libFuzzer, the symbolizer, Node with the independent Jet reader,
# an X server with two window managers, the package builder's helpers, Chromium for the report page).
# Safe to run again: apt-get skips what is already there.
#
#   scripts/install-deps.sh [--test]
set -euo pipefail

WITH_TESTS=0
case "${1:-}" in
  "") ;;
  --test) WITH_TESTS=1 ;;
  *) echo "usage: scripts/install-deps.sh [--test]" >&2; exit 2 ;;
esac

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # the test framework and SQLite, the tests' reference for the statements' plans, which
  # configuring the build asks for
  googletest libgtest-dev libgmock-dev libsqlite3-dev
  # Jet reading (child process)
  mdbtools mdbtools-dev libmdb3 libglib2.0-dev
  # fixture writer
  nlohmann-json3-dev
  # desktop program and its runtime needs; xcb to ask the window manager for the frame's buttons
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core libxcb1-dev
)
TEST_PACKAGES=(
  # formatting; `file` is what CPack's Debian generator needs to find the shared libraries;
  # man renders the package's manual pages in its test
  clang-format file man-db
  # the desktop program's tests under a real X server and window manager, and a second window
  # manager for the frames' buttons
  xvfb xauth openbox metacity x11-utils
  # real clicks on the frames' buttons (XTest)
  xdotool
  # independent Jet reader used to verify the fixture writer (npm reaches its registry over
  # HTTPS; Debian's nodejs holds no npm, see below)
  nodejs ca-certificates
  # fuzzing stage: libFuzzer with clang, and its scripts
  clang libclang-rt-14-dev python3
  # the sanitizers name the frames of a stack only through the symbolizer
  llvm
  # the report page opened in a real browser, headless (driven by playwright-core from npm)
  chromium
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ "$WITH_TESTS" -eq 1 ]; then
  PACKAGES+=("${TEST_PACKAGES[@]}")
  # npm comes with some builds of Node.js (which then refuse Debian's npm package) and as a
  # package of its own with Debian's: install it only where no npm is there yet.
  if ! command -v npm >/dev/null 2>&1; then
    PACKAGES+=(npm)
  fi
fi

# Another package manager at work (an unattended upgrade, say) is waited for, not failed on.
APT=(apt-get -o DPkg::Lock::Timeout=600)
export DEBIAN_FRONTEND=noninteractive
$SUDO "${APT[@]}" update
$SUDO "${APT[@]}" install -y --no-install-recommends "${PACKAGES[@]}"

if [ "$WITH_TESTS" -eq 1 ]; then
  # The independent Jet reader that checks the fixture writer, at the version its lock file pins.
  npm ci --prefix "$(dirname "${BASH_SOURCE[0]}")/../tools/jetwrite/verify" --no-audit --no-fund
  # The browser driver for the report page's test; it drives Debian's chromium and never
  # downloads a browser of its own.
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix "$(dirname "${BASH_SOURCE[0]}")/../tests/report/browser" \
    --no-audit --no-fund
fi
