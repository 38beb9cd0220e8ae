#!/usr/bin/env bash
# Sets up the machine, builds the game into build-play/ and starts it. The
# folder is the game's alone (CMakePresets.json, "play"), so a check run in
# between leaves nothing to rebuild here.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh
cmake --preset play >/dev/null
cmake --build --preset play
exec build-play/mirelunda
