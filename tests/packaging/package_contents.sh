#!/usr/bin/env bash
# A package built for one architecture and release (tools/package.sh), as the machine it is for
# gets it: labelled with that architecture and holding an executable for it, depending on the
# packages that hold the libraries the executable needs there, clean for Debian's checker of
# the system it runs on, and holding the same files as this machine's install tree but for the
# executable (and, for a package of a later release, its changelog). Run on the release the package is for (a Debian 13 package in the Debian 13 root:
# tools/debian-root.sh), whose packages and lintian it asks. The package is played where it is
# installed: installed_game.sh.
# Usage: package_contents.sh ARCH PACKAGE NATIVE_BUILD_DIR
source "$(dirname "$0")/../e2e/lib.sh"
# shellcheck source=tests/packaging/deb_fields.sh
source "$(dirname "$0")/deb_fields.sh"
arch=$1 deb=$2 native_build=$3

# The machine each architecture is for, as readelf names it.
case $arch in
  amd64) machine="Advanced Micro Devices X86-64" ;;
  arm64) machine=AArch64 ;;
  armhf) machine=ARM ;;
  *) fail "no machine known for $arch" ;;
esac

work=$(mktemp -d /tmp/mirelunda-cross.XXXXXX)
trap 'rm -rf "$work"' EXIT

[[ $(dpkg-deb -f "$deb" Architecture) == "$arch" ]] ||
  fail "$deb is labelled $(dpkg-deb -f "$deb" Architecture), not $arch"
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/lib/games/mirelunda/mirelunda
[[ $(readelf -h "$program" | sed -n 's/^ *Machine: *//p') == "$machine" ]] ||
  fail "the packaged program is for $(readelf -h "$program" | sed -n 's/^ *Machine: *//p'), not $machine"

# Every library the executable needs is in a package of the target's architecture that the
# package depends on.
depends=$(dpkg-deb -f "$deb" Depends)
# (dpkg-architecture warns that this machine's compiler is for another one: true, and beside the
# point.)
triplet=$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
while read -r library; do
  owner=$(dpkg -S "*/$triplet/$library" 2>/dev/null | sed -n "1s/:$arch: .*//p")
  [[ -n $owner ]] || fail "no installed $arch package holds $library"
  [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] || fail "Depends lacks $owner (for $library): $depends"
done < <(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')

check_sound_depends "$deb"
check_directory_modes "$deb"

lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian reports errors or warnings"; }

# The same files as this machine's install tree: names, kinds and links, and every file's bytes
# but the executable's.
cmake --install "$native_build" --prefix "$work/native/usr" >/dev/null
listing() { (cd "$1" && find . -mindepth 1 -printf '%P %y %l\n' | sort); }
diff <(listing "$work/native") <(listing "$work/root") >&2 ||
  fail "the package's files differ from the install tree's (< install tree, > package)"
# A package built against a later release's libraries has a changelog entry of its own on top,
# naming its version.
own_files=(usr/lib/games/mirelunda/mirelunda)
version=$(dpkg-deb -f "$deb" Version)
if [[ $version == *+deb* ]]; then
  changelog=usr/share/doc/mirelunda/changelog.gz
  [[ $(zcat "$work/root/$changelog" | head -n 1) == "mirelunda ($version) "* ]] ||
    fail "the changelog's first entry is not for $version"
  own_files+=("$changelog")
fi
while read -r file; do
  [[ " ${own_files[*]} " == *" $file "* ]] || cmp -s "$work/native/$file" "$work/root/$file" ||
    fail "$file differs from the install tree's"
done < <(cd "$work/root" && find . -type f -printf '%P\n')

echo "$arch package OK: $(basename "$deb"), Depends: $depends"
