#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Fenwara needs.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  # toolchain; `file` is what CPack's Debian generator needs to find the shared libraries
  build-essential cmake ninja-build pkg-config clang-format file
  # tests; SQLite only as the tests' reference for the statements' plans
  googletest libgtest-dev libgmock-dev libsqlite3-dev
  # Jet reading (child process)
  mdbtools mdbtools-dev libmdb3 libglib2.0-dev
  # fixture writer
  nlohmann-json3-dev
  # desktop program and its runtime needs
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core
  xvfb xauth openbox x11-utils
  # independent Jet reader used to verify the fixture writer (npm reaches its registry over
  # HTTPS; Debian's nodejs holds no npm, see below)
  nodejs ca-certificates
  # fuzzing stage: libFuzzer with clang, and its scripts
  clang libclang-rt-14-dev python3
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# npm comes with some builds of Node.js (which then refuse Debian's npm package) and as a package
# of its own with Debian's: install it only where no npm is there yet.
if ! command -v npm >/dev/null 2>&1; then
  PACKAGES+=(npm)
fi

# Another package manager at work (an unattended upgrade, say) is waited for, not failed on.
APT=(apt-get -o DPkg::Lock::Timeout=600)
export DEBIAN_FRONTEND=noninteractive
$SUDO "${APT[@]}" update
$SUDO "${APT[@]}" install -y --no-install-recommends "${PACKAGES[@]}"

# The independent Jet reader that checks the fixture writer, at the version its lock file pins.
npm ci --prefix "$(dirname "${BASH_SOURCE[0]}")/../tools/jetwrite/verify" --no-audit --no-fund
