#!/usr/bin/env bash
# The game's package as a school gets it: installed with apt, without recommended packages, into
# a minimal Debian system of one release and architecture (tools/debian-root.sh, another
# processor's under its emulator), and played there on a real X server with the null sound
# sink: the title at its place, "STARTEN" shows the game and starts the packaged music, B moves
# the basket one step of 20 pixels, the result screen comes 60 seconds after the click, and its
# "Ausgang" ends the game with status 0, the game having written nothing to standard error.
# When apt refuses the package, its own words are shown.
# Runs under with-pulse.sh and with-xvfb.sh.
# Usage: installed_game.sh RELEASE ARCH ROOT PACKAGE
#   ROOT: the minimal system of RELEASE for ARCH (tools/debian-root.sh path play RELEASE ARCH)
#   installed_game.sh --refused RELEASE ARCH ROOT PACKAGE: apt must refuse the package there (a
#   package for another release), and the test shows what it said.
source "$(dirname "$0")/../e2e/lib.sh"
repository=$(cd "$(dirname "$0")/../.." && pwd)
expect=installs
if [[ ${1:-} == --refused ]]; then
  expect=refused
  shift
fi
release=$1 arch=$2 root=$3 deb=$(realpath "$4")
name="$(basename "$deb") on Debian $release ($arch)"

# What the package installs in the root stays in this layer, for the game's run after it.
layer=$(mktemp -d /var/tmp/mirelunda-layer.XXXXXX)
work=$(mktemp -d /tmp/mirelunda-installed.XXXXXX)
game_pid='' game_dir=''
trap 'finish "$game_pid" "$game_dir"; rm -rf "$layer" "$work"' EXIT
in_root() { "$repository/tools/debian-root.sh" run --layer "$layer" "$root" "$@"; }

cp "$deb" "$work/"
status=0
in_root env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends \
  "$work/$(basename "$deb")" >"$work/apt.log" 2>&1 || status=$?
if [[ $expect == refused ]]; then
  ((status != 0)) || fail "apt installed $name, which is not for that release"
  echo "apt refuses $name, as it should:"
  grep -E '^ |^E:' "$work/apt.log"
  exit 0
fi
((status == 0)) || { cat "$work/apt.log" >&2; fail "apt did not install $name"; }

dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$work" ./usr/share/games/mirelunda/muzika.wav
music=$work/usr/share/games/mirelunda/muzika.wav

start_installed_game game_pid game_dir in_root /usr/games/mirelunda
started=0
start_round_with_music "$music" started

expect_two_steps_left "$work"

expect_round_end "$started" 62
click_result_leave
expect_exit "$game_pid" 10 0
game_pid=
if grep -qv 'XDG_RUNTIME_DIR' "$game_dir/stderr"; then
  fail "the game wrote to standard error: $(cat "$game_dir/stderr")"
fi
echo "$name: installed ($(grep -c '^Setting up' "$work/apt.log") packages set up), played, ended with 0"
