#!/usr/bin/env bash
# Sets up the machine, builds the game and its tests into build/ and runs the
# whole test suite through CTest. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRELUNDA_WERROR=ON >/dev/null
cmake --build build -j2
ctest --test-dir build --output-on-failure -j2
