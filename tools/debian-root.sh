#!/usr/bin/env bash
# Debian systems in folders, made from Debian's archive with mmdebstrap: the game is built and
# played on the releases it is for, not only on this machine's own.
#
# Usage:
#   tools/debian-root.sh path KIND RELEASE ARCH   the root's folder (made first if it is not yet)
#   tools/debian-root.sh run ROOT COMMAND...      COMMAND inside ROOT, on a throwaway layer
#   tools/debian-root.sh run --layer FOLDER ROOT COMMAND...   ... on a layer kept in FOLDER
#
# KIND is one of
#   play   a minimal system (mmdebstrap's minbase) with the libraries the game's package needs,
#          so that installing the package with apt takes seconds, also under the emulator;
#   build  the compilers and development packages to build the game and its tests for ARCH and
#          its package for armhf (cross-built, as on this machine for Debian 12), the sound
#          server and fonts the tests use, and that release's lintian.
# RELEASE is a Debian release number (12, 13), ARCH a Debian architecture (amd64, arm64, armhf).
#
# The roots are kept between runs in MIRELUNDA_CACHE (default ~/.cache/mirelunda), one folder
# for each kind, release and architecture, named with a digest of the packages and the way they
# are made: a changed package list or recipe makes a new root, and the old one goes. Another
# processor's root needs its emulator registered with the kernel (binfmt_misc), which this script
# does. Runs as root, or through sudo.
#
# "run" works on an overlay over the root, thrown away afterwards, so nothing a command does
# inside changes the kept root. Inside, /tmp and this repository are the machine's own (so
# X servers, sound servers and build folders are shared), and the environment is passed on, with
# MIRELUNDA_IN_ROOT naming the root.
set -euo pipefail
repository=$(cd "$(dirname "$0")/.." && pwd)

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
cache=${MIRELUNDA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirelunda}

# What each root holds, besides the release's minimal system. The play roots carry what the
# game's package depends on, by names that every release and architecture has (apt pulls Qt's
# core and gui with the widgets under their names there); the check installs the package itself
# in each run, and apt would fetch anything its Depends named beyond these.
play_packages=(libqt6widgets6 libjpeg62-turbo libpulse0 libsndfile1)
# The tests' own needs come after the libraries: a sound server for the music tests, a German
# locale for the score, an installed font with Chinese characters for the error box, Python for
# the sound files.
build_packages=(
  g++ cmake ninja-build pkgconf mold dpkg-dev git lintian
  qt6-base-dev libjpeg62-turbo-dev libsndfile1-dev libpulse-dev libfontconfig-dev
  pulseaudio pulseaudio-utils locales fonts-droid-fallback python3
)
# The package for 32-bit ARM is cross-built in the build root, with armhf's libraries beside
# the root's own.
build_cross_architecture=armhf
build_cross_packages=(
  crossbuild-essential-armhf qt6-base-dev:armhf libjpeg62-turbo-dev:armhf libsndfile1-dev:armhf
  libpulse-dev:armhf libfontconfig-dev:armhf
)

# The packages a kind of root is made with, for its name.
packages_of() {
  case $1 in
    play) echo "${play_packages[*]}" ;;
    build) echo "${build_packages[*]} ${build_cross_packages[*]}" ;;
  esac
}

codename() {
  case $1 in
    12) echo bookworm ;;
    13) echo trixie ;;
    *) echo "debian-root.sh: no Debian release $1 known (12, 13)" >&2; return 2 ;;
  esac
}

# The archive this machine installs from (its first Debian source), and its security archive.
mirror() {
  local uri
  uri=$(sed -n 's/^URIs: *\(.*debian\)\/\?$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
    grep -v security | head -n 1 || true)
  echo "${uri:-http://deb.debian.org/debian}"
}

# The other processor's programs run under qemu-user, through the kernel's binfmt_misc.
register_emulator() {
  local arch=$1 handler
  case $arch in
    amd64) return 0 ;;
    arm64) handler=qemu-aarch64 ;;
    armhf) handler=qemu-arm ;;
    *) echo "debian-root.sh: no emulator known for $arch" >&2; return 2 ;;
  esac
  "$repository/tools/setup.sh" qemu-user-static binfmt-support
  [[ -e /proc/sys/fs/binfmt_misc/status ]] ||
    "${sudo[@]}" mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  [[ $(head -n 1 "/proc/sys/fs/binfmt_misc/$handler" 2>/dev/null) == enabled ]] ||
    "${sudo[@]}" update-binfmts --enable "$handler"
}

# remove FOLDER: a root's folder, after unmounting what a maker that did not finish left mounted
# below it, so that nothing of this machine's /dev, /proc or /sys goes with it.
remove() {
  local mounted
  [[ -e $1 ]] || return 0
  while read -r mounted; do
    "${sudo[@]}" umount --lazy "$mounted" || true
  done < <(findmnt --raw --noheadings --output TARGET | grep -F "$1/" | sort -r)
  "${sudo[@]}" rm -rf --one-file-system "$1"
}

# make_root KIND RELEASE ARCH FOLDER: the root, made anew.
make_root() {
  local kind=$1 release=$2 arch=$3 folder=$4 suite archive options=()
  # shellcheck disable=SC2016 # mmdebstrap gives its hooks the root as $1
  local locale_hook='chroot "$1" localedef -i de_DE -f UTF-8 de_DE.UTF-8'
  suite=$(codename "$release")
  archive=$(mirror)
  case $kind in
    play) options=(--architectures="$arch" --include="${play_packages[*]}") ;;
    build)
      options=(--architectures="$arch,$build_cross_architecture"
        --include="${build_packages[*]} ${build_cross_packages[*]}"
        --customize-hook="$locale_hook")
      ;;
    *) echo "debian-root.sh: no kind of root $kind (play, build)" >&2; return 2 ;;
  esac
  # apt's lists stay, for installing the game's package there later; its downloads go. dpkg
  # runs without syncing to the disk (eatmydata), and leaves out documentation, manual pages
  # and translations: nothing here is read by a person, and under the emulator every file
  # written costs.
  "${sudo[@]}" mmdebstrap --mode=root --variant=minbase --skip=cleanup/apt/lists \
    --hook-dir=/usr/share/mmdebstrap/hooks/eatmydata \
    --dpkgopt='path-exclude=/usr/share/doc/*' --dpkgopt='path-include=/usr/share/doc/*/copyright' \
    --dpkgopt='path-exclude=/usr/share/man/*' --dpkgopt='path-exclude=/usr/share/locale/*' \
    --dpkgopt='path-exclude=/usr/share/info/*' \
    --components=main "${options[@]}" "$suite" "$folder" \
    "deb $archive $suite main" "deb $archive $suite-updates main" \
    "deb ${archive%/debian}/debian-security $suite-security main"
}

# path KIND RELEASE ARCH: prints the folder of a finished root, making it first if needed. One
# maker at a time for each root: a second waits for the first and takes its root.
root_path() {
  local kind=$1 release=$2 arch=$3 digest name folder
  codename "$release" >/dev/null
  digest=$(printf '%s\n' "$kind" "$release" "$arch" "$(mirror)" "$(declare -f make_root)" \
    "$(packages_of "$kind")" | sha256sum | cut -c1-12)
  name=$kind-$release-$arch
  folder=$cache/roots/$name-$digest
  "${sudo[@]}" mkdir -p "$cache/roots"
  (
    flock 9
    if [[ ! -e $folder/.made ]]; then
      # arch-test: mmdebstrap asks for it to make a root of another processor.
      "$repository/tools/setup.sh" mmdebstrap uidmap arch-test
      register_emulator "$arch"
      [[ $kind != build ]] || register_emulator "$build_cross_architecture"
      remove "$folder"
      remove "$folder.part"
      echo "debian-root.sh: making the $kind root of Debian $release for $arch" >&2
      make_root "$kind" "$release" "$arch" "$folder.part" >&2
      "${sudo[@]}" mv "$folder.part" "$folder"
      "${sudo[@]}" touch "$folder/.made"
      # Earlier roots of the same name were made from other lists or another recipe.
      for old in "$cache/roots/$name"-*; do
        [[ $old == "$folder" || $old == *.lock ]] || remove "$old"
      done
    fi
  ) 9>"$cache/roots/$name.lock"
  # An emulated root needs its emulator in every run, also where the root was kept.
  register_emulator "$arch"
  [[ $kind != build ]] || register_emulator "$build_cross_architecture"
  echo "$folder"
}

# run [--layer FOLDER] ROOT COMMAND...: in a mount namespace of its own (enter, below), so that
# its mounts end with it. With --layer, what COMMAND changes is kept in FOLDER, where the next
# run with that layer finds it (the caller removes it), and COMMAND takes this process's place:
# its process id is the caller's child.
run_in_root() {
  local layer='' root status=0
  if [[ $1 == --layer ]]; then
    layer=$2
    shift 2
  fi
  root=$1
  shift
  [[ -e $root/.made ]] || { echo "debian-root.sh: $root is not a finished root" >&2; return 2; }
  if [[ -n $layer ]]; then
    exec "${sudo[@]}" unshare --mount --propagation private -- "$0" enter "$root" "$layer" "$PWD" "$@"
  fi
  layer=$(mktemp -d "$cache/roots/layer.XXXXXX")
  "${sudo[@]}" unshare --mount --propagation private -- "$0" enter "$root" "$layer" "$PWD" "$@" ||
    status=$?
  remove "$layer"
  return "$status"
}

# enter ROOT LAYER FOLDER COMMAND...: the overlay and the shared folders mounted, COMMAND run
# inside in FOLDER where the root has it (this repository, or under /tmp), else in /.
enter_root() {
  local root=$1 layer=$2 folder=$3 merged=$2/merged
  shift 3
  mkdir -p "$layer/upper" "$layer/work" "$merged"
  mount -t overlay overlay -o "lowerdir=$root,upperdir=$layer/upper,workdir=$layer/work" "$merged"
  mount -t proc proc "$merged/proc"
  mount --rbind /dev "$merged/dev"
  mount --rbind /sys "$merged/sys"
  mount --rbind /tmp "$merged/tmp"
  mkdir -p "$merged$repository"
  mount --rbind "$repository" "$merged$repository"
  # shellcheck disable=SC2016 # expanded inside the root
  exec chroot "$merged" env PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
    MIRELUNDA_IN_ROOT="$(basename "$root")" bash -c 'cd "$0" 2>/dev/null || cd /; exec "$@"' "$folder" "$@"
}

case ${1:-} in
  path)
    [[ $# -eq 4 ]] || { echo "usage: debian-root.sh path KIND RELEASE ARCH" >&2; exit 2; }
    root_path "$2" "$3" "$4"
    ;;
  run)
    [[ $# -ge 3 ]] || { echo "usage: debian-root.sh run [--layer FOLDER] ROOT COMMAND..." >&2; exit 2; }
    shift
    run_in_root "$@"
    ;;
  enter)
    shift
    enter_root "$@"
    ;;
  *)
    echo "usage: debian-root.sh path KIND RELEASE ARCH | run ROOT COMMAND..." >&2
    exit 2
    ;;
esac
