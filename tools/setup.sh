#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the game, or
# the ones named as arguments (the picture and music generators name their own).
# With --arch ARCH (a Debian architecture: arm64, armhf; may be given more than
# once), also the ones to build the game for ARCH on this machine and to run its
# programs under the emulator.
# Quick and silent when everything is already there.
set -euo pipefail

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

# The check's lanes set up at the same time, and apt's own locks do not cover the whole of an
# install: an "apt-get update" after another lane's "dpkg --add-architecture" holds the lists'
# lock, which an install's retry does not wait for. One set-up at a time, then; the --arch
# branch below calls this script again, which already holds the lock.
if [[ -z ${MIRELUNDA_SETUP_LOCKED:-} ]]; then
  export MIRELUNDA_SETUP_LOCKED=1
  exec 9>"${TMPDIR:-/tmp}/mirelunda-setup.lock"
  flock 9
fi

# The libraries the game and its benchmarks are built against: for this
# machine, and for each architecture it builds for (--arch). libxdamage-dev is
# the start-up benchmark's, seen from outside.
library_packages=(
  qt6-base-dev libjpeg62-turbo-dev libsndfile1-dev libpulse-dev libfontconfig-dev libxdamage-dev
)
# fonts-droid-fallback: an installed font with Chinese characters, which the
# error box's test shows.
game_packages=(
  cmake ninja-build g++ pkgconf mold
  "${library_packages[@]}"
  fonts-comic-neue fonts-liberation2 fonts-droid-fallback
  xvfb xauth xdotool x11-utils imagemagick
  pulseaudio pulseaudio-utils sox libsox-fmt-base lame vorbis-tools
  qt6-qpa-plugins
  openbox appstream desktop-file-utils dpkg-dev lintian git
  locales shellcheck clang-format-22 clang-tidy-22 python3
)
if [[ ${1:-} == --arch ]]; then
  # --arch ARCH [--arch ARCH...]: the machine's own packages first, then every
  # other architecture's in one apt transaction.
  "$0"
  packages=() new_architectures=0
  while [[ $# -gt 0 ]]; do
    [[ $1 == --arch && -n ${2:-} ]] || { echo "usage: setup.sh [--arch ARCH]..." >&2; exit 2; }
    arch=$2
    shift 2
    [[ $arch != "$(dpkg --print-architecture)" ]] || continue
    # ccache: tools/check.sh builds the arm64 package from the objects of the arm64 tests.
    packages+=("crossbuild-essential-$arch" qemu-user-static ccache)
    # They bring what the emulated tests load at run time too: Qt's platform
    # plug-ins (offscreen, xcb) and the sound libraries.
    for p in "${library_packages[@]}"; do
      packages+=("$p:$arch")
    done
    if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
      "${sudo[@]}" dpkg --add-architecture "$arch"
      new_architectures=1
    fi
  done
  ((new_architectures == 0)) || "${sudo[@]}" apt-get update -qq
  [[ ${#packages[@]} -gt 0 ]] || exit 0
elif [[ $# -gt 0 ]]; then
  packages=("$@")
else
  packages=("${game_packages[@]}")
fi

# A name without an architecture means this machine's own one (or a package for
# all): with a second architecture added, dpkg knows a library package once for
# each.
native=$(dpkg --print-architecture)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status} ${Architecture}\n' "$p" 2>/dev/null || true)
  arch=$native
  [[ $p != *:* ]] || arch=${p#*:}
  grep -qxE "install ok installed ($arch|all)" <<<"$status" || missing+=("$p")
done

if [[ ${#missing[@]} -gt 0 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  echo "$(basename "$0"): installing ${missing[*]}" >&2
  # The check's lanes may install at the same time: the later one waits for the first.
  apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600)
  if ! "${apt[@]}" install -y --no-install-recommends "${missing[@]}" >/dev/null; then
    "${apt[@]}" update -qq
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# The score test reads numbers through a real comma-decimal locale.
if [[ $# -eq 0 ]] && ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
  echo "$(basename "$0"): generating the locale de_DE.UTF-8" >&2
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
