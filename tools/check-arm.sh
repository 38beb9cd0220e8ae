#!/usr/bin/env bash
# The ARM part of the test command: the unit and screen tests built for arm64 (build-arm64/,
# preset "check-arm64") and run under the user-mode emulator, then the Debian 12 packages for
# arm64 and armhf (tools/package.sh), each checked against this machine's install tree
# (tests/packaging/package_contents.sh) and kept in build-packages/, where
# tools/check-releases.sh installs and plays them on the releases they are for. The 60-second
# round, the soak and the other end-to-end tests would take many times as long under the
# emulator: they run on this machine's own build.
# Reads the install tree from build/ (preset "check"), which it brings up to date first.
#
# Usage: tools/check-arm.sh [STEP...]   (default: every step in this order)
#   set-up          the cross compilers, the emulator and the targets' libraries
#   build-tests     the arm64 unit and screen tests
#   run-tests       ... run under qemu-aarch64-static
#   package-ARCH    the package for ARCH (arm64, armhf), kept in build-packages/
#   contents-ARCH   ... checked
# tools/check.sh runs the steps that build beside the ones that run tests, so each is a step
# of its own. Prints the time of each step. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=tools/step-times.sh
source tools/step-times.sh
# Configured only where it is not yet: tools/check.sh plays the packages while the suite runs
# from build/, and the tree is then up to date.
native_tree() {
  [[ -f build/build.ninja ]] || cmake --preset check >/dev/null
  cmake --build --preset check --target mirelunda mirelunda_documents
}
build_tests() { cmake --preset check-arm64 >/dev/null && cmake --build --preset check-arm64; }
# The package goes to build-packages/, and its path into its build folder for the next step.
package() {
  local deb
  deb=$(tools/package.sh "$1")
  echo "$deb" >"build-deb-$1/package-path"
  mkdir -p build-packages
  cp "$deb" build-packages/
}
contents() {
  native_tree >/dev/null
  tests/packaging/package_contents.sh "$1" "$(cat "build-deb-$1/package-path")" build
}

run_step() {
  case $1 in
    set-up) timed ARM "set-up for arm64 and armhf" tools/setup.sh --arch arm64 --arch armhf ;;
    build-tests) timed ARM "build for arm64" build_tests ;;
    run-tests) timed ARM "unit and screen tests under qemu-aarch64-static" ctest --preset check-arm64 ;;
    package-arm64 | package-armhf) timed ARM "${1#package-} package" package "${1#package-}" ;;
    contents-arm64 | contents-armhf) timed ARM "${1#contents-} package checked" contents "${1#contents-}" ;;
    *) echo "check-arm.sh: unknown step $1" >&2; return 2 ;;
  esac
}

steps=("$@")
[[ $# -gt 0 ]] || steps=(set-up build-tests run-tests package-arm64 contents-arm64 package-armhf contents-armhf)
for step in "${steps[@]}"; do run_step "$step"; done
