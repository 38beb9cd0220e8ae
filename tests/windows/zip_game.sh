#!/usr/bin/env bash
# The portable zip as a school gets it: unpacked into a folder of a fresh Wine prefix, the game
# started from there by its program, as a double-click does, and played on a real X server with
# the null sound sink: the title centred over the backdrop, "STARTEN" shows the game and starts
# the music from the game's folder, B and N move the basket one step of 20 pixels a press, the
# result screen comes 60 seconds after the click, and its "Ausgang" ends the game with status 0.
# Started again, the title's "X" ends it with status 0. The program carries its icon and version.
# Runs under with-pulse.sh and with-xvfb.sh. Usage: zip_game.sh ZIP
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/wine.sh"
zip=$(realpath "$1")

start_wine_test zip
folder="$work/prefix/drive_c/users/Public/Desktop"
mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$zip") || fail "the zip could not be unpacked"
game=$folder/Mirelunda/mirelunda.exe
[[ -f $game && -f $folder/Mirelunda/muzika.wav && -f $folder/Mirelunda/LIESMICH.txt ]] ||
  fail "the zip lacks the game, its music or its text: $(cd "$folder" && find . | sort | head -20)"

# The program carries the picture set's icon (one image, after the .ico's header and its one
# entry) and its name and version, for Explorer and the taskbar.
repository=$(cd "$(dirname "$0")/../.." && pwd)
version=$(basename "$zip" | sed -n 's/^mirelunda-\(.*\)-windows-x64\.zip$/\1/p')
wrestool -x --raw --type=icon "$game" >"$work/icon" || fail "the program has no icon"
tail -c +23 "$repository/assets/app_icon.ico" | cmp -s - "$work/icon" ||
  fail "the program's icon is not the picture set's"
details=$(wrestool -x --raw --type=version "$game" | strings -el | tr '\n' ' ')
for detail in "ProductName Mirelunda" "ProductVersion $version" "FileVersion $version"; do
  [[ " $details " == *" $detail "* ]] || fail "the program's version lacks \"$detail\": $details"
done

start_installed_game game_pid game_dir wine "$game"
[[ $(window_geometry Form4) == "0,0 1280x1024" ]] || fail "backdrop at $(window_geometry Form4)"
started=0
start_round_with_music "$folder/Mirelunda/muzika.wav" started

# The basket starts at the right edge, 720: N does nothing there, each B moves it one step left,
# an N one step back.
xdotool key n
expect_two_steps_left "$work"
xdotool key n
wait_until 10 lane_is_not "$work/two.rgb" || fail "N did not move the basket"
settled_lane "$work/back.rgb"
cmp -s "$work/back.rgb" "$work/one.rgb" || fail "N did not move the basket one step back"

expect_round_end "$started" 61
click_result_leave
expect_exit "$game_pid" 10 0
finish "$game_pid" "$game_dir"
game_pid='' game_dir=''

start_installed_game game_pid game_dir wine "$game"
click_x
expect_exit "$game_pid" 10 0
echo "the zip's game played under Wine: title centred, music heard, 20-pixel steps, a round of 60 s, Ausgang and X ended it with 0"
