#!/usr/bin/env bash
# The music file next to the game, against a null sound sink: a playable
# file is heard and keeps looping past its end; anything else, and a missing
# sound server or sound library, leaves a silent game that still starts at
# once, steers and reports nothing. The sound libraries are loaded at Start,
# never before.
# Usage: music.sh GAME CASE   (run under with-pulse.sh and with-xvfb.sh)
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/support/pulse-server.sh
source "$(dirname "$0")/../support/pulse-server.sh"
game=$1 case=$2
support=$(cd "$(dirname "$0")/../support" && pwd)
# shellcheck source=tests/support/music-files.sh
source "$support/music-files.sh"

# Each case: how the file is made, and whether it is to be heard. libsndfile plays the other
# sound formats too. The cases beyond the files play a playable file, somehow hindered.
case $case in
  as-other-user | unreadable | server-goes-away | no-sound-server | no-pulse-library | \
    incomplete-sndfile-library) music_file playable ;;
  *) music_file "$case" || fail "unknown case $case" ;;
esac
setup=$music_setup heard=yes
[[ $music_sound != none ]] || heard=no
case $case in
  as-other-user) setup+=" && chmod 644 muzika.wav" ;;
  unreadable) setup+=" && chmod 000 muzika.wav" heard=no ;;
  # No sound server, or a sound library that cannot be opened, or one that lacks the functions
  # the game uses.
  no-sound-server | no-pulse-library | incomplete-sndfile-library) heard=no ;;
esac
# The game finds these in front of the system's libraries.
libraries=$(mktemp -d /tmp/mirelunda-libs.XXXXXX)
case $case in
  no-pulse-library) : >"$libraries/libpulse.so.0" ;;
  incomplete-sndfile-library) cp "$(ldconfig -p | awk '/libz\.so\.1 .*x86-64/{print $NF; exit}')" \
    "$libraries/libsndfile.so.1" ;;
esac
game_server=$PULSE_SERVER
[[ $case == no-sound-server ]] && game_server=unix:$libraries/no-server
# Root reads any file: the unreadable file, and the control case that shows
# the other user can be heard at all, run the game as "nobody".
if [[ $case == unreadable || $case == as-other-user ]] && [[ $(id -u) -eq 0 ]]; then
  export GAME_USER=nobody
fi

game_pid='' game_dir=''
trap 'finish "$game_pid" "$game_dir"; rm -rf "$libraries"' EXIT
PULSE_SERVER=$game_server LD_LIBRARY_PATH=$libraries start_game game_pid game_dir "$game" bash -c "$setup"
if grep -qE '/lib(pulse|sndfile)' "/proc/$game_pid/maps"; then
  fail "the sound libraries were loaded before Start"
fi
recorded=$game_dir/heard.raw clicked_at=''
start_recorded "$recorded" clicked_at

streams() { pactl list short sink-inputs | wc -l; }
resident_kb() { awk '/^VmRSS/{print $2}' "/proc/$game_pid/status"; }
if [[ $heard == yes ]]; then
  [[ $(streams) -eq 1 ]] || fail "no sound stream after Start"
  expect_looping_music "$recorded" "$clicked_at"
else
  [[ $(streams) -eq 0 ]] || fail "a sound stream was opened for the $case file"
fi
rss=$(resident_kb)
((rss < 100000)) || fail "the game holds $rss kB after Start"
echo "$case: resident $rss kB after Start"

if [[ $case == server-goes-away ]]; then
  pulse_server_stop
  ! pactl info >/dev/null 2>&1 || fail "the sound server did not stop"
  kill -0 "$game_pid" || fail "the game ended with the sound server"
fi

# The game steers either way.
steer_and_leave "$game_pid" "$game_dir"
