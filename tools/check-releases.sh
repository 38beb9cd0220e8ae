#!/usr/bin/env bash
# The part of the test command that takes the game to the Debian releases it is for, 12 and 13,
# each in a root of its own (tools/debian-root.sh): the unit and screen tests built and run
# against Debian 13's Qt (build-deb13/, preset "check-deb13"); the Debian 13 package for 32-bit
# ARM, built twice in the Debian 13 root and checked there; and every package installed with
# apt into a minimal system of each release it is for and played there
# (tests/packaging/installed_game.sh), another processor's under its emulator.
#
# The packages it installs are the ones the check built, kept in build-packages/: the Debian 12
# packages for amd64, arm64 and armhf (tests/packaging/two_builds.sh, tools/check-arm.sh) and
# the Debian 13 one for armhf (step package-armhf-13, below). The amd64 and arm64 packages are
# for both releases, the armhf ones each for its own; the Debian 12 armhf package must be
# refused by Debian 13.
#
# Usage: tools/check-releases.sh STEP...
#   root-build            the Debian 13 root to build in
#   root-RELEASE-ARCH     the minimal system of RELEASE for ARCH to play in
#   build-tests-13        the unit and screen tests against Debian 13's Qt
#   run-tests-13          ... run
#   package-armhf-13      the Debian 13 armhf package, built twice from fresh clones (the same
#                         bytes), kept in build-packages/, and its contents checked in the root
#   play-RELEASE-ARCH     the package for ARCH installed and played on RELEASE
#   refused-13-armhf      the Debian 12 armhf package offered to Debian 13: apt must refuse it
# tools/check.sh runs each as a step of its own. Prints the time of each step; exits non-zero
# on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
support=tests/support
packages=build-packages
# The roots are kept in the caller's cache, also for the steps that run with a home of their own.
export MIRELUNDA_CACHE=${MIRELUNDA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirelunda}

# shellcheck source=tools/step-times.sh
source tools/step-times.sh

root() { tools/debian-root.sh path "$@" >/dev/null; }
in_build_root() { tools/debian-root.sh run "$(tools/debian-root.sh path build 13 amd64)" "$@"; }

build_tests() { in_build_root sh -c 'cmake --preset check-deb13 >/dev/null && cmake --build --preset check-deb13'; }
run_tests() { in_build_root ctest --preset check-deb13; }

package_armhf_13() {
  tests/packaging/two_builds.sh --keep "$packages" . HEAD armhf 13
  # Checked against this machine's install tree, as the Debian 12 packages are.
  [[ -f build/build.ninja ]] || cmake --preset check >/dev/null
  cmake --build --preset check --target mirelunda mirelunda_documents >/dev/null
  in_build_root tests/packaging/package_contents.sh armhf "$(package_for 13 armhf)" build
}

# package_for RELEASE ARCH: the package of build-packages/ that is for RELEASE: the one with
# "+deb13" in its version for armhf on Debian 13, the Debian 12 one otherwise.
package_for() {
  local release=$1 arch=$2 deb wanted=plain
  [[ ! ($release == 13 && $arch == armhf) ]] || wanted=deb13
  for deb in "$packages"/mirelunda_*_"$arch".deb; do
    local kind=plain
    [[ $deb != *+deb13_* ]] || kind=deb13
    if [[ -f $deb && $kind == "$wanted" ]]; then
      echo "$deb"
      return
    fi
  done
  echo "check-releases.sh: no package for Debian $release ($arch) in $packages/" >&2
  return 1
}

play_root() { tools/debian-root.sh path play "$1" "$2"; }
play() {
  "$support/with-pulse.sh" "$support/with-xvfb.sh" tests/packaging/installed_game.sh \
    "$1" "$2" "$(play_root "$1" "$2")" "$(package_for "$1" "$2")"
}
refused() {
  tests/packaging/installed_game.sh --refused 13 armhf "$(play_root 13 armhf)" \
    "$(package_for 12 armhf)"
}

run_step() {
  case $1 in
    root-build) timed releases "the Debian 13 root to build in" root build 13 amd64 ;;
    root-1[23]-*) timed releases "Debian ${1:5:2} for ${1:8} to play in" root play "${1:5:2}" "${1:8}" ;;
    build-tests-13) timed releases "build against Debian 13's Qt" build_tests ;;
    run-tests-13) timed releases "unit and screen tests against Debian 13's Qt" run_tests ;;
    package-armhf-13) timed releases "Debian 13 armhf package, built twice and checked" package_armhf_13 ;;
    play-1[23]-*) timed releases "${1:8} package played on Debian ${1:5:2}" play "${1:5:2}" "${1:8}" ;;
    refused-13-armhf) timed releases "Debian 12 armhf package offered to Debian 13" refused ;;
    *) echo "check-releases.sh: unknown step $1" >&2; return 2 ;;
  esac
}

[[ $# -gt 0 ]] || { sed -n '/^# Usage/,/^# tools/p' "$0" >&2; exit 2; }
for step in "$@"; do run_step "$step"; done
