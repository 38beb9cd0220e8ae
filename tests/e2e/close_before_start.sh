#!/usr/bin/env bash
# "X" on the title screen ends the game at once, with status 0.
# Usage: close_before_start.sh GAME
source "$(dirname "$0")/lib.sh"
start_game "$1"
trap finish EXIT
click_x
expect_exit 3 0
