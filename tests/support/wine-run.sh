#!/usr/bin/env bash
# Runs a Windows program under Wine the way CTest runs the Linux ones: the emulator of the
# check-windows preset, so every test registered with add_test runs through it. Its arguments
# and folder are the caller's, its exit status is passed on.
#
# - Wine hands a Windows program none of the environment's QT_ variables; each is handed on as
#   WINEQT_..., which Wine passes to the program without the prefix.
# - A Qt Test program (the tests' programs are named *_test) writes its report to a file, shown
#   afterwards: under Wine, what it writes to a pipe is lost.
# - One Wine prefix serves a whole test run (WINEPREFIX, by default wine/ in the build folder,
#   one more for each locale a test asks for;
#   the first program that finds it missing makes it, under a lock), with
#   a Wine server that outlives each program by a minute, so the next starts at once.
# - The prefix is set up as tests/support/wine-prefix.sh says; the offscreen platform gets the
#   fonts the Linux tests see.
# Usage: wine-run.sh PROGRAM.exe [ARGUMENT...]
#        wine-run.sh --prepare BUILD_FOLDER   only the prefix, made where missing: making one
#                                             takes longer than a test may run
set -euo pipefail
preparing=''
if [[ $1 == --prepare ]]; then
  preparing=yes
  set -- "$2/CMakeCache.txt"
fi
program=$1
shift

# The build folder the program is in: the one with the CMake cache.
tree=$(cd "$(dirname "$program")" && pwd)
until [[ -f $tree/CMakeCache.txt || $tree == / ]]; do tree=$(dirname "$tree"); done
# Wine's server keeps the locale of the program that started it, so a program that runs in a
# locale of its own (LC_ALL) gets a prefix, and a server, of its own.
# shellcheck source=tests/support/wine-prefix.sh
source "$(dirname "$0")/wine-prefix.sh"
use_wine_prefix "${WINEPREFIX:-$tree/wine${LC_ALL:+-${LC_ALL//[^A-Za-z0-9_]/_}}}"

# A prefix made otherwise than make_wine_prefix now makes one is made again.
made=$WINEPREFIX/.made-$(declare -f make_wine_prefix | sha256sum | cut -c1-12)
if [[ ! -f $made ]]; then
  (
    flock 9
    if [[ ! -f $made ]]; then
      rm -rf "$WINEPREFIX"
      make_wine_prefix 9>&-
      touch "$made"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
[[ -z $preparing ]] || exit 0
# Wine starts its services (services.exe, explorer.exe, winedevice.exe ...) with the first
# program of a session, and they inherit that program's outputs and live as long as the
# session. CTest waits until a test's outputs are closed, so the first test of a session would
# wait for the session's end. The session is started here, one at a time, with no outputs of
# the test's, nor the lock, which the server and the services would hold for as long.
(
  flock 9
  setsid wineserver --persistent=60 </dev/null >/dev/null 2>&1 9>&- || true
  wine wineboot </dev/null >/dev/null 2>&1 9>&-
) 9>"$WINEPREFIX.lock"

# The offscreen platform the tests draw on reads its fonts with FreeType from one folder (Qt's
# QT_QPA_FONTDIR; by default one beside Qt's libraries, which a static Qt has not): the fonts
# the Linux tests find through fontconfig, Debian's, linked into a folder of the build tree.
fonts=$tree/wine-test-fonts
if [[ ! -d $fonts ]]; then
  rm -rf "$fonts.new" && mkdir -p "$fonts.new"
  find /usr/share/fonts/opentype/comic-neue /usr/share/fonts/truetype/liberation2 \
    /usr/share/fonts/truetype/droid -name '*.[ot]tf' -exec ln -s {} "$fonts.new/" \;
  mv -T "$fonts.new" "$fonts" 2>/dev/null || rm -rf "$fonts.new"
fi
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-$fonts}

while IFS='=' read -r name value; do
  export "WINE$name=$value"
done < <(env | grep '^QT_' || true)

case $(basename "$program") in
  *_test | *_test.exe)
    report=$(mktemp /tmp/mirelunda-wine-report.XXXXXX)
    status=0
    wine "$program" "$@" -o "$(winepath -w "$report"),txt" || status=$?
    cat "$report"
    rm -f "$report"
    exit "$status"
    ;;
  *) exec wine "$program" "$@" ;;
esac
