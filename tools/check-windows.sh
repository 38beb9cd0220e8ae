#!/usr/bin/env bash
# The Windows part of the test command: the game for 64-bit Windows, cross-built here with
# Debian's MinGW-w64 against the toolkit (Qt and libjpeg-turbo for Windows, built once a machine
# by tools/windows/toolkit.sh), its unit and screen tests run under Wine, the portable zip and
# the installer built twice from fresh clones and compared, and what a school gets tried under
# Wine on a private X server with a null sound sink: the zip unpacked and played, the installer
# run silently and its game started, then uninstalled; the music of wave files and others.
#
# Usage: tools/check-windows.sh STEP...
#   set-up        MinGW-w64, Wine and NSIS, and the toolkit
#   build-tests   the unit and screen tests for Windows (build-windows-tests/, preset
#                 "check-windows")
#   run-tests     ... run under Wine
#   package       the zip and the installer, built twice (the same bytes), kept in build-packages/
#   play          the game from the zip, in a Wine prefix of its own: a whole round
#   music         the game's music under Wine: the wave files heard, the rest silent, no error box
#   installer     the installer: installed silently, the game started from the installed folder,
#                 uninstalled silently, nothing of it left
#   error-box     the real error box under Wine
# tools/check.sh runs each as a step of its own. Prints the time of each step; exits non-zero on
# any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
support=tests/support
packages=build-packages

# shellcheck source=tools/step-times.sh
source tools/step-times.sh

set_up() {
  # icoutils: the zip's test reads the program's icon and version.
  tools/setup.sh g++-mingw-w64-x86-64-posix wine64 wine nsis icoutils
  tools/windows/toolkit.sh >/dev/null
}
toolkit() {
  MIRELUNDA_WINDOWS_TOOLKIT=$(tools/windows/toolkit.sh)
  export MIRELUNDA_WINDOWS_TOOLKIT
}
build_tests() {
  toolkit
  # A tree configured against an earlier toolkit keeps the paths CMake found in it.
  local tree=build-windows-tests
  [[ $(cat "$tree/toolkit-path" 2>/dev/null) == "$MIRELUNDA_WINDOWS_TOOLKIT" ]] ||
    rm -f "$tree/CMakeCache.txt"
  cmake --preset check-windows >/dev/null
  echo "$MIRELUNDA_WINDOWS_TOOLKIT" >"$tree/toolkit-path"
  cmake --build --preset check-windows
}
run_tests() {
  # The Wine prefixes first, the German locale's too (tests/round): each takes a minute or more
  # to make, which would count against the first test's time limit.
  "$support/wine-run.sh" --prepare build-windows-tests
  LC_ALL=de_DE.UTF-8 "$support/wine-run.sh" --prepare build-windows-tests
  ctest --preset check-windows
}
package() {
  tests/packaging/two_builds.sh --keep "$packages" . HEAD windows
}
package_file() { # package_file .zip|-setup.exe
  local found=("$packages"/mirelunda-*-windows-x64"$1")
  [[ -f ${found[0]} ]] || { echo "check-windows.sh: no *$1 in $packages/" >&2; return 1; }
  echo "${found[0]}"
}
on_screen_with_sound() { "$support/with-pulse.sh" "$support/with-xvfb.sh" "$@"; }
play() {
  local zip
  zip=$(package_file .zip)
  on_screen_with_sound tests/windows/zip_game.sh "$zip"
}
# What Windows' sound call plays, wave files of every kind the Linux tests try, and what it
# cannot (sound in another format, no sound, no file), with the game the tests' tree built.
music_cases=(playable 8-bit-mono 24-bit float 6-channels large mp3 missing empty cut-short text directory)
music() { on_screen_with_sound tests/windows/music.sh build-windows-tests/mirelunda.exe "${music_cases[@]}"; }
installer() {
  local setup
  setup=$(package_file -setup.exe)
  on_screen_with_sound tests/windows/installer.sh "$setup"
}
error_box() {
  "$support/with-xvfb.sh" env QT_QPA_PLATFORM=windows "$support/wine-run.sh" \
    build-windows-tests/error_box_test.exe
}

run_step() {
  case $1 in
    set-up) timed Windows "set-up" set_up ;;
    build-tests) timed Windows "build for Windows" build_tests ;;
    run-tests) timed Windows "unit and screen tests under Wine" run_tests ;;
    package) timed Windows "zip and installer, built twice" package ;;
    play) timed Windows "the zip's game played under Wine" play ;;
    music) timed Windows "the music under Wine" music ;;
    installer) timed Windows "the installer under Wine" installer ;;
    error-box) timed Windows "the error box under Wine" error_box ;;
    *) echo "check-windows.sh: unknown step $1" >&2; return 2 ;;
  esac
}

[[ $# -gt 0 ]] || { sed -n '/^# Usage/,/^# tools/p' "$0" >&2; exit 2; }
for step in "$@"; do run_step "$step"; done
