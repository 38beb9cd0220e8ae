#!/usr/bin/env bash
# The game under a real window manager (Openbox): only the backdrop is a taskbar entry, the
# screens are dialogs of it that skip the taskbar and stay above it even when the backdrop is
# clicked, every window carries the icon, the screens land where the game puts them and the
# keys still steer. Runs under with-xvfb.sh. Usage: window_manager.sh GAME_BINARY
source "$(dirname "$0")/../e2e/lib.sh"
game=$1

game_pid='' game_dir=''
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
trap 'finish "$game_pid" "$game_dir"; kill "$wm_pid" 2>/dev/null || true' EXIT
wm_running() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]; }
wait_until 10 wm_running || fail "Openbox did not start"

hex() { printf '0x%x' "$1"; }
# Properties are read whole before they are matched: a grep -q that stops early would break
# xprop's pipe, and pipefail would count that as a mismatch.
net_state() { xprop -id "$1" _NET_WM_STATE; }
transient_for() { xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'; }
window_type() { xprop -id "$1" _NET_WM_WINDOW_TYPE; }
has_icon() {
  local icon
  icon=$(xprop -id "$1" _NET_WM_ICON)
  [[ $icon == *"Icon (48 x 48)"* ]]
}
# The windows the manager stacks, bottom first, in hex.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
above() { # above UPPER LOWER
  local order
  order=" $(stacking) "
  local upper_at=${order%% "$(hex "$1")" *} lower_at=${order%% "$(hex "$2")" *}
  [[ $order == *" $(hex "$1") "* && ${#upper_at} -gt ${#lower_at} ]]
}

check_screen() { # check_screen NAME GEOMETRY
  local id
  id=$(window_id "$1")
  local state
  state=$(net_state "$id")
  [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* ]] || fail "$1 is in the taskbar: $state"
  [[ $state == *_NET_WM_STATE_SKIP_PAGER* ]] || fail "$1 is in the pager: $state"
  [[ $(transient_for "$id") == $(hex "$backdrop") ]] || fail "$1 does not belong to the backdrop"
  [[ $(window_type "$id") == *_NET_WM_WINDOW_TYPE_DIALOG* ]] || fail "$1 is not a dialog"
  has_icon "$id" || fail "$1 has no icon"
  [[ $(window_geometry "$1") == "$2" ]] || fail "$1 is at $(window_geometry "$1"), not $2"
  above "$id" "$backdrop" || fail "$1 is not above the backdrop: $(stacking)"
  # A click on the backdrop must not bring it over the screen.
  click_at 5 1020
  sleep 0.3
  above "$id" "$backdrop" || fail "a click on the backdrop covered $1: $(stacking)"
}

start_game game_pid game_dir "$game"
wait_until 10 window_visible Form4 || fail "no backdrop"
backdrop=$(window_id Form4)
state=$(net_state "$backdrop")
[[ $state != *SKIP_TASKBAR* ]] || fail "the backdrop skips the taskbar: $state"
[[ -z $(transient_for "$backdrop") ]] || fail "the backdrop belongs to another window"
[[ $(xprop -root _NET_CLIENT_LIST) == *"$(hex "$backdrop")"* ]] || fail "the backdrop is unmanaged"
has_icon "$backdrop" || fail "the backdrop has no icon"
[[ $(window_geometry Form4) == "0,0 1280x1024" ]] || fail "the backdrop is at $(window_geometry Form4)"

check_screen Mirelunda "$title_x,$title_y 1084x762"

click_start
wait_until 10 window_visible Form3 || fail "Start did not show the game screen"
check_screen Form3 "$game_x,$game_y 984x712"

# The keys still reach the game screen after the clicks on the backdrop. The basket starts at
# the right edge, so B is the key that moves it.
before=$(basket_strip)
xdotool key b b b
wait_until 5 strip_is_not "$before" || fail "B did not move the basket"

# A click on the title's margin must not bury the game screen nor take its keys.
game=$(window_id Form3)
click_at $((title_x + 20)) $((title_y + 300))
sleep 0.3
above "$game" "$(window_id Mirelunda)" || fail "a click on the title covered the game: $(stacking)"
before=$(basket_strip)
xdotool key b b b
wait_until 5 strip_is_not "$before" || fail "after a click on the title B no longer steers"
echo "window manager OK"
