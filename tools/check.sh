#!/usr/bin/env bash
# Sets up the machine, checks the shell scripts, builds the game and its tests
# into build/ and runs the whole test suite through CTest. The unit and screen
# tests run a second time under AddressSanitizer and UndefinedBehaviorSanitizer,
# from build-asan/. Each folder has its own configuration (CMakePresets.json:
# "check", "asan"), so neither rebuilds the other's work. Two fresh clones of
# the commit build the Debian package and must give the same bytes (too slow
# for the suite itself). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh

echo "== shellcheck"
# Every shell script of the tree, committed or new: the ones named *.sh and
# the ones without that ending whose first line names a shell.
scripts=()
while IFS= read -r -d '' file; do
  [[ -f $file ]] || continue # deleted, not yet committed
  first_line=$(LC_ALL=C sed -n '1{p;q}' "$file" | tr -d '\0')
  if [[ $file == *.sh || $first_line =~ ^\#!.*(/|env\ )(ba)?sh($|\ ) ]]; then
    scripts+=("$file")
  fi
done < <(git ls-files -z --cached --others --exclude-standard)
shellcheck "${scripts[@]}"
echo "${#scripts[@]} scripts, no findings"

cmake --preset check >/dev/null
cmake --build --preset check

cmake --preset asan >/dev/null
cmake --build --preset asan
echo "== unit and screen tests under the sanitizers"
ctest --preset asan

echo "== two builds of the commit, one package"
tests/packaging/two_builds.sh

# The arm64 tests and the arm64 and armhf packages, under the emulator.
tools/check-arm.sh

echo "== the whole suite"
ctest --preset check
