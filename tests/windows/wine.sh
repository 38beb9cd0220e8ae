# shellcheck shell=bash
# Wine as the Windows tests use it, sourced after tests/e2e/lib.sh: a Wine prefix of the test's
# own, as a fresh Windows machine, its server and its programs ended with the test.
#
# The prefix is set up as tests/support/wine-prefix.sh says.
# shellcheck source=tests/support/wine-prefix.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/wine-prefix.sh"

# new_wine_prefix FOLDER: a fresh prefix in FOLDER, made the current one.
new_wine_prefix() {
  use_wine_prefix "$1"
  make_wine_prefix || fail "wineboot could not make a Wine prefix in $1"
}

# start_wine_test NAME: the test's own folder, in work, removed at its end, with a fresh prefix
# in it; at the end the game of game_pid and game_dir (tests/e2e/lib.sh) and Wine are ended too.
start_wine_test() {
  work=$(mktemp -d "/tmp/mirelunda-$1.XXXXXX")
  game_pid='' game_dir=''
  trap 'finish "$game_pid" "$game_dir"; end_wine; rm -rf "$work"' EXIT
  new_wine_prefix "$work/prefix"
}

# end_wine: every program of the prefix ended, its registry written out.
end_wine() {
  [[ -n ${WINEPREFIX:-} ]] || return 0
  wineserver --kill 2>/dev/null || true
  wineserver --wait 2>/dev/null || true
}
