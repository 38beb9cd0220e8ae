#!/usr/bin/env bash
# Started where there is no X server, the game says so in one line and exits
# with status 1 instead of aborting with a core dump. Usage: no_display.sh GAME
set -euo pipefail
game=$1
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# A display number nobody serves.
for n in $(seq 700 799); do
  [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] || { free=:$n; break; }
done

check() {
  local what=$1 expected=$2
  shift 2
  local err status=0
  err=$("$@" 2>&1 >/dev/null) || status=$?
  [[ $status -eq 1 ]] || { echo "FAIL: $what: exit status $status, expected 1" >&2; exit 1; }
  [[ $(printf '%s\n' "$err" | wc -l) -eq 1 ]] || { echo "FAIL: $what: more than one line: $err" >&2; exit 1; }
  [[ $err == "$expected" ]] || { echo "FAIL: $what: said \"$err\"" >&2; exit 1; }
}

check "DISPLAY unset" "mirelunda: cannot open display: DISPLAY is not set" env -u DISPLAY "$game"
check "DISPLAY without a server" "mirelunda: cannot open display $free" env DISPLAY="$free" "$game"
echo "no display: one line, status 1"
