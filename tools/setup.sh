#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the game, or
# the ones named as arguments (the picture generator names its own).
# Quick and silent when everything is already there.
set -euo pipefail

game_packages=(
  cmake ninja-build g++ pkgconf
  qt6-base-dev libjpeg62-turbo-dev libsndfile1-dev libpulse-dev
  fonts-comic-neue fonts-liberation2
  xvfb xauth xdotool x11-utils imagemagick
  pulseaudio pulseaudio-utils
  qt6-qpa-plugins
  openbox appstream desktop-file-utils dpkg-dev
)
if [[ $# -gt 0 ]]; then packages=("$@"); else packages=("${game_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
echo "$(basename "$0"): installing ${missing[*]}" >&2
if ! "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; then
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
fi
