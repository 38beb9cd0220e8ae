#!/usr/bin/env bash
# Builds what the game needs to be built for 64-bit Windows, Qt 6 and libjpeg-turbo, with
# Debian's MinGW-w64 from Debian's own source packages, and prints the folder they are in.
#
# Usage: prefix=$(tools/windows/toolkit.sh)
#        cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
#              -DCMAKE_PREFIX_PATH="$prefix" ...
#
# Debian has no Qt for Windows. This one is the same version as the machine's own Qt, whose
# moc, rcc and uic it uses; it is static, so the game is one executable that needs only
# Windows' own DLLs, and it leaves out every part the game does not use, which keeps its build
# short. The result is kept in the cache under a key made from everything that goes into it
# (the source versions, the options, the compiler, this recipe): a second run takes seconds, any
# change builds anew. Only the folder's path goes to standard output.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
me=$(basename "$0")
say() { echo "$me: $*" >&2; }

toolchain=$repo/cmake/toolchain-mingw64.cmake
patches=("$repo"/tools/windows/qt-patches/*.patch)
# The compilers and the host's Qt tools whose version picks the sources.
tools/setup.sh g++-mingw-w64-x86-64-posix cmake ninja-build dpkg-dev patch nasm \
  qt6-base-dev qt6-base-dev-tools libjpeg62-turbo-dev >&2

source_version() { dpkg-query -W -f='${source:Version}' "$1"; }
qt_version=$(source_version qt6-base-dev-tools)
if [[ $(source_version "qt6-base-dev:$(dpkg --print-architecture)") != "$qt_version" ]]; then
  say "qt6-base-dev and qt6-base-dev-tools come from different versions of qt6-base"
  exit 1
fi
jpeg_version=$(source_version "libjpeg62-turbo-dev:$(dpkg --print-architecture)")

# libjpeg-turbo: the static library and its headers alone; the game decodes through the libjpeg
# API. SIMD through nasm, as Debian builds it.
jpeg_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DENABLE_SHARED=OFF
  -DWITH_TURBOJPEG=OFF
  -DREQUIRE_SIMD=ON
)

# Qt: what the game, its tests and the native look need, nothing more. The game uses Core, Gui,
# Widgets and Test; windows for a platform, windowsvista for a style; images through its own
# JPEG and BMP readers and an .ico for the window icon.
qt_options=(
  -DCMAKE_BUILD_TYPE=Release
  # Smaller and quicker to compile than Qt's default -O3 for Core and Gui.
  -DFEATURE_optimize_size=ON
  -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DFEATURE_pkg_config=OFF
  # Modules.
  -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON
  # Debian's build turns the Android deployment tool on when cross-compiling.
  -DFEATURE_androiddeployqt=OFF
  # Qt's own copies of its libraries. The game on Windows draws text with GDI; Qt's FreeType is
  # for the offscreen platform alone, which the unit and screen tests run on, as on Linux.
  -DFEATURE_system_zlib=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_zstd=OFF
  # Rendering: the raster engine alone. Without Direct2D, Qt's DirectWrite font database (which
  # needs it) is left out too, or the platform plug-in would not link.
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_directwrite3=OFF
  # Images: BMP is built in, .ico is a plug-in. The game reads JPEG with libjpeg itself; Qt's
  # JPEG plug-in, over the same libjpeg-turbo, is for the tests, which check the game's decoding
  # against Qt's and write JPEG files of their own. PNG and XPM stay: Qt 6.4's Widgets and
  # Windows plug-in do not compile without them (the plug-in's cursors, the common style's
  # icons), nor without drag and drop and the clipboard.
  -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=ON -DFEATURE_gif=OFF -DFEATURE_imageformat_ppm=OFF
  -DFEATURE_imageformat_xbm=OFF -DFEATURE_movie=OFF -DFEATURE_picture=OFF -DFEATURE_pdf=OFF
  -DFEATURE_system_png=OFF
  # Input the game does not take: tablets (their header, wintab.h, is not in Debian's source),
  # gestures.
  -DFEATURE_tabletevent=OFF -DFEATURE_gestures=OFF
  # Desktop services the game does not ask for.
  -DFEATURE_accessibility=OFF -DFEATURE_sessionmanager=OFF -DFEATURE_systemtrayicon=OFF
  -DFEATURE_desktopservices=OFF -DFEATURE_whatsthis=OFF -DFEATURE_tooltip=OFF
  -DFEATURE_statustip=OFF
  # Text: the game lays out plain text; no style sheets, rich text formats or undo.
  -DFEATURE_cssparser=OFF -DFEATURE_style_stylesheet=OFF -DFEATURE_textodfwriter=OFF
  -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_undocommand=OFF
  -DFEATURE_validator=OFF
  # Core classes the game does not use.
  -DFEATURE_commandlineparser=OFF -DFEATURE_process=OFF -DFEATURE_sharedmemory=OFF
  -DFEATURE_systemsemaphore=OFF -DFEATURE_filesystemwatcher=OFF -DFEATURE_translation=OFF
  -DFEATURE_regularexpression=OFF -DFEATURE_pcre2=OFF -DFEATURE_system_pcre2=OFF
  # Qt 6.4 asks for PCRE2 even without regular expressions; not looking for it satisfies that.
  -DCMAKE_DISABLE_FIND_PACKAGE_WrapPCRE2=ON
  -DFEATURE_xmlstream=OFF
  -DFEATURE_mimetype=OFF -DFEATURE_future=OFF -DFEATURE_timezone=OFF -DFEATURE_datetimeparser=OFF
  -DFEATURE_hijricalendar=OFF -DFEATURE_jalalicalendar=OFF
  -DFEATURE_proxymodel=OFF -DFEATURE_stringlistmodel=OFF -DFEATURE_standarditemmodel=OFF
  -DFEATURE_filesystemmodel=OFF
  # Widgets: the game's are plain widgets, labels and push buttons, and a message box. The
  # Windows Vista style (the native look) also names scroll bars, sliders, tab bars, tool
  # buttons, group and radio boxes and the item views, so those stay; everything else goes (and
  # qt-patches/ makes the style and Widgets compile without it). Fusion is Linux's look.
  -DFEATURE_style_fusion=OFF -DFEATURE_effects=OFF -DFEATURE_scroller=OFF
  -DFEATURE_columnview=OFF -DFEATURE_datawidgetmapper=OFF -DFEATURE_completer=OFF
  -DFEATURE_treewidget=OFF -DFEATURE_listwidget=OFF -DFEATURE_tablewidget=OFF
  -DFEATURE_graphicsview=OFF -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF
  -DFEATURE_combobox=OFF -DFEATURE_fontcombobox=OFF -DFEATURE_spinbox=OFF -DFEATURE_lineedit=OFF
  -DFEATURE_textedit=OFF -DFEATURE_mainwindow=OFF -DFEATURE_menu=OFF -DFEATURE_menubar=OFF
  -DFEATURE_toolbox=OFF -DFEATURE_mdiarea=OFF -DFEATURE_statusbar=OFF -DFEATURE_sizegrip=OFF
  -DFEATURE_splitter=OFF -DFEATURE_splashscreen=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF
  -DFEATURE_progressbar=OFF -DFEATURE_rubberband=OFF -DFEATURE_keysequenceedit=OFF
  -DFEATURE_commandlinkbutton=OFF -DFEATURE_formlayout=OFF -DFEATURE_resizehandler=OFF
  -DFEATURE_colordialog=OFF -DFEATURE_filedialog=OFF -DFEATURE_fontdialog=OFF
  -DFEATURE_inputdialog=OFF -DFEATURE_errormessage=OFF -DFEATURE_wizard=OFF
  -DFEATURE_progressdialog=OFF
)

# The key: everything that makes the result what it is. Of this script and the toolchain file,
# the lines that are not comments: a comment's wording does not change what is built.
recipe=$(
  echo "qt6-base $qt_version"
  echo "libjpeg-turbo $jpeg_version"
  dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
    binutils-mingw-w64-x86-64 nasm cmake
  echo "qt: ${qt_options[*]}"
  echo "libjpeg-turbo: ${jpeg_options[*]}"
  for file in tools/windows/toolkit.sh cmake/toolchain-mingw64.cmake; do
    echo "$(sed '/^[[:space:]]*#/d' "$file" | sha256sum | cut -d' ' -f1)  $file"
  done
  (cd tools/windows/qt-patches && sha256sum ./*.patch)
)
key=$(sha256sum <<<"$recipe" | cut -c1-16)
cache=${MIRELUNDA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirelunda}/windows-toolkit
prefix=$cache/$key
if [[ -f $prefix/toolkit-build.txt ]]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/lock"
if ! flock -n 9; then
  say "waiting for another build of the toolkit to finish"
  flock 9
fi
# Built by the one that held the lock.
if [[ -f $prefix/toolkit-build.txt ]]; then
  echo "$prefix"
  exit 0
fi
# Anything left from an earlier build is stale: older keys, broken builds.
for old in "$cache"/*/; do
  old=${old%/}
  case $(basename "$old") in
    apt | sources) ;;
    *) rm -rf "$old" ;;
  esac
done

# The source packages, through an apt configuration of our own that knows only Debian's source
# indexes: the machine's apt configuration stays as it is, and no root is needed.
fetch_sources() {
  local apt_dir=$cache/apt wanted=()
  local -a apt_options
  [[ -f $cache/sources/qt6-base_${qt_version#*:}.dsc ]] || wanted+=("qt6-base=$qt_version")
  [[ -f $cache/sources/libjpeg-turbo_${jpeg_version#*:}.dsc ]] ||
    wanted+=("libjpeg-turbo=$jpeg_version")
  [[ ${#wanted[@]} -gt 0 ]] || return 0
  if [[ ! -f /etc/apt/sources.list.d/debian.sources ]]; then
    say "no /etc/apt/sources.list.d/debian.sources to take Debian's archive from"
    return 1
  fi
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" \
    "$cache/sources"
  sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
    >"$apt_dir/sources.list.d/debian-src.sources"
  apt_options=(
    -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o "APT::Sandbox::User=$(id -un)"
  )
  say "fetching the source packages ${wanted[*]}"
  apt-get "${apt_options[@]}" -qq update >&2
  (cd "$cache/sources" && apt-get "${apt_options[@]}" -qq source --download-only "${wanted[@]}") >&2
  # Only the files of the versions in use are kept: each .dsc and the files it lists.
  local keep=() dsc file
  for dsc in "qt6-base_${qt_version#*:}.dsc" "libjpeg-turbo_${jpeg_version#*:}.dsc"; do
    keep+=("$dsc")
    mapfile -t -O "${#keep[@]}" keep < <(
      awk '/^Files:/ { f = 1; next } /^[^ ]/ { f = 0 } f { print $3 }' "$cache/sources/$dsc"
    )
  done
  for file in "$cache"/sources/*; do
    [[ " ${keep[*]} " == *" $(basename "$file") "* ]] || rm -f "$file"
  done
}

# The processor time of this shell's finished children, in clock ticks, into cpu_ticks.
children_ticks() {
  local -a stat
  read -ra stat </proc/$$/stat
  cpu_ticks=$((stat[15] + stat[16]))
}
ticks_per_second=$(getconf CLK_TCK)

# Runs one step with its output in a log of its own, shown when the step fails.
logged() { # logged LOG COMMAND...
  local log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    say "failed: $*; the build folder is kept in $work until the next run"
    trap - EXIT
    exit 1
  fi
}

# Builds and installs one CMake project (its source in $1) into the staging folder; appends its
# time and number of compiled files to the build record.
build_project() { # build_project NAME SOURCE OPTION...
  local name=$1 source=$2 start=$SECONDS cpu_before files
  shift 2
  local build=$work/build-$name
  children_ticks
  cpu_before=$cpu_ticks
  say "building $name"
  logged "$work/$name-configure.log" cmake -G Ninja -S "$source" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
  logged "$work/$name-build.log" cmake --build "$build" -j "$jobs"
  logged "$work/$name-install.log" env DESTDIR="$work/stage" cmake --install "$build"
  children_ticks
  files=$(find "$build" -name '*.obj' | wc -l)
  printf '%s: %d files compiled, %d s, %d s of processor time\n' "$name" "$files" \
    $((SECONDS - start)) $(((cpu_ticks - cpu_before) / ticks_per_second)) >>"$work/times"
  tail -n 1 "$work/times" >&2
}

fetch_sources
work=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

say "unpacking the sources"
logged "$work/unpack.log" dpkg-source -x "$cache/sources/libjpeg-turbo_${jpeg_version#*:}.dsc" \
  "$work/libjpeg-turbo"
logged "$work/unpack.log" dpkg-source -x "$cache/sources/qt6-base_${qt_version#*:}.dsc" \
  "$work/qt6-base"
for p in "${patches[@]}"; do
  logged "$work/patch.log" patch -p1 -d "$work/qt6-base" -i "$p"
done

build_project libjpeg-turbo "$work/libjpeg-turbo" "${jpeg_options[@]}"
# Qt finds libjpeg-turbo where it was just staged.
build_project qt6-base "$work/qt6-base" "${qt_options[@]}" -DCMAKE_PREFIX_PATH="$work/stage$prefix"

# What the game's build does not read: the programs and documents of libjpeg-turbo.
stage=$work/stage$prefix
rm -rf "$stage/share/doc" "$stage/share/man" "$stage"/bin/*.exe "$stage/doc"
rmdir "$stage/share" 2>/dev/null || true

# The licences of what goes into the game's program, which travel with it: Qt's, those of the
# parts of Qt's own copies of other libraries that this build compiles, and libjpeg-turbo's.
licences=$stage/licences
mkdir -p "$licences/qt"
cp "$work/qt6-base/LICENSES/LGPL-3.0-only.txt" "$work/qt6-base/LICENSES/GPL-3.0-only.txt" \
  "$licences/qt/"
for part in blake2 double-conversion easing freetype harfbuzz-ng icc libpng rfc6234 sha3 tinycbor \
  zlib; do
  mkdir -p "$licences/qt/$part"
  find "$work/qt6-base/src/3rdparty/$part" -maxdepth 1 -type f \
    \( -iname '*licen[cs]e*' -o -iname 'copying*' \) -exec cp {} "$licences/qt/$part/" \;
done
mkdir -p "$licences/libjpeg-turbo"
cp "$work/libjpeg-turbo/LICENSE.md" "$work/libjpeg-turbo/README.ijg" "$licences/libjpeg-turbo/"
{
  echo "The libraries the game needs for Windows, built by $me with $jobs jobs."
  cat "$work/times"
  echo
  echo "$recipe"
} >"$stage/toolkit-build.txt"
mv "$stage" "$prefix"
say "installed in $prefix ($(du -sh "$prefix" | cut -f1))"
echo "$prefix"
