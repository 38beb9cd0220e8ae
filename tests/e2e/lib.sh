# Helpers for driving the real game on a private X server with xdotool.
# Sourced by the end-to-end tests; they run under tests/support/with-xvfb.sh.

set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  local shots=${E2E_ARTIFACTS:-/tmp}
  mkdir -p "$shots"
  local shot
  shot="$shots/$(basename "$0" .sh)-failure.png"
  import -window root "$shot" 2>/dev/null && echo "screenshot: $shot" >&2
  exit 1
}

# The game's window positions on the 1280x1024 screen: every window but the
# backdrop is centred.
readonly title_x=98 title_y=131 game_x=148 game_y=156

# start_game GAME_BINARY [MUSIC_FILE_SETUP_COMMAND...]
# Copies the game into a fresh folder (the music is looked for beside it),
# runs the optional setup command there, and starts it.
start_game() {
  work=$(mktemp -d /tmp/mirelunda-e2e.XXXXXX)
  cp "$1" "$work/mirelunda"
  shift
  if [[ $# -gt 0 ]]; then (cd "$work" && "$@"); fi
  mkdir -m 700 "$work/run"
  if [[ -n ${GAME_USER:-} ]]; then
    # As another user: the X server takes local connections from anyone, the
    # test's sound server takes anonymous ones.
    chmod 755 "$work"
    chown "$GAME_USER" "$work/run"
    setpriv --reuid="$GAME_USER" --regid="$(id -g "$GAME_USER")" --clear-groups \
      env HOME="$work/run" XDG_RUNTIME_DIR="$work/run" "$work/mirelunda" 2>"$work/stderr" &
  else
    XDG_RUNTIME_DIR="$work/run" "$work/mirelunda" 2>"$work/stderr" &
  fi
  game_pid=$!
  if ! wait_until 10 window_visible Mirelunda; then
    local state="still running"
    kill -0 "$game_pid" 2>/dev/null || { state="ended"; wait "$game_pid" || state="ended with status $?"; }
    fail "the title screen did not appear (the game $state; it wrote: $(tr '\n' ' ' <"$work/stderr"))"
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
click_start() { click_at $((title_x + 832 + 30)) $((title_y + 696 + 12)); }
click_x() { click_at $((title_x + 984 + 14)) $((title_y + 16 + 12)); }
# After Start the game screen covers the "X" but for the rows above it.
click_x_after_start() { click_at $((title_x + 984 + 14)) $((game_y - 4)); }
click_game_leave() { click_at $((game_x + 880 + 30)) $((game_y + 672 + 12)); }
click_result_leave() { click_at $((game_x + 800 + 30)) $((game_y + 648 + 12)); }

# The lowest rows of the game window (700..711, left of the legend) show the
# top of the basket on the kitchen floor. A falling good crosses them for at
# most one tick of 200 ms now and then, and every good moves on every tick, so
# two equal samples 250 ms apart show the floor and the basket alone.
raw_strip() { import -window root -crop "832x12+$game_x+$((game_y + 700))" rgb:- 2>/dev/null | md5sum; }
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

# expect_exit SECONDS STATUS: the game ends within the time with that status.
expect_exit() {
  local deadline=$((SECONDS + $1))
  while kill -0 "$game_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the game did not end within $1 s"
    sleep 0.05
  done
  local status=0
  wait "$game_pid" || status=$?
  [[ $status -eq $2 ]] || fail "the game ended with status $status, expected $2"
}

finish() {
  kill "$game_pid" 2>/dev/null || true
  if [[ -s $work/stderr ]] && grep -v 'XDG_RUNTIME_DIR' "$work/stderr" | grep -q .; then
    echo "the game wrote to standard error:" >&2
    cat "$work/stderr" >&2
  fi
  rm -rf "$work"
}
