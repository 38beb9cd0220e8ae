#!/usr/bin/env bash
# "X" on the title screen ends the game at once, with status 0.
# Usage: close_before_start.sh GAME
source "$(dirname "$0")/lib.sh"
game_pid='' game_dir=''
trap 'finish "$game_pid" "$game_dir"' EXIT
start_game game_pid game_dir "$1"
click_x
expect_exit "$game_pid" 3 0
