# shellcheck shell=bash
# A Wine prefix as the Windows tests use one: a fresh Windows machine of their own. Sourced by
# tests/support/wine-run.sh (the unit and screen tests) and tests/windows/wine.sh (the zip and
# the installer).
#
# - Wine's messages are off, and so are the prompts for its .NET and browser engines, which
#   nothing here uses; its debugger, which a crash would start instead of ending the program
#   (and which has crashed itself, over and over); and its menu builder, which copies the Start
#   menu's entries into this machine's desktop menus and notes them in the prefix's registry:
#   Wine's doing, not the installer's.
# - Wine shows Windows programs the fonts installed on this machine, which no Windows machine
#   has: they are kept out (an empty fontconfig configuration), so the programs draw in their
#   own fonts and Wine's.
# - No window manager runs on the tests' X servers, and Wine, hiding a window it has left to
#   one, waits two seconds for the window manager to take it back. Windows hides a window at
#   once: Wine places every window itself.

# use_wine_prefix FOLDER: makes FOLDER the prefix of Wine's commands from here on.
use_wine_prefix() {
  export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"
  local no_fonts
  no_fonts=$(dirname "$1")/wine-fonts.conf
  [[ -f $no_fonts ]] || echo '<?xml version="1.0"?><fontconfig></fontconfig>' >"$no_fonts"
  export FONTCONFIG_FILE=$no_fonts
}

# make_wine_prefix: the current prefix made, its Wine server ended.
make_wine_prefix() {
  wineboot --init >/dev/null 2>&1 &&
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 &&
    wineserver --wait
}
