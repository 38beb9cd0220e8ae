#!/usr/bin/env bash
# Builds the game's Debian package for one architecture and prints the package's path; or, for
# Windows, the portable zip and the installer (build-windows/package/, cross-built with the
# toolkit of tools/windows/toolkit.sh) and prints their paths.
# Usage: tools/package.sh [amd64|arm64|armhf [RELEASE] | windows]   (default: this machine's own)
# Each architecture has a build folder of its own, build-deb-ARCH/ (CMakePresets.json,
# "deb-ARCH": Release, the game alone); for another machine's architecture it is cross-built
# with the toolchain files in cmake/. Installs what the build needs through tools/setup.sh
# first. Everything but the package's path goes to standard error.
#
# RELEASE is the Debian release whose libraries the package is built against: by default this
# machine's own (Debian 12). The amd64 and arm64 packages of Debian 12 install on Debian 13 as
# they are. On 32-bit ARM, Debian 13 renamed Qt's core library (its time_t became 64-bit), so
# "armhf 13" builds a package of its own, "+deb13" after the version, in a Debian 13 root
# (tools/debian-root.sh; folder build-deb13-armhf/).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: $0 [amd64|arm64|armhf [RELEASE] | windows]" >&2; exit 2; }
arch=${1:-$(dpkg --print-architecture)}
case $arch in
  amd64 | arm64 | armhf) ;;
  windows)
    [[ $# -eq 1 ]] || usage
    {
      tools/setup.sh g++-mingw-w64-x86-64-posix nsis
      MIRELUNDA_WINDOWS_TOOLKIT=$(tools/windows/toolkit.sh)
      export MIRELUNDA_WINDOWS_TOOLKIT
      cmake --preset windows >/dev/null
      cmake --build --preset windows ${CMAKE_BUILD_PARALLEL_LEVEL:+-j "$CMAKE_BUILD_PARALLEL_LEVEL"}
    } >&2
    ls "$PWD"/build-windows/package/mirelunda-*-windows-x64.zip \
      "$PWD"/build-windows/package/mirelunda-*-windows-x64-setup.exe
    exit 0
    ;;
  *) usage ;;
esac
this_release=$(. /etc/os-release && echo "$VERSION_ID")
release=${2:-$this_release}
[[ $# -le 2 ]] || usage

if [[ $release != "$this_release" ]]; then
  [[ $release == 13 && $arch == armhf ]] ||
    { echo "$0: Debian $release has no package of its own for $arch: the Debian 12 one installs there" >&2; exit 2; }
  root=$(tools/debian-root.sh path build "$release" amd64)
  exec tools/debian-root.sh run "$root" tools/package.sh "$arch" "$release"
fi
preset=deb-$arch
[[ $release == 12 ]] || preset=deb$release-$arch
build=build-$preset

{
  # A root made by tools/debian-root.sh has what the build needs; it installs nothing.
  [[ -n ${MIRELUNDA_IN_ROOT:-} ]] || tools/setup.sh --arch "$arch"
  cmake --preset "$preset" >/dev/null
  # CMAKE_BUILD_PARALLEL_LEVEL, where set, takes the place of the preset's two jobs.
  cmake --build --preset "$preset" ${CMAKE_BUILD_PARALLEL_LEVEL:+-j "$CMAKE_BUILD_PARALLEL_LEVEL"}
  rm -f "$build"/mirelunda_*.deb
  # The package's own members (debian-binary, control.tar.gz, data.tar.gz) get the modes CPack's
  # files have on the disk, which follow the umask, and CPack has no setting for them: a
  # group-writable umask would make this package differ from everyone else's. The folders and
  # files inside get theirs from the install rules.
  (cd "$build" && umask 0022 && cpack -G DEB)
} >&2
ls "$PWD/$build"/mirelunda_*_"$arch".deb
