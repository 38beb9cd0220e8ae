#!/usr/bin/env bash
# Builds the game's Debian package for one architecture and prints the package's path.
# Usage: tools/package.sh [amd64|arm64|armhf]   (default: this machine's own)
# Each architecture has a build folder of its own, build-deb-ARCH/ (CMakePresets.json,
# "deb-ARCH": Release, the game alone); for another machine's architecture it is cross-built
# with the toolchain files in cmake/. Installs what the build needs through tools/setup.sh
# first. Everything but the package's path goes to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."

arch=${1:-$(dpkg --print-architecture)}
case $arch in
  amd64 | arm64 | armhf) ;;
  *)
    echo "usage: $0 [amd64|arm64|armhf]" >&2
    exit 2
    ;;
esac
build=build-deb-$arch

{
  tools/setup.sh --arch "$arch"
  cmake --preset "deb-$arch" >/dev/null
  # CMAKE_BUILD_PARALLEL_LEVEL, where set, takes the place of the preset's two jobs.
  cmake --build --preset "deb-$arch" ${CMAKE_BUILD_PARALLEL_LEVEL:+-j "$CMAKE_BUILD_PARALLEL_LEVEL"}
  rm -f "$build"/mirelunda_*.deb
  # The package's own members (debian-binary, control.tar.gz, data.tar.gz) get the modes CPack's
  # files have on the disk, which follow the umask, and CPack has no setting for them: a
  # group-writable umask would make this package differ from everyone else's. The folders and
  # files inside get theirs from the install rules.
  (cd "$build" && umask 0022 && cpack -G DEB)
} >&2
ls "$PWD/$build"/mirelunda_*_"$arch".deb
