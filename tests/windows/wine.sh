# shellcheck shell=bash
# Wine as the Windows tests use it, sourced after tests/e2e/lib.sh: a Wine prefix of the test's
# own, as a fresh Windows machine, its server and its programs ended with the test.
#
# Wine shows Windows programs the fonts installed on this machine, which no Windows machine has:
# they are kept out (an empty fontconfig configuration), so the game draws in its own fonts and
# Wine's. Wine's own messages are off, and so are the prompts for its .NET and browser engines,
# which nothing here uses.

# new_wine_prefix FOLDER: a fresh prefix in FOLDER, made the current one.
new_wine_prefix() {
  export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  echo '<?xml version="1.0"?><fontconfig></fontconfig>' >"$1.fonts.conf"
  export FONTCONFIG_FILE=$1.fonts.conf
  wineboot --init >/dev/null 2>&1 || fail "wineboot could not make a Wine prefix in $1"
  wineserver --wait
}

# end_wine: every program of the prefix ended, its registry written out.
end_wine() {
  [[ -n ${WINEPREFIX:-} ]] || return 0
  wineserver --kill 2>/dev/null || true
  wineserver --wait 2>/dev/null || true
}
