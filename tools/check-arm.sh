#!/usr/bin/env bash
# The ARM part of the test command (tools/check.sh calls it): the unit and screen tests built
# for arm64 (build-arm64/, preset "check-arm64") and run under the user-mode emulator, then the
# packages for arm64 and armhf (tools/package.sh), each checked against this machine's install
# tree and its executable played under the emulator on a private X server with a null sound
# sink (tests/cross/packaged_game.sh). The 60-second round, the soak and the other end-to-end
# tests would take many times as long under the emulator: they run on this machine's own build.
# Reads the install tree from build/ (preset "check"), which it brings up to date first.
# Prints the time of each step. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
support=tests/support

# shellcheck source=tools/step-times.sh
source tools/step-times.sh
set_up() { tools/setup.sh --arch arm64 && tools/setup.sh --arch armhf; }
native_tree() {
  cmake --preset check >/dev/null && cmake --build --preset check --target mirelunda mirelunda_documents
}
build_tests() { cmake --preset check-arm64 >/dev/null && cmake --build --preset check-arm64; }
package() { # package ARCH: builds the package and plays it
  local deb
  deb=$(tools/package.sh "$1")
  "$support/with-pulse.sh" "$support/with-xvfb.sh" tests/cross/packaged_game.sh "$1" "$deb" build
}

timed ARM "set-up for arm64 and armhf" set_up
timed ARM "this machine's install tree" native_tree
timed ARM "build for arm64" build_tests
timed ARM "unit and screen tests under qemu-aarch64-static" ctest --preset check-arm64
timed ARM "arm64 package, played under the emulator" package arm64
timed ARM "armhf package, played under the emulator" package armhf
