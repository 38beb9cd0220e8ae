#!/usr/bin/env bash
# Sets up the machine, checks the shell scripts and the C++ formatting, builds
# the game and its tests into build/, runs clang-tidy over the C++ sources and
# runs the whole test suite through CTest. The unit and screen tests run a
# second time under AddressSanitizer and UndefinedBehaviorSanitizer, from
# build-asan/, and a third time under ThreadSanitizer, from build-tsan/. Each
# folder has its own configuration (CMakePresets.json: "check", "asan",
# "tsan"), so none rebuilds another's work. Two fresh clones of the commit
# build the Debian package and must give the same bytes (too slow for the
# suite itself). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/step-times.sh
source tools/step-times.sh

timed check "set-up" tools/setup.sh

shellcheck_scripts() {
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
}

# The project's own C++ files, committed or new (the configured headers'
# templates included); nothing under the build folders.
cpp_files() {
  git ls-files -z --cached --others --exclude-standard -- "$@" |
    while IFS= read -r -d '' file; do
      if [[ -f $file ]]; then printf '%s\0' "$file"; fi # not a deleted one
    done
}

check_format() {
  cpp_files '*.cpp' '*.h' '*.h.in' | xargs -0 clang-format-14 --dry-run --Werror
  echo "formatted as .clang-format says"
}

build() { # build PRESET
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1"
}

# Over the compilation database of build/, two files at a time; the headers
# are checked where the project's own sources include them. Qt's headers
# make clang count thousands of warnings it does not show: that count is
# left out.
tidy() {
  cpp_files '*.cpp' | xargs -0 -n 4 -P 2 clang-tidy-14 -p build --quiet \
    --header-filter="^$PWD/(app|assets|bench|round|screens|tests|tools)/" 2>&1 |
    { grep -v 'warnings\? generated\.$' || true; }
  echo "no findings (checks in .clang-tidy)"
}

timed check "shellcheck" shellcheck_scripts
timed check "clang-format" check_format
timed check "build" build check
timed check "clang-tidy" tidy
timed check "build under the sanitizers" build asan
timed check "unit and screen tests under the sanitizers" ctest --preset asan
timed check "build under ThreadSanitizer" build tsan
timed check "unit and screen tests under ThreadSanitizer" ctest --preset tsan
timed check "two builds of the commit, one package" tests/packaging/two_builds.sh
# The arm64 tests and the arm64 and armhf packages, under the emulator.
timed check "ARM" tools/check-arm.sh
timed check "the whole suite" ctest --preset check
echo "-- check: all steps took $SECONDS s"
