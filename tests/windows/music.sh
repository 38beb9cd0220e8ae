#!/usr/bin/env bash
# The Windows game's music, the file beside it played through Windows' own sound call, under
# Wine against a null sound sink: a wave file of sound is heard from Start on and keeps looping
# past its end; anything else (sound in another format, no sound, no file) leaves a silent game
# that shows no error box, steers, and ends with status 0 without a word on standard error.
# Each case in a folder of its own, all in one fresh Wine prefix.
# Runs under with-pulse.sh and with-xvfb.sh. Usage: music.sh GAME.exe CASE...
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/wine.sh"
support=$(cd "$(dirname "$0")/../support" && pwd)
# shellcheck source=tests/support/pulse-server.sh
source "$support/pulse-server.sh"
# shellcheck source=tests/support/music-files.sh
source "$support/music-files.sh"
game=$(realpath "$1")
shift

start_wine_test wine-music
# Wine's own complaint about a call it lacks, from Qt's window set-up, is not the game's.
export GAME_STDERR_EXPECTED=EnableNonClientDpiScaling

# The windows shown, by name, on one line.
shown_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do xdotool getwindowname "$id"; done |
    sort | tr '\n' ' '
}

play_case() {
  local case=$1 folder=$work/$1 recorded=$work/$1/heard.raw clicked_at
  music_file "$case"
  mkdir -p "$folder"
  cp "$game" "$folder/mirelunda.exe"
  (cd "$folder" && bash -c "$music_setup") || fail "$case: the music file could not be made"
  start_installed_game game_pid game_dir wine "$folder/mirelunda.exe"
  start_recorded "$recorded" clicked_at
  if [[ $music_sound == wave ]]; then
    expect_looping_music "$recorded" "$clicked_at"
  else
    expect_silence "$recorded" "$clicked_at"
  fi
  [[ $(shown_windows) == "Form3 Form4 Mirelunda " ]] || fail "$case: the windows shown are $(shown_windows)"
  steer_and_leave "$game_pid" "$game_dir"
  finish '' "$game_dir"
  game_pid='' game_dir=''
  echo "$case: $music_sound, $([[ $music_sound == wave ]] && echo heard || echo silent)"
}

for case in "$@"; do play_case "$case"; done
