# shellcheck shell=bash
# Helpers for driving the real game on a private X server with xdotool.
# Sourced by the end-to-end tests; they run under tests/support/with-xvfb.sh.
#
# The helpers keep no state of their own: a test holds its game's process id
# and folder in variables of its own, lets start_game fill them in by name and
# hands them to expect_exit and finish. Set the trap first, so that a game that
# never showed its title is ended and its folder removed too:
#
#   game_pid='' game_dir=''
#   trap 'finish "$game_pid" "$game_dir"' EXIT
#   start_game game_pid game_dir "$game"
#   ...
#   expect_exit "$game_pid" 5 0

set -euo pipefail

# artifact WHAT: where this test keeps WHAT of a failure for the one who reads it.
artifact() {
  local folder=${E2E_ARTIFACTS:-/tmp}
  mkdir -p "$folder"
  echo "$folder/$(basename "$0" .sh)-$1"
}
fail() {
  echo "FAIL: $*" >&2
  local shot
  shot=$(artifact failure.png)
  import -window root "$shot" 2>/dev/null && echo "screenshot: $shot" >&2
  exit 1
}

# The game's window positions on the 1280x1024 screen: every window but the
# backdrop is centred.
readonly title_x=98 title_y=131 game_x=148 game_y=156

# start_game PID_VARIABLE FOLDER_VARIABLE GAME_BINARY [SETUP_COMMAND...]
# Copies the game into a fresh folder (the music is looked for beside it),
# runs the optional setup command there, starts the game and waits for its
# title screen. Stores the folder in the caller's FOLDER_VARIABLE as soon as it
# exists and the game's process id in PID_VARIABLE as soon as it runs; the
# game's standard error goes to stderr in that folder. A game built for another
# processor runs through the emulator that GAME_EMULATOR names with its options
# ("qemu-aarch64-static -L /").
start_game() {
  local pid_variable=$1 emulator
  local -n started_dir_=$2
  read -ra emulator <<<"${GAME_EMULATOR:-}"
  started_dir_=$(mktemp -d /tmp/mirelunda-e2e.XXXXXX)
  cp "$3" "$started_dir_/mirelunda"
  shift 3
  if [[ $# -gt 0 ]]; then (cd "$started_dir_" && "$@"); fi
  launch_game "$pid_variable" "$started_dir_" "${emulator[@]}" "$started_dir_/mirelunda"
}

# start_installed_game PID_VARIABLE FOLDER_VARIABLE COMMAND...
# Starts the game as COMMAND runs it (an installed game, in a root of its own)
# and waits for its title screen, with a fresh folder for its standard error
# and runtime files as start_game has.
start_installed_game() {
  local -n installed_dir_=$2
  installed_dir_=$(mktemp -d /tmp/mirelunda-e2e.XXXXXX)
  local pid_variable=$1
  shift 2
  launch_game "$pid_variable" "$installed_dir_" "$@"
}

# launch_game PID_VARIABLE FOLDER COMMAND...: the game started and its title awaited.
launch_game() {
  local -n launched_pid_=$1
  local folder=$2
  shift 2
  mkdir -m 700 "$folder/run"
  if [[ -n ${GAME_USER:-} ]]; then
    # As another user: the X server takes local connections from anyone, the
    # test's sound server takes anonymous ones.
    chmod 755 "$folder"
    chown "$GAME_USER" "$folder/run"
    setpriv --reuid="$GAME_USER" --regid="$(id -g "$GAME_USER")" --clear-groups \
      env HOME="$folder/run" XDG_RUNTIME_DIR="$folder/run" "$@" 2>"$folder/stderr" &
  else
    XDG_RUNTIME_DIR="$folder/run" "$@" 2>"$folder/stderr" &
  fi
  launched_pid_=$!
  if ! wait_until 10 window_visible Mirelunda; then
    local state="still running"
    kill -0 "$launched_pid_" 2>/dev/null ||
      { state="ended"; wait "$launched_pid_" || state="ended with status $?"; }
    fail "the title screen did not appear (the game $state; it wrote: $(tr '\n' ' ' <"$folder/stderr"))"
  fi
}

window_id() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
window_visible() { [[ -n $(window_id "$1") ]]; }
window_hidden() { ! window_visible "$1"; }

# "X,Y WxH" of a visible window.
window_geometry() {
  xwininfo -id "$(window_id "$1")" |
    awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
         /Width:/{w=$NF} /Height:/{h=$NF} END{print x "," y " " w "x" h}'
}

# wait_until SECONDS COMMAND...: polls the command until it succeeds.
wait_until() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

click_at() { xdotool mousemove "$1" "$2" click 1; }
# The colour of one screen pixel, as six hex digits ("44272b").
pixel_at() { import -window root -crop "1x1+$1+$2" -depth 8 rgb:- 2>/dev/null | od -An -tx1 | tr -d ' \n'; }
# The controls of a screen whose top-left corner is at X,Y on the screen, and
# the same on the centred screens of a 1280x1024 screen.
click_start_at() { click_at $(($1 + 832 + 30)) $(($2 + 696 + 12)); }
click_game_leave_at() { click_at $(($1 + 880 + 30)) $(($2 + 672 + 12)); }
click_result_leave_at() { click_at $(($1 + 800 + 30)) $(($2 + 648 + 12)); }
click_start() { click_start_at "$title_x" "$title_y"; }
click_x() { click_at $((title_x + 984 + 14)) $((title_y + 16 + 12)); }
# After Start the game screen covers the "X" but for the rows above it.
click_x_after_start() { click_at $((title_x + 984 + 14)) $((game_y - 4)); }
click_game_leave() { click_game_leave_at "$game_x" "$game_y"; }
click_result_leave() { click_result_leave_at "$game_x" "$game_y"; }

# The lowest rows of the game window (700..711, left of the legend) show the
# top of the basket on the kitchen floor. A falling good crosses them for at
# most one tick of 200 ms now and then, and every good moves on every tick, so
# two equal samples 250 ms apart show the floor and the basket alone.
# A test whose game window is not centred on a 1280x1024 screen sets lane_x
# and lane_y to the window's place.
raw_strip() {
  local x=${lane_x:-$game_x} y=${lane_y:-$game_y}
  import -window root -crop "832x12+$x+$((y + 700))" rgb:- 2>/dev/null | md5sum
}
basket_strip() {
  local before after
  after=$(raw_strip)
  for _ in $(seq 40); do
    before=$after
    sleep 0.25
    after=$(raw_strip)
    if [[ $before == "$after" ]]; then
      echo "$after"
      return
    fi
  done
  echo "unsettled"
}
strip_is() {
  local now
  now=$(basket_strip)
  [[ $now != unsettled ]] || fail "the basket's lane never settled"
  [[ $now == "$1" ]]
}
strip_is_not() { ! strip_is "$1"; }

# settled_lane FILE: the lane's pixels (RGB, 832x12) into FILE, once three
# samples 300 ms apart agree. A good crosses the lane within one tick, so three
# equal samples over more than two ticks show the floor and the basket alone,
# also where the game runs slowly under an emulator.
settled_lane() {
  local x=${lane_x:-$game_x} y=${lane_y:-$game_y} agreeing=1
  local grab=(import -window root -crop "832x12+$x+$((y + 700))" -depth 8 rgb:-)
  "${grab[@]}" >"$1" 2>/dev/null
  for _ in $(seq 60); do
    sleep 0.3
    "${grab[@]}" >"$1.next" 2>/dev/null
    if cmp -s "$1" "$1.next"; then
      agreeing=$((agreeing + 1))
      if ((agreeing == 3)); then
        rm -f "$1.next"
        return
      fi
    else
      agreeing=1
      mv "$1.next" "$1"
    fi
  done
  fail "the basket's lane never settled"
}
lane_is_not() {
  settled_lane "$1.now"
  ! cmp -s "$1" "$1.now"
}
# first_differing_column A B: the leftmost of the 832 columns in which two lanes
# differ.
first_differing_column() {
  python3 - "$1" "$2" <<'PY'
import sys
a, b = (open(name, "rb").read() for name in sys.argv[1:3])
width, height = 832, 12
def pixel(lane, x, y):
    return lane[3 * (y * width + x) : 3 * (y * width + x) + 3]
print(next((x for x in range(width) if any(pixel(a, x, y) != pixel(b, x, y) for y in range(height))), -1))
PY
}

# expect_two_steps_left FOLDER: two B presses each move the basket one step of 20 pixels. The
# basket starts at the right edge, 720: where it stood and where it stands after one B differ
# from its left edge at 700 on, after two from 680 on. The edge is found in the lane's pixels,
# so what it shows does not matter. Leaves the lanes in FOLDER/home.rgb, one.rgb and two.rgb.
expect_two_steps_left() {
  local work=$1 first second
  settled_lane "$work/home.rgb"
  xdotool key b
  wait_until 10 lane_is_not "$work/home.rgb" || fail "B did not move the basket"
  settled_lane "$work/one.rgb"
  xdotool key b
  wait_until 10 lane_is_not "$work/one.rgb" || fail "the second B did not move the basket"
  settled_lane "$work/two.rgb"
  first=$(first_differing_column "$work/home.rgb" "$work/one.rgb")
  second=$(first_differing_column "$work/home.rgb" "$work/two.rgb")
  ((first - second == 20)) ||
    fail "B moved the basket by $((first - second)) pixels, not 20 (edges at $first and $second)"
}

# start_round_with_music MUSIC STARTED_VARIABLE: the title centred, "STARTEN" shows the game
# screen centred, and what the null sink plays then is the wave file MUSIC
# (tests/support/hears-music.sh). The moment the game screen showed ($SECONDS) goes into the
# caller's STARTED_VARIABLE, for expect_round_end.
start_round_with_music() {
  local music=$1
  local -n started_=$2
  [[ $(window_geometry Mirelunda) == "$title_x,$title_y 1084x762" ]] ||
    fail "title at $(window_geometry Mirelunda), not centred"
  click_start
  wait_until 10 window_visible Form3 || fail "STARTEN did not show the game screen"
  # shellcheck disable=SC2034 # the caller's variable
  started_=$SECONDS
  [[ $(window_geometry Form3) == "$game_x,$game_y 984x712" ]] || fail "game at $(window_geometry Form3)"
  "$(dirname "${BASH_SOURCE[0]}")/../support/hears-music.sh" "$music" "$(artifact heard.raw)" ||
    fail "the sound heard after STARTEN is not the music of $music"
}

# expect_round_end STARTED LONGEST: the result screen shows 60 seconds after STARTED, at most
# LONGEST (whole seconds, as $SECONDS counts).
expect_round_end() {
  local elapsed
  wait_until 70 window_visible Form2 || fail "the round did not end"
  elapsed=$((SECONDS - $1))
  ((elapsed >= 59 && elapsed <= $2)) || fail "the round lasted about $elapsed s, not 60"
}

# start_recorded RECORDING CLICK_VARIABLE: "STARTEN" clicked while the null sink's sound is
# recorded into RECORDING, from before the click to 2.5 s after it, five times a test tone's
# length: a tone that does not loop has ended long before. The recording's length at the click,
# which marks the click in it, goes into the caller's CLICK_VARIABLE. Needs
# tests/support/pulse-server.sh.
start_recorded() {
  local recorded=$1 recording
  local -n clicked_at_=$2
  record_sink "$recorded" &
  recording=$!
  wait_until 5 test -s "$recorded" || { kill "$recording"; fail "the sound sink cannot be recorded"; }
  clicked_at_=$(stat -c %s "$recorded")
  click_start
  wait_until 2 window_visible Form3 || { kill "$recording"; fail "Start did not show the game screen at once"; }
  wait_until 10 bash -c "(( \$(stat -c %s '$recorded') >= $clicked_at_ + 4 * 44100 * 5 / 2 ))" ||
    { kill "$recording"; fail "the recording of the sound sink stalled"; }
  kill "$recording"
  wait "$recording" || true
}

# heard_after_click RECORDING CLICK: when the recording (start_recorded) first turns loud after
# the click, in seconds or "never", and the loudest sample of its last half second.
heard_after_click() { "$(dirname "${BASH_SOURCE[0]}")/../support/first-heard.py" "$1" "$2" 2.5; }

# expect_looping_music RECORDING CLICK: the recording turns loud within a second of the click,
# and is still loud in its last half second, past a test tone's end.
expect_looping_music() {
  local first_heard last_loudest
  read -r first_heard last_loudest < <(heard_after_click "$1" "$2")
  [[ $first_heard != never ]] || fail "the music is not heard"
  python3 -c "import sys; sys.exit(float(sys.argv[1]) >= 1)" "$first_heard" ||
    fail "the music is first heard $first_heard s after Start"
  ((last_loudest > 3000)) || fail "the music is not heard past its end (loudest sample $last_loudest)"
}

# expect_silence RECORDING CLICK: nothing loud in the recording from the click on.
expect_silence() {
  local first_heard last_loudest
  read -r first_heard last_loudest < <(heard_after_click "$1" "$2")
  [[ $first_heard == never ]] || fail "a sound was heard $first_heard s after Start"
}

# steer_and_leave PID FOLDER: on the game screen B moves the basket and "Ausgang" shows the
# result screen, whose "Ausgang" ends the game with status 0, quiet (leave_quietly).
steer_and_leave() {
  local home
  home=$(basket_strip)
  xdotool key b
  wait_until 5 strip_is_not "$home" || fail "B did not move the basket"
  click_game_leave
  wait_until 5 window_visible Form2 || fail "Ausgang did not show the result screen"
  leave_quietly "$@"
}

# leave_quietly PID FOLDER: the result screen's "Ausgang" ends the game with status 0, and the
# game wrote nothing to standard error. A game whose platform writes lines of its own there
# names them in GAME_STDERR_EXPECTED, a grep pattern.
leave_quietly() {
  click_result_leave
  expect_exit "$1" 10 0
  # Not "| grep -q": stopping early would end the first grep with SIGPIPE on a
  # long report, and pipefail would then read the report as empty.
  if [[ -n $(grep -v -e XDG_RUNTIME_DIR ${GAME_STDERR_EXPECTED:+-e "$GAME_STDERR_EXPECTED"} "$2/stderr" || true) ]]; then
    fail "the game reported something: $(cat "$2/stderr")"
  fi
}

# expect_exit PID SECONDS STATUS: the game ends within the time with that status.
expect_exit() {
  local pid=$1 limit=$2 expected=$3
  local deadline=$((SECONDS + limit))
  while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the game did not end within $limit s"
    sleep 0.05
  done
  local status=0
  wait "$pid" || status=$?
  [[ $status -eq $expected ]] || fail "the game ended with status $status, expected $expected"
}

# finish PID FOLDER: ends the game if it still runs, shows what it wrote to
# standard error and removes its folder. Either may be empty: the game never
# started.
finish() {
  local pid=$1 dir=$2
  [[ -z $pid ]] || kill "$pid" 2>/dev/null || true
  [[ -n $dir ]] || return 0
  if [[ -s $dir/stderr ]] && grep -qv 'XDG_RUNTIME_DIR' "$dir/stderr"; then
    echo "the game wrote to standard error:" >&2
    cat "$dir/stderr" >&2
  fi
  rm -rf "$dir"
}
