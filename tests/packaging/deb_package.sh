#!/usr/bin/env bash
# The Debian package: built by CPack, it declares the libraries the program needs, holds the
# same tree as cmake --install, and the program starts from its menu entry's Exec line.
# Runs under with-xvfb.sh. Usage: deb_package.sh SOURCE_DIR BUILD_DIR
source "$(dirname "$0")/lib.sh"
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
# The music's libraries are opened at run time: recommended, as the game runs without them.
recommends=$(dpkg-deb -f "$deb" Recommends)
for library in libpulse0 libsndfile1; do
  [[ ", $recommends," == *", $library,"* ]] || fail "Recommends lacks $library: $recommends"
done

dpkg-deb -x "$deb" "$work/root"
check_desktop_tree "$work/root/usr"

# Started the way a menu starts it: the Exec line, with the package's bin on the PATH.
exec_line=$(sed -n 's/^Exec=//p' "$work/root/usr/share/applications/$desktop_id.desktop")
mkdir -m 700 "$work/run"
(cd "$work" && PATH="$work/root/usr/bin:$PATH" XDG_RUNTIME_DIR="$work/run" \
   exec $exec_line 2>"$work/stderr") &
game_pid=$!
deadline=$((SECONDS + 10))
until [[ -n $(xdotool search --onlyvisible --name '^Mirelunda$' 2>/dev/null) ]]; do
  ((SECONDS < deadline)) || fail "the packaged game showed no title screen"
  kill -0 "$game_pid" 2>/dev/null || fail "the packaged game ended: $(cat "$work/stderr")"
  sleep 0.05
done
# The title screen's "X" ends the game.
xdotool mousemove $((98 + 984 + 14)) $((131 + 16 + 12)) click 1
deadline=$((SECONDS + 10))
while kill -0 "$game_pid" 2>/dev/null; do
  ((SECONDS < deadline)) || fail "the packaged game did not end on X"
  sleep 0.05
done
status=0
wait "$game_pid" || status=$?
game_pid=
[[ $status -eq 0 ]] || fail "the packaged game ended with status $status"
echo "package OK: $(basename "$deb"), Depends: $depends"
