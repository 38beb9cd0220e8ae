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

# The processor time of the finished children, in seconds, into cpu: on a machine shared with
# other work it says more about a step's cost than the wall time does. "times" must run in this
# shell, not in a pipe or a command substitution, where it would see other children.
times_file=$(mktemp /tmp/mirelunda-check-arm.XXXXXX)
trap 'rm -f "$times_file"' EXIT
children_cpu() {
  times >"$times_file"
  cpu=$(awk 'NR == 2 { split($0, t, /[ms ]+/); print t[1] * 60 + t[2] + t[3] * 60 + t[4] }' "$times_file")
}
timed() { # timed NAME COMMAND...
  local name=$1 start=$SECONDS cpu_before
  shift
  children_cpu
  cpu_before=$cpu
  echo "== ARM: $name"
  "$@"
  children_cpu
  echo "-- ARM: $name took $((SECONDS - start)) s, $(awk -v a="$cpu_before" -v b="$cpu" \
    'BEGIN { printf "%.0f", b - a }') s of processor time"
}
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

timed "set-up for arm64 and armhf" set_up
timed "this machine's install tree" native_tree
timed "build for arm64" build_tests
timed "unit and screen tests under qemu-aarch64-static" ctest --preset check-arm64
timed "arm64 package, played under the emulator" package arm64
timed "armhf package, played under the emulator" package armhf
