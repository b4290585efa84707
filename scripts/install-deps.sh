#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Fenwara needs.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang-format
  # tests
  googletest libgtest-dev libgmock-dev
  # Jet reading (child process) and the SQL engine
  mdbtools mdbtools-dev libmdb3 libglib2.0-dev libsqlite3-dev
  # fixture writer
  nlohmann-json3-dev
  # desktop program and its runtime needs
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core
  xvfb xauth openbox x11-utils
  # independent Jet reader used to verify the fixture writer
  nodejs
  # fuzzing stage: libFuzzer with clang, and its scripts
  clang libclang-rt-14-dev python3
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${PACKAGES[@]}"

# The independent Jet reader that checks the fixture writer, at the version its lock file pins.
npm ci --prefix "$(dirname "${BASH_SOURCE[0]}")/../tools/jetwrite/verify" --no-audit --no-fund
