#!/usr/bin/env bash
# Sets up the machine, checks the shell scripts and the C++ formatting, builds
# the game and its tests into build/, runs clang-tidy over the C++ sources and
# runs the whole test suite through CTest. The unit and screen tests run a
# second time under AddressSanitizer and UndefinedBehaviorSanitizer, from
# build-asan/, and a third time under ThreadSanitizer, from build-tsan/. Each
# folder has its own configuration (CMakePresets.json: "check", "asan",
# "tsan"), so none rebuilds another's work. Two fresh clones of the commit
# build the Debian package and must give the same bytes. The ARM part
# (tools/check-arm.sh) builds and tests the arm64 and armhf packages; the
# releases' part (tools/check-releases.sh) runs the unit and screen tests
# against Debian 13's Qt, builds the Debian 13 armhf package, and installs and
# plays every package on each Debian release it is for. The Windows part
# (tools/check-windows.sh) cross-builds the game and its unit and screen tests
# for Windows, runs the tests under Wine, builds the zip and the installer
# twice, and plays the zip's game and its music, runs the installer and shows
# the real error box under Wine.
#
# Most of the suite's time is spent waiting: on X servers, on 60-second
# rounds, on music. So after the build three lanes run side by side:
#   - the tests: the suite, then the sanitizer, emulated, Debian 13 and Windows
#     tests, each as soon as what it runs has been built;
#   - the builds, at a lower priority so that the tests' timing is not
#     disturbed: the sanitizer builds, the arm64 tests, the packages (each
#     built twice where the check compares two builds), the Debian 13 tests,
#     clang-tidy, then the Windows tests and packages;
#   - the plays: each package installed and played on each release it is for,
#     as soon as the package and the release's root are there; the Windows
#     packages once the builds are done.
# The ARM libraries go in, and the Debian roots are made (or found kept from
# an earlier run), beside the first build. Each step's output goes to a log of
# its own (shown when the step fails); every step prints its wall and
# processor time when it ends. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's own tools, the ones tools/setup.sh installs, come before anything else the machine
# has on its path: a python3 behind a version manager's shim costs many times Debian's a call,
# and the end-to-end tests call it dozens of times.
export PATH=/usr/sbin:/usr/bin:/sbin:/bin:$PATH
# shellcheck source=tools/step-times.sh
source tools/step-times.sh

logs=$(mktemp -d /tmp/mirelunda-check.XXXXXX)
lanes=()
finish() {
  local lane
  for lane in "${lanes[@]}"; do kill -- "-$lane" 2>/dev/null || kill "$lane" 2>/dev/null || true; done
  rm -rf "$logs"
}
trap finish EXIT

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
  cpp_files '*.cpp' '*.h' '*.h.in' | xargs -0 clang-format-22 --dry-run --Werror
  echo "formatted as .clang-format says"
}

build() { # build PRESET
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1"
}

# Over the compilation database of build/, two files at a time, each source
# with its own command even where build/ compiles it in a batch
# (tools/tidy-database.py); the headers are checked where the project's own
# sources include them. Qt's headers make clang count thousands of warnings it
# does not show: that count is left out.
tidy() {
  mkdir -p "$logs/tidy"
  tools/tidy-database.py build/compile_commands.json "$logs/tidy"
  # The sources only the Windows build compiles include Windows' headers, which this build has
  # not: they are compiled, with warnings as errors, by the Windows lane.
  cpp_files '*.cpp' ':!:*_windows.cpp' | xargs -0 -n 4 -P 2 clang-tidy-22 -p "$logs/tidy" --quiet \
    --header-filter="^$PWD/(app|assets|bench|round|screens|tests|tools)/" 2>&1 |
    { grep -v 'warnings\? generated\.$' || true; }
  echo "no findings (checks in .clang-tidy)"
}

# step NAME LABEL COMMAND...: one step of a lane, timed, with its output in a
# log of its own. Marks NAME as done or failed for the steps that wait on it.
# The step runs as a job of its own and is waited for: run as the condition of
# an "if", its commands would go on past a failure.
step() {
  local name=$1 label=$2 status=0
  shift 2
  timed check "$label" "$@" >"$logs/$name.log" 2>&1 &
  wait $! || status=$?
  if ((status == 0)); then
    grep '^-- check: ' "$logs/$name.log" | tail -n 1
    touch "$logs/$name.done"
  else
    touch "$logs/$name.failed"
    echo "== check: $label FAILED; its output:"
    cat "$logs/$name.log"
    return 1
  fi
}

# after NAME...: waits until each of the named steps is done; fails as soon as
# any step of the check has failed.
after() {
  local name failures
  for name in "$@"; do
    until [[ -e $logs/$name.done ]]; do
      failures=("$logs"/*.failed)
      [[ ! -e ${failures[0]} ]] || { echo "-- check: $name not waited for: a step failed"; return 1; }
      sleep 1
    done
  done
}

arm() { tools/check-arm.sh "$@"; }
releases() { tools/check-releases.sh "$@"; }
windows() { tools/check-windows.sh "$@"; }
# The roots in the order the lanes want them: the build root first.
roots=(root-build root-12-amd64 root-13-amd64 root-12-arm64 root-13-arm64 root-12-armhf root-13-armhf)
roots_lane() {
  renice -n 10 "$BASHPID" >/dev/null
  local root
  for root in "${roots[@]}"; do step "$root" "releases: $root" releases "$root"; done
}
# The arm64 tests' tree and the arm64 package compile the game's sources with the same
# compiler and flags, -Werror aside: the tests' tree, built first, would have failed on a
# warning. A compiler cache of this check's own hands the package the objects the tests'
# tree made. It lives in the logs' folder, so nothing is kept from one check to the next.
arm64_sharing_objects() {
  CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_DIR=$logs/ccache-arm64 CCACHE_BASEDIR=$PWD \
    CCACHE_NOHASHDIR=1 CCACHE_IGNOREOPTIONS=-Werror arm "$@"
}

# What the tests wait for comes first, so that they run while the rest builds. The amd64
# package, built twice, is the first one the plays take.
build_lane() {
  renice -n 10 "$BASHPID" >/dev/null
  step two-builds "two builds of the commit, one package" \
    tests/packaging/two_builds.sh --keep build-packages
  step asan-build "build under the sanitizers" build asan
  step tsan-build "build under ThreadSanitizer" build tsan
  after arm-setup
  step arm64-build "ARM: build for arm64" arm64_sharing_objects build-tests
  step arm64-package "ARM: arm64 package" arm64_sharing_objects package-arm64
  step armhf-package "ARM: armhf package" arm package-armhf
  after root-build
  step deb13-build "Debian 13: build" releases build-tests-13
  step armhf13-package "Debian 13: armhf package" releases package-armhf-13
  # clang-tidy while the Windows toolkit may still be building: the Windows steps come last.
  step tidy "clang-tidy" tidy
  after windows-setup
  step windows-build "Windows: build" windows build-tests
  step windows-package "Windows: zip and installer, built twice" windows package
}

test_lane() {
  step suite "the whole suite" ctest --preset check
  after asan-build
  step asan-tests "unit and screen tests under the sanitizers" ctest --preset asan
  after tsan-build
  step tsan-tests "unit and screen tests under ThreadSanitizer" ctest --preset tsan
  after arm64-build
  step arm64-tests "ARM: unit and screen tests under qemu-aarch64-static" arm run-tests
  after arm64-package
  step arm64-contents "ARM: arm64 package checked" arm contents-arm64
  after armhf-package
  step armhf-contents "ARM: armhf package checked" arm contents-armhf
  after deb13-build
  step deb13-tests "Debian 13: unit and screen tests" releases run-tests-13
  after windows-build
  step windows-tests "Windows: unit and screen tests under Wine" windows run-tests
}

# play PACKAGE_STEP RELEASE ARCH: the package installed and played on a release, once both are
# there.
play() {
  after "$1" "root-$2-$3"
  step "play-$2-$3" "releases: the $3 package on Debian $2" releases "play-$2-$3"
}
plays_lane() {
  play two-builds 12 amd64
  play two-builds 13 amd64
  play arm64-package 12 arm64
  play arm64-package 13 arm64
  play armhf-package 12 armhf
  step refused-13-armhf "releases: the Debian 12 armhf package refused by Debian 13" \
    releases refused-13-armhf
  play armhf13-package 13 armhf
  # Wine's sound drops out when the processor is short: the zip's game, whose music is listened
  # to, plays once nothing is built any more.
  after windows-package tidy
  step windows-play "Windows: the zip's game played under Wine" windows play
  step windows-music "Windows: the music under Wine" windows music
  step windows-installer "Windows: the installer under Wine" windows installer
  step windows-error-box "Windows: the error box under Wine" windows error-box
}

step setup "set-up" tools/setup.sh
rm -rf build-packages
# The ARM packages go in while the game builds: unpacking them takes one core. The roots are
# made (downloads first) or found kept.
step arm-setup "ARM: set-up for arm64 and armhf" arm set-up &
lanes+=($!)
# MinGW-w64, Wine and NSIS, and the Windows toolkit: kept from an earlier run, or built here at
# a low priority (it is the longest step of a fresh machine's check).
(renice -n 10 "$BASHPID" >/dev/null && step windows-setup "Windows: set-up and toolkit" windows set-up) &
lanes+=($!)
set -m
roots_lane &
lanes+=($!)
set +m
step shellcheck "shellcheck" shellcheck_scripts
step format "clang-format" check_format
step build "build" build check

set -m # each lane in a process group of its own, so that a failure ends all of it
build_lane &
lanes+=($!)
test_lane &
lanes+=($!)
plays_lane &
lanes+=($!)
set +m
# The first lane to fail ends the check (the trap ends the others).
running=("${lanes[@]}")
while ((${#running[@]} > 0)); do
  ended=''
  wait -n -p ended "${running[@]}" || { echo "-- check: FAILED after $SECONDS s"; exit 1; }
  for i in "${!running[@]}"; do [[ ${running[i]} != "$ended" ]] || unset 'running[i]'; done
done
lanes=()
# The suite's own summary, as CTest printed it.
grep -E 'tests passed|tests failed' "$logs/suite.log"
echo "-- check: all steps took $SECONDS s"
