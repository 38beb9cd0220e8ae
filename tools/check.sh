#!/usr/bin/env bash
# Sets up the machine, builds the game and its tests into build/ and runs the
# whole test suite through CTest. The unit and screen tests run a second time
# under AddressSanitizer and UndefinedBehaviorSanitizer, from build-asan/. Each
# folder has its own configuration (CMakePresets.json: "check", "asan"), so
# neither rebuilds the other's work. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh

cmake --preset check >/dev/null
cmake --build --preset check

cmake --preset asan >/dev/null
cmake --build --preset asan
echo "== unit and screen tests under the sanitizers"
ctest --preset asan

echo "== the whole suite"
ctest --preset check
