#!/usr/bin/env bash
# Sets up the machine, builds the game into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target mirelunda
exec build/mirelunda
