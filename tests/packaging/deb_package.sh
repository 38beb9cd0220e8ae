#!/usr/bin/env bash
# The Debian package: built by CPack, it declares the libraries the program needs, holds the
# same tree as cmake --install, passes Debian's checker, and the program started from its menu
# entry's Exec line plays the music it brings at Start.
# Runs under with-pulse.sh and with-xvfb.sh. Usage: deb_package.sh SOURCE_DIR BUILD_DIR
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../e2e/lib.sh"
# shellcheck source=tests/packaging/deb_fields.sh
source "$(dirname "$0")/deb_fields.sh"
source_dir=$1 build_dir=$2

work=$(mktemp -d /tmp/mirelunda-deb.XXXXXX)
game_pid=
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(ls "$work"/out/mirelunda_*_amd64.deb 2>/dev/null || ls "$work"/out/mirelunda_*.deb)
[[ -f $deb ]] || fail "no package in $work/out"

[[ $(dpkg-deb -f "$deb" Package) == mirelunda ]] || fail "wrong package name"
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "not in the games section"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo libxcb1 libc6; do
  [[ $depends == *"$library "* || $depends == *"$library," || $depends == *"$library" ]] ||
    fail "Depends lacks $library: $depends"
done
check_sound_depends "$deb"
check_directory_modes "$deb"

# Debian's checker, as the archive runs it: no errors and no warnings.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian reports errors or warnings"; }

dpkg-deb -x "$deb" "$work/root"
check_game_tree "$work/root/usr" "$source_dir"
check_desktop_tree "$work/root/usr"
version=$(dpkg-deb -f "$deb" Version)
[[ $(zcat "$work/root/usr/share/doc/mirelunda/changelog.gz" | head -n 1) == "mirelunda ($version) "* ]] ||
  fail "the changelog's newest entry is not version $version"

# Started the way a menu starts it: the Exec line, with the package's games folder on the PATH,
# from the unpacked tree as it is.
exec_line=$(sed -n 's/^Exec=//p' "$work/root/usr/share/applications/$desktop_id.desktop")
mkdir -m 700 "$work/run"
(cd "$work" && PATH="$work/root/usr/games:$PATH" XDG_RUNTIME_DIR="$work/run" \
   exec $exec_line 2>"$work/stderr") &
game_pid=$!
deadline=$((SECONDS + 10))
until window_visible Mirelunda; do
  ((SECONDS < deadline)) || fail "the packaged game showed no title screen"
  kill -0 "$game_pid" 2>/dev/null || fail "the packaged game ended: $(cat "$work/stderr")"
  sleep 0.05
done

# Start plays the packaged music: what the null sink hears is a stretch of muzika.wav.
click_start
wait_until 5 window_visible Form3 || fail "Start did not show the game screen"
"$(dirname "$0")/../support/hears-music.sh" "$work/root/usr/share/games/mirelunda/muzika.wav" \
  "$(artifact heard.raw)" ||
  fail "the sound heard after Start is not the packaged music"

click_game_leave
wait_until 5 window_visible Form2 || fail "Ausgang did not show the result screen"
click_result_leave
deadline=$((SECONDS + 10))
while kill -0 "$game_pid" 2>/dev/null; do
  ((SECONDS < deadline)) || fail "the packaged game did not end on Ausgang"
  sleep 0.05
done
status=0
wait "$game_pid" || status=$?
game_pid=
[[ $status -eq 0 ]] || fail "the packaged game ended with status $status"
echo "package OK: $(basename "$deb"), Depends: $depends"
