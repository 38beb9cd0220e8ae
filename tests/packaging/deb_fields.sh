# shellcheck shell=bash
# Checks every architecture's package gets, whatever machine built it. Sourced by the packaging
# tests after a fail function of their own.

# check_sound_depends DEB: the sound libraries, which the game opens only at Start and
# dpkg-shlibdeps therefore cannot see, are Depends: installed without recommended packages the
# game would be silent for good.
check_sound_depends() {
  local depends
  depends=$(dpkg-deb -f "$1" Depends)
  for library in libpulse0 libsndfile1; do
    [[ ", $depends," == *", $library,"* || ", $depends," == *", $library "* ]] ||
      fail "Depends lacks $library: $depends"
  done
}

# check_directory_modes DEB: every folder in the package is 0755, as Debian wants it, whatever
# the umask of the one who built it.
check_directory_modes() {
  local odd
  odd=$(dpkg-deb -c "$1" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" {print $1, $NF}')
  [[ -z $odd ]] || fail "folders not 0755 in $(basename "$1"): $odd"
}
