#!/usr/bin/env bash
# Sets up the machine, builds the game and its tests into build/ and runs the
# whole test suite through CTest. The unit and screen tests run a second time
# under AddressSanitizer and UndefinedBehaviorSanitizer, from build-asan/.
# Last, two fresh clones of the commit build the Debian package and must give
# the same bytes (too slow for the suite itself). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRELUNDA_WERROR=ON >/dev/null
cmake --build build -j2

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIRELUNDA_WERROR=ON \
  -DMIRELUNDA_SANITIZE=ON >/dev/null
cmake --build build-asan -j2
echo "== unit and screen tests under the sanitizers"
ctest --test-dir build-asan --label-exclude 'e2e|packaging' --output-on-failure -j2

echo "== the whole suite"
ctest --test-dir build --output-on-failure -j2

echo "== two builds of the commit, one package"
tests/packaging/two_builds.sh
