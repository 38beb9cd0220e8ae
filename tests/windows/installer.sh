#!/usr/bin/env bash
# The installer as a school's IT runs it on a room of machines: silently ("/S"), in a fresh Wine
# prefix. Afterwards the game's folder is in Program Files with the game, its music and its
# licences, the Start menu has its entry and the list of installed programs its uninstaller; the
# installed game, started from the Start menu entry's target, shows its title and ends at "X"
# with status 0. Uninstalled silently, nothing of it is left: no file, no folder, no registry key
# naming it.
# Runs under with-pulse.sh and with-xvfb.sh. Usage: installer.sh SETUP.exe
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/wine.sh"
setup=$(realpath "$1")

start_wine_test installer
drive=$work/prefix/drive_c
installed=$drive/"Program Files"/Mirelunda
shortcut=$drive/ProgramData/Microsoft/Windows/"Start Menu"/Programs/Mirelunda.lnk
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mirelunda'

# What of the game the prefix holds: files and folders, and registry entries, naming it.
ours() {
  wineserver --wait
  (cd "$work/prefix" && find . -iname '*mirelunda*' | sort)
  grep -il mirelunda "$work"/prefix/*.reg || true
}
before=$(ours)
[[ -z $before ]] || fail "a fresh prefix already holds the game: $before"

wine "$setup" /S || fail "the silent install ended with status $?"
wineserver --wait
for file in mirelunda.exe muzika.wav LIESMICH.txt uninstall.exe licences/Mirelunda-MIT.txt \
  licences/qt/LGPL-3.0-only.txt; do
  [[ -f $installed/$file ]] || fail "the install lacks $file: $(cd "$installed" && find . | sort | head -30)"
done
[[ -f $shortcut ]] || fail "no Start menu entry at $shortcut"
wine reg query "$uninstall_key" /reg:64 >/dev/null 2>&1 || fail "no uninstall entry $uninstall_key"
[[ $(wine reg query "$uninstall_key" /v DisplayName /reg:64 2>/dev/null | tr -d '\r' |
  awk '/DisplayName/ {print $NF}') == Mirelunda ]] || fail "the uninstall entry does not name the game"

start_installed_game game_pid game_dir wine 'C:\Program Files\Mirelunda\mirelunda.exe'
[[ $(window_geometry Mirelunda) == "$title_x,$title_y 1084x762" ]] ||
  fail "the installed game's title at $(window_geometry Mirelunda)"
click_x
expect_exit "$game_pid" 10 0
finish "$game_pid" "$game_dir"
game_pid='' game_dir=''

# The uninstaller copies itself aside and runs from there: done once the folder is gone.
wine "$installed/uninstall.exe" /S || fail "the silent uninstall ended with status $?"
wait_until 30 test ! -e "$installed" || fail "the uninstall left $(cd "$installed" && find . | sort)"
left=$(ours)
[[ -z $left ]] || fail "the uninstall left: $left"
echo "the installer put the game, its Start menu entry and its uninstall entry in place; the installed game showed its title; the uninstall left nothing"
