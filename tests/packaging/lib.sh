# shellcheck shell=bash
# Helpers of the packaging tests.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The build's desktop id (MIRELUNDA_DESKTOP_ID in the top-level CMakeLists.txt), handed over by
# CTest: the program and every desktop file must carry it.
readonly desktop_id=${MIRELUNDA_DESKTOP_ID:?the tests get the desktop id from CTest}

# check_game_tree ROOT SOURCE_DIR: the program, its music and its manual under ROOT (a prefix).
# The menu's command is a link to the real executable; the music lies beside the real
# executable (as a link to the file under share) and has the committed file's bytes.
check_game_tree() {
  local root=$1 source_dir=$2
  local program=$root/lib/games/mirelunda/mirelunda
  [[ -L $root/games/mirelunda ]] || fail "$root/games/mirelunda is not a link"
  [[ $(readlink -f "$root/games/mirelunda") == "$(readlink -f "$program")" ]] ||
    fail "games/mirelunda leads to $(readlink -f "$root/games/mirelunda"), not $program"
  [[ -f $program && -x $program && ! -L $program ]] || fail "no executable $program"
  grep -qaF "$desktop_id" "$program" || fail "the program does not carry the id $desktop_id"
  [[ $(readlink -f "$root/lib/games/mirelunda/muzika.wav") == \
     "$(readlink -f "$root/share/games/mirelunda/muzika.wav")" ]] ||
    fail "the music beside the program is not the one under share/games"
  cmp -s "$root/lib/games/mirelunda/muzika.wav" "$source_dir/assets/muzika.wav" ||
    fail "the installed music differs from assets/muzika.wav"
  [[ -f $root/share/man/man6/mirelunda.6.gz ]] || fail "no manual page"
  [[ -f $root/share/doc/mirelunda/copyright && -f $root/share/doc/mirelunda/changelog.gz ]] ||
    fail "no copyright file or changelog"
}

# check_desktop_tree ROOT: the desktop files of an installed tree under ROOT (a prefix).
check_desktop_tree() {
  local root=$1
  local desktop=$root/share/applications/$desktop_id.desktop
  local metainfo=$root/share/metainfo/$desktop_id.metainfo.xml
  [[ -f $desktop ]] || fail "no $desktop"
  [[ -f $metainfo ]] || fail "no $metainfo"
  # Hints too: two main categories, for one, would show the game twice in some menus.
  local findings
  findings=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate rejects $desktop"
  [[ -z $findings ]] || fail "desktop-file-validate: $findings"
  # --no-net: the screenshot's address cannot be fetched here.
  appstreamcli validate --no-net "$metainfo" >"$root/validate.log" 2>&1 ||
    { cat "$root/validate.log" >&2; fail "appstreamcli rejects $metainfo"; }

  grep -qx "Categories=Game;KidsGame;" "$desktop" || fail "wrong categories"
  grep -qx "Icon=$desktop_id" "$desktop" || fail "the icon is not the desktop id"
  grep -q "<id>$desktop_id</id>" "$metainfo" || fail "metainfo id differs"
  grep -q "<launchable type=\"desktop-id\">$desktop_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch the desktop file"
  # Debian's games live in /usr/games, which is on the users' PATH.
  local exec_name
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [[ -x $root/games/$exec_name ]] || fail "Exec=$exec_name is not in $root/games"

  local size icon
  for size in 48 64 128 256; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/$desktop_id.png
    [[ -f $icon ]] || fail "no ${size} px icon"
    [[ $(identify -format '%wx%h %[channels]' "$icon") == "${size}x${size} srgba" ]] ||
      fail "$icon is $(identify -format '%wx%h %[channels]' "$icon"), not ${size}x${size} with alpha"
  done
}
