#!/usr/bin/env bash
# Makes docs/pictures.png from the committed pictures: the game's own title,
# game and result screens, grabbed offscreen, and every good at each size the
# game screen draws it. Builds the tools/contact-sheet program into
# build-play/ (the game's own build folder, whose libraries it shares) first.
# generate.sh runs this after remaking the pictures; run it alone after a
# change to a screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

tools/setup.sh
cmake --preset play >/dev/null
cmake --build --preset play --target contact-sheet
runtime=$(mktemp -d /tmp/mirelunda-sheet.XXXXXX)
trap 'rm -rf "$runtime"' EXIT
# The screen the game is laid out for, at density 1 and with no window
# manager in the way. The offscreen platform cannot raise windows and says so
# on every show.
QT_QPA_PLATFORM=offscreen:configfile=$root/tests/support/screen-1280x1024.json \
  XDG_RUNTIME_DIR=$runtime build-play/contact-sheet docs/pictures.png \
  2> >(grep -v 'does not support raise()' >&2)
