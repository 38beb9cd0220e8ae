#!/usr/bin/env bash
# The start-up under Wine: exec to the first drawing into the title's window (1084 x 762) of the
# game for Windows, against an empty Qt window for Windows of that size, alternated in one run,
# seen from outside by bench_first_damage on Xvfb, as bench/run.sh times the Linux game. Both
# programs are the check-windows tree's (Release, static Qt), in one Wine prefix with its
# server kept running, so every start is a warm one.
#
# Usage: bench/wine_startup.sh [RUNS]   (default 21). Not part of the test command; needs the
# Windows toolkit (tools/windows/toolkit.sh), which it builds where it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-21}
cd "$root"

tools/setup.sh >/dev/null
tools/check-windows.sh set-up >/dev/null
MIRELUNDA_WINDOWS_TOOLKIT=$(tools/windows/toolkit.sh)
export MIRELUNDA_WINDOWS_TOOLKIT
cmake --preset check-windows >/dev/null
cmake --build --preset check-windows --target mirelunda bench_reference_window >/dev/null
cmake --preset bench >/dev/null
cmake --build --preset bench --target bench_first_damage >/dev/null

work=$(mktemp -d /tmp/mirelunda-wine-startup.XXXXXX)
trap 'WINEPREFIX=$work/prefix wineserver --kill 2>/dev/null || true; rm -rf "$work"' EXIT
# The prefix as the Windows tests make theirs.
# shellcheck source=tests/support/wine-prefix.sh
source tests/support/wine-prefix.sh
use_wine_prefix "$work/prefix"
# bench_first_damage starts a program by its path alone: one small script for each, which
# becomes the Wine process.
for pair in reference=build-windows-tests/bench_reference_window.exe \
  game=build-windows-tests/mirelunda.exe; do
  printf '#!/bin/sh\nexec wine %q\n' "$root/${pair#*=}" >"$work/${pair%%=*}"
  chmod +x "$work/${pair%%=*}"
done

run() {
  make_wine_prefix
  wineserver --persistent
  echo "machine: $(nproc) cores, $(awk -F': ' '/model name/{print $2; exit}' /proc/cpuinfo);" \
    "load $(cut -d' ' -f1-3 /proc/loadavg); $(wine --version)"
  build-bench/bench/bench_first_damage "$runs" 1084x762 \
    "reference_wine=$work/reference" "game_wine=$work/game"
}
export -f run make_wine_prefix
export runs work
tests/support/with-xvfb.sh bash -c run
