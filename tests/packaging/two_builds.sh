#!/usr/bin/env bash
# Two builds of one commit give the same Debian package, byte for byte, without the builder
# setting SOURCE_DATE_EPOCH: the commit is cloned twice, at paths of different lengths, each
# clone builds its package with tools/package.sh, and the two packages are compared.
# Two builds take minutes, too long for the test suite: tools/check.sh runs this after it.
# Only what the package holds is built (the game, its manual and changelog), not the tests.
# Usage: two_builds.sh [REPOSITORY [COMMIT [ARCH]]]
#   (default: this one, its HEAD commit, this machine's architecture)
set -euo pipefail

repository=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
commit=$(git -C "$repository" rev-parse "${2:-HEAD}")
arch=${3:-$(dpkg --print-architecture)}
work=$(mktemp -d /tmp/mirelunda-two-builds.XXXXXX)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH

build() { # build CLONE_DIR: prints the package's path
  git clone -q --no-checkout "$repository" "$1"
  git -C "$1" checkout -q "$commit"
  "$1/tools/package.sh" "$arch" 2>"$1.log"
}

start=$SECONDS
first=$(build "$work/a") || { cat "$work/a.log" >&2; exit 1; }
second=$(build "$work/a-longer-path/b") || { cat "$work/a-longer-path/b.log" >&2; exit 1; }
if cmp "$first" "$second"; then
  echo "two builds of $commit give the same package: $(basename "$first"), $(stat -c %s "$first") bytes, sha256 $(sha256sum <"$first" | cut -c1-16)... ($((SECONDS - start)) s)"
else
  echo "FAIL: two builds of $commit give different packages" >&2
  # The differing files, for the one who looks into it.
  for deb in "$first" "$second"; do
    mkdir -p "$deb.tree" && dpkg-deb -x "$deb" "$deb.tree"
  done
  diff -r "$first.tree" "$second.tree" >&2 || true
  exit 1
fi
