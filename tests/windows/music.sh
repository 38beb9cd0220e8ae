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

work=$(mktemp -d /tmp/mirelunda-wine-music.XXXXXX)
game_pid='' game_dir='' recording=''
trap '[[ -z $recording ]] || kill "$recording" 2>/dev/null; finish "$game_pid" "$game_dir"; end_wine; rm -rf "$work"' EXIT
new_wine_prefix "$work/prefix"

# The windows shown, by name, one a line.
shown_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do xdotool getwindowname "$id"; done | sort
}

play_case() {
  local case=$1 folder=$work/$1
  music_file "$case"
  mkdir -p "$folder"
  cp "$game" "$folder/mirelunda.exe"
  (cd "$folder" && bash -c "$music_setup") || fail "$case: the music file could not be made"
  start_installed_game game_pid game_dir wine "$folder/mirelunda.exe"
  # What the sink plays from before Start to 2.5 s after it, five times the tone's length.
  local recorded=$folder/heard.raw clicked_at first_heard last_loudest
  record_sink "$recorded" &
  recording=$!
  wait_until 5 test -s "$recorded" || fail "$case: the sound sink cannot be recorded"
  clicked_at=$(stat -c %s "$recorded")
  click_start
  wait_until 5 window_visible Form3 || fail "$case: Start did not show the game screen"
  wait_until 10 bash -c "(( \$(stat -c %s '$recorded') >= $clicked_at + 4 * 44100 * 5 / 2 ))" ||
    fail "$case: the recording of the sound sink stalled"
  kill "$recording"
  wait "$recording" || true
  recording=''
  read -r first_heard last_loudest < <("$support/first-heard.py" "$recorded" "$clicked_at" 2.5)
  if [[ $music_sound == wave ]]; then
    [[ $first_heard != never ]] || fail "$case: the music is not heard"
    python3 -c "import sys; sys.exit(float(sys.argv[1]) >= 1)" "$first_heard" ||
      fail "$case: the music is first heard $first_heard s after Start"
    ((last_loudest > 3000)) || fail "$case: the music is not heard past its end (loudest $last_loudest)"
  else
    [[ $first_heard == never ]] || fail "$case: a sound was heard $first_heard s after Start"
  fi
  [[ $(shown_windows | tr '\n' ' ') == "Form3 Form4 Mirelunda " ]] ||
    fail "$case: the windows shown are $(shown_windows | tr '\n' ' ')"

  local home
  home=$(basket_strip)
  xdotool key b
  wait_until 5 strip_is_not "$home" || fail "$case: B did not move the basket"
  click_game_leave
  wait_until 5 window_visible Form2 || fail "$case: Ausgang did not show the result screen"
  click_result_leave
  expect_exit "$game_pid" 10 0
  # Wine's own complaint about a call it lacks, from Qt's window set-up, is not the game's.
  if [[ -n $(grep -v -e XDG_RUNTIME_DIR -e 'EnableNonClientDpiScaling' "$game_dir/stderr" || true) ]]; then
    fail "$case: the game reported something: $(cat "$game_dir/stderr")"
  fi
  finish '' "$game_dir"
  game_pid='' game_dir=''
  echo "$case: $music_sound, first heard: $first_heard"
}

for case in "$@"; do play_case "$case"; done
