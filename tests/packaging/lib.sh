# shellcheck shell=bash
# Helpers of the packaging tests.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

readonly desktop_id=io.github.mirelunda.Mirelunda

# The id the program gives Qt, read from its source: the files must carry the same.
id_in_code() {
  sed -n 's/.*desktopFileId = "\([^"]*\)".*/\1/p' "$1/app/desktop_identity.h"
}

# check_desktop_tree ROOT: the desktop files of an installed tree under ROOT (a prefix).
check_desktop_tree() {
  local root=$1
  local desktop=$root/share/applications/$desktop_id.desktop
  local metainfo=$root/share/metainfo/$desktop_id.metainfo.xml
  [[ -f $desktop ]] || fail "no $desktop"
  [[ -f $metainfo ]] || fail "no $metainfo"
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
  # --no-net: the screenshot's address cannot be fetched here.
  appstreamcli validate --no-net "$metainfo" >"$root/validate.log" 2>&1 ||
    { cat "$root/validate.log" >&2; fail "appstreamcli rejects $metainfo"; }

  grep -qx "Categories=Game;Education;KidsGame;" "$desktop" || fail "wrong categories"
  grep -qx "Icon=$desktop_id" "$desktop" || fail "the icon is not the desktop id"
  grep -q "<id>$desktop_id</id>" "$metainfo" || fail "metainfo id differs"
  grep -q "<launchable type=\"desktop-id\">$desktop_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch the desktop file"
  local exec_name
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [[ -x $root/bin/$exec_name ]] || fail "Exec=$exec_name is not in $root/bin"

  local size icon
  for size in 48 64 128 256; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/$desktop_id.png
    [[ -f $icon ]] || fail "no ${size} px icon"
    [[ $(identify -format '%wx%h %[channels]' "$icon") == "${size}x${size} srgba" ]] ||
      fail "$icon is $(identify -format '%wx%h %[channels]' "$icon"), not ${size}x${size} with alpha"
  done
}
