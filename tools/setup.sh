#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the game, or
# the ones named as arguments (the picture and music generators name their own).
# Quick and silent when everything is already there.
set -euo pipefail

# fonts-droid-fallback: an installed font with Chinese characters, which the
# error box's test shows; libxdamage-dev: the start-up benchmark seen from
# outside.
game_packages=(
  cmake ninja-build g++ pkgconf
  qt6-base-dev libjpeg62-turbo-dev libsndfile1-dev libpulse-dev libfontconfig-dev
  fonts-comic-neue fonts-liberation2 fonts-droid-fallback
  xvfb xauth xdotool x11-utils imagemagick libxdamage-dev
  pulseaudio pulseaudio-utils
  qt6-qpa-plugins
  openbox appstream desktop-file-utils dpkg-dev lintian git
  locales shellcheck
)
if [[ $# -gt 0 ]]; then packages=("$@"); else packages=("${game_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
if [[ ${#missing[@]} -gt 0 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  echo "$(basename "$0"): installing ${missing[*]}" >&2
  if ! "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; then
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# The score test reads numbers through a real comma-decimal locale.
if [[ $# -eq 0 ]] && ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
  echo "$(basename "$0"): generating the locale de_DE.UTF-8" >&2
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
