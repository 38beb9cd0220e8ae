#!/usr/bin/env bash
# cmake --install into a scratch prefix: the program, its music and manual, its menu entry, its
# metainfo and icons, all valid and all under the id the program tells Qt.
# Usage: install_tree.sh SOURCE_DIR BUILD_DIR
source "$(dirname "$0")/lib.sh"
source_dir=$1 build_dir=$2

prefix=$(mktemp -d /tmp/mirelunda-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
check_game_tree "$prefix" "$source_dir"
check_desktop_tree "$prefix"

# The 48 px icon is the window icon's picture, pixel for pixel.
[[ $(convert "$source_dir/assets/app_icon.ico" rgba:- | md5sum) == \
   $(convert "$prefix/share/icons/hicolor/48x48/apps/$desktop_id.png" rgba:- | md5sum) ]] ||
  fail "the 48 px icon differs from app_icon.ico"
[[ -f $prefix/share/doc/mirelunda/LICENSE ]] || fail "the licence is not installed"
echo "install tree OK"
