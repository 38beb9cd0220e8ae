#!/usr/bin/env bash
# The title looks the same whatever fonts the machine has installed: none but
# the game's own, the machine's, or the machine's with impostors, fonts that
# call themselves "Comic Sans MS", "Arial", "Comic Neue" and "Liberation Sans"
# but draw DejaVu Sans. The title with the game's fonts alone is the
# yardstick. "STARTEN" drawn anew under the pointer, after the game has taken
# the installed fonts in, must look as it did. Usage: title_fonts.sh GAME
source "$(dirname "$0")/lib.sh"
game=$1
work=$(mktemp -d /tmp/mirelunda-fonts.XXXXXX)
game_pid='' game_dir=''
trap 'finish "$game_pid" "$game_dir"; rm -rf "$work"' EXIT

mkdir "$work/impostors" "$work/cache"
for family in "Comic Sans MS" "Arial" "Comic Neue" "Liberation Sans"; do
  python3 "$(dirname "$0")/../support/rename-font.py" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
    "$work/impostors/${family// /}.ttf" "$family"
done
# The machine's rules (hinting, smoothing) in every setting, so that only the
# installed fonts differ.
cat >"$work/own-fonts-only.conf" <<EOF
<fontconfig><include>/etc/fonts/fonts.conf</include><reset-dirs/></fontconfig>
EOF
cat >"$work/with-impostors.conf" <<EOF
<fontconfig><include>/etc/fonts/fonts.conf</include>
<dir>$work/impostors</dir><cachedir>$work/cache</cachedir></fontconfig>
EOF
# Listed first, then searched: "grep -q" would stop reading at the first match,
# and on a machine with many fonts fc-list would then die of SIGPIPE.
impostor_view=$(FONTCONFIG_FILE=$work/with-impostors.conf fc-list : family)
grep -qx "Comic Sans MS" <<<"$impostor_view" || fail "fontconfig does not see the impostor fonts"

title_shot() { import -window root -crop "1084x762+$title_x+$title_y" +repage "$1" 2>/dev/null; }
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
same_picture() { [[ $(differing_pixels "$1" "$2") == 0 ]]; }

# The title once it stands still: two shots 200 ms apart alike.
settled_title() {
  local shot=$1
  title_shot "$shot"
  for _ in $(seq 50); do
    sleep 0.2
    title_shot "$work/again.png"
    if same_picture "$shot" "$work/again.png"; then return 0; fi
    cp "$work/again.png" "$shot"
  done
  fail "the title never stood still"
}

# title_under SETTING [FONTCONFIG_FILE]: the title as shown with these fonts,
# into $work/SETTING.png; then "STARTEN" under the pointer and away again.
title_under() {
  local setting=$1
  if [[ -n ${2:-} ]]; then export FONTCONFIG_FILE=$2; else unset FONTCONFIG_FILE; fi
  start_game game_pid game_dir "$game"
  settled_title "$work/$setting.png"
  xdotool mousemove $((title_x + 832 + 30)) $((title_y + 696 + 12))
  title_changed() { title_shot "$work/now.png" && ! same_picture "$work/$setting.png" "$work/now.png"; }
  wait_until 5 title_changed || fail "$setting: STARTEN did not change colour under the pointer"
  xdotool mousemove 10 10
  title_restored() { title_shot "$work/now.png" && same_picture "$work/$setting.png" "$work/now.png"; }
  wait_until 5 title_restored ||
    fail "$setting: STARTEN drawn anew differs from the first title in" \
      "$(differing_pixels "$work/$setting.png" "$work/now.png") pixels"
  click_x
  expect_exit "$game_pid" 5 0
  finish "$game_pid" "$game_dir"
  game_pid='' game_dir=''
  unset FONTCONFIG_FILE
}

title_under own-fonts-only "$work/own-fonts-only.conf"
title_under installed
title_under with-impostors "$work/with-impostors.conf"
for setting in installed with-impostors; do
  same_picture "$work/own-fonts-only.png" "$work/$setting.png" ||
    fail "the title with the $setting fonts differs from the one with the game's fonts alone in" \
      "$(differing_pixels "$work/own-fonts-only.png" "$work/$setting.png") pixels"
done
