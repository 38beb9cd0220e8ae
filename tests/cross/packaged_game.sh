#!/usr/bin/env bash
# The package built for another processor (tools/package.sh arm64 or armhf), as the machine it
# is for gets it: labelled with that architecture and holding an executable for it, depending
# on the packages that hold the libraries the executable needs there, clean for Debian's
# checker, and holding the same files as this machine's install tree but for the executable.
# Then that executable, unpacked, plays under the user-mode emulator on a real X server: the
# title at its place, "STARTEN" starts the round with the packaged music, B steers and "X" ends
# the program with status 0.
# Runs under with-pulse.sh and with-xvfb.sh.
# Usage: packaged_game.sh ARCH PACKAGE NATIVE_BUILD_DIR
source "$(dirname "$0")/../e2e/lib.sh"
# shellcheck source=tests/packaging/deb_fields.sh
source "$(dirname "$0")/../packaging/deb_fields.sh"
arch=$1 deb=$2 native_build=$3
support=$(cd "$(dirname "$0")/../support" && pwd)

# The machine each architecture is for, as readelf names it, and its emulator.
case $arch in
  arm64) machine=AArch64 emulator_command="qemu-aarch64-static -L /" ;;
  armhf) machine=ARM emulator_command="qemu-arm-static -L /" ;;
  *) fail "no emulator known for $arch" ;;
esac

work=$(mktemp -d /tmp/mirelunda-cross.XXXXXX)
game_pid='' game_dir=''
trap 'finish "$game_pid" "$game_dir"; rm -rf "$work"' EXIT

[[ $(dpkg-deb -f "$deb" Architecture) == "$arch" ]] ||
  fail "$deb is labelled $(dpkg-deb -f "$deb" Architecture), not $arch"
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/lib/games/mirelunda/mirelunda
[[ $(readelf -h "$program" | sed -n 's/^ *Machine: *//p') == "$machine" ]] ||
  fail "the packaged program is for $(readelf -h "$program" | sed -n 's/^ *Machine: *//p'), not $machine"

# Every library the executable needs is in a package of the target's architecture that the
# package depends on.
depends=$(dpkg-deb -f "$deb" Depends)
# (dpkg-architecture warns that this machine's compiler is for another one: true, and beside the
# point.)
triplet=$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
while read -r library; do
  owner=$(dpkg -S "*/$triplet/$library" 2>/dev/null | sed -n "1s/:$arch: .*//p")
  [[ -n $owner ]] || fail "no installed $arch package holds $library"
  [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] || fail "Depends lacks $owner (for $library): $depends"
done < <(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')

check_sound_depends "$deb"
check_directory_modes "$deb"

lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian reports errors or warnings"; }

# The same files as this machine's install tree: names, kinds and links, and every file's bytes
# but the executable's.
cmake --install "$native_build" --prefix "$work/native/usr" >/dev/null
listing() { (cd "$1" && find . -mindepth 1 -printf '%P %y %l\n' | sort); }
diff <(listing "$work/native") <(listing "$work/root") >&2 ||
  fail "the package's files differ from the install tree's (< install tree, > package)"
while read -r file; do
  [[ $file == usr/lib/games/mirelunda/mirelunda ]] || cmp -s "$work/native/$file" "$work/root/$file" ||
    fail "$file differs from the install tree's"
done < <(cd "$work/root" && find . -type f -printf '%P\n')

GAME_EMULATOR=$emulator_command start_game game_pid game_dir "$program" \
  ln -s "$work/root/usr/share/games/mirelunda/muzika.wav" muzika.wav
[[ $(window_geometry Mirelunda) == "$title_x,$title_y 1084x762" ]] ||
  fail "title at $(window_geometry Mirelunda)"
click_start
wait_until 10 window_visible Form3 || fail "STARTEN did not show the game screen"
[[ $(window_geometry Form3) == "$game_x,$game_y 984x712" ]] || fail "game at $(window_geometry Form3)"
sleep 0.5
"$support/hears-music.sh" "$work/root/usr/share/games/mirelunda/muzika.wav" ||
  fail "the sound heard after STARTEN is not the packaged music"
# The basket starts at the right edge, so B is the key that moves it.
home=$(basket_strip)
xdotool key b
wait_until 10 strip_is_not "$home" || fail "B did not move the basket"
click_x_after_start
expect_exit "$game_pid" 10 0
game_pid=
echo "$arch package OK under $emulator_command: $(basename "$deb"), Depends: $depends"
