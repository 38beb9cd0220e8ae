#!/usr/bin/env bash
# Two builds of one commit give the same Debian package, byte for byte, without the builder
# setting SOURCE_DATE_EPOCH: the commit is cloned twice, at paths of different lengths, each
# clone builds its package with tools/package.sh, and the two packages are compared. The two
# builders differ the way two people's machines do: umask (0022 and the group-writable 0002),
# time zone, locale, home folder and number of build jobs. They run side by side.
# Two builds take minutes, too long for the test suite: tools/check.sh runs this beside it.
# Only what the package holds is built (the game, its manual and changelog), not the tests.
# Usage: two_builds.sh [--keep FOLDER] [REPOSITORY [COMMIT [ARCH [RELEASE]]]]
#   (default: this one, its HEAD commit, this machine's architecture and Debian release; a
#   package for another release is built in that release's root, as tools/package.sh does;
#   ARCH "windows" builds the Windows zip and installer, both compared)
#   --keep FOLDER: the package, once both builds agree, is copied into FOLDER, for the check
#   that installs and plays it.
set -euo pipefail

keep=''
if [[ ${1:-} == --keep ]]; then
  keep=$2
  shift 2
fi
repository=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
commit=$(git -C "$repository" rev-parse "${2:-HEAD}")
arch=${3:-$(dpkg --print-architecture)}
release=${4:-}
work=$(mktemp -d /tmp/mirelunda-two-builds.XXXXXX)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH
# The builders have homes of their own, but the Debian roots and the Windows toolkit they build
# with are the machine's, made once.
export MIRELUNDA_CACHE=${MIRELUNDA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirelunda}
# Once, before the two builders would both install what is missing, or make the root or the
# toolkit.
if [[ $arch == windows ]]; then
  "$repository/tools/setup.sh" g++-mingw-w64-x86-64-posix nsis >&2
  "$repository/tools/windows/toolkit.sh" >/dev/null
elif [[ -z $release ]]; then
  "$repository/tools/setup.sh" --arch "$arch" >&2
else
  "$repository/tools/debian-root.sh" path build "$release" amd64 >/dev/null
fi

# build CLONE_DIR UMASK TIME_ZONE LOCALE JOBS: the packages' paths (one, or for Windows the zip
# and the installer) go to CLONE_DIR.deb, the build's output to CLONE_DIR.log.
build() {
  local clone=$1
  git clone -q --no-checkout "$repository" "$clone"
  git -C "$clone" checkout -q "$commit"
  mkdir -p "$clone.home"
  (umask "$2" && TZ=$3 LC_ALL=$4 HOME=$clone.home CMAKE_BUILD_PARALLEL_LEVEL=$5 \
    "$clone/tools/package.sh" "$arch" ${release:+"$release"}) >"$clone.deb" 2>"$clone.log"
}

start=$SECONDS
a=$work/a b=$work/a-longer-path/b
mkdir -p "$(dirname "$b")"
build "$a" 0022 UTC C.UTF-8 2 &
first_build=$!
build "$b" 0002 Pacific/Kiritimati de_DE.UTF-8 1 &
second_build=$!
failed=0
wait "$first_build" || { cat "$a.log" >&2; failed=1; }
wait "$second_build" || { cat "$b.log" >&2; failed=1; }
((failed == 0)) || exit 1
mapfile -t firsts <"$a.deb"
mapfile -t seconds <"$b.deb"
different=0
for i in "${!firsts[@]}"; do
  first=${firsts[i]} second=${seconds[i]:-}
  if [[ -n $second ]] && cmp "$first" "$second"; then
    echo "two builds of $commit give the same package: $(basename "$first"), $(stat -c %s "$first") bytes, sha256 $(sha256sum <"$first" | cut -c1-16)... ($((SECONDS - start)) s)"
    continue
  fi
  different=1
  echo "FAIL: two builds of $commit give different packages: $(basename "$first")" >&2
  [[ $first == *.deb && -n $second ]] || continue
  # The differing files and modes, for the one who looks into it.
  for deb in "$first" "$second"; do
    mkdir -p "$deb.tree" && dpkg-deb -x "$deb" "$deb.tree"
    dpkg-deb -c "$deb" | awk '{print $1, $NF}' >"$deb.modes"
  done
  diff "$first.modes" "$second.modes" >&2 || true
  diff -r "$first.tree" "$second.tree" >&2 || true
done
((different == 0)) || exit 1
if [[ -n $keep ]]; then
  mkdir -p "$keep"
  cp "${firsts[@]}" "$keep/"
fi
