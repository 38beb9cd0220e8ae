#!/usr/bin/env bash
# The music outlives its sound server: a server that restarts under the game, or that comes
# up only after Start, is heard again within 5 s of its return, and the game steers and
# reports nothing meanwhile. Restarted many times, the game holds the same descriptors and
# threads as after the first restart, and at most 1 MB more memory. The file is read afresh
# when the server is back: removed meanwhile, the game stays silent; replaced, the new one plays.
# Usage: music_server.sh GAME CASE   (run under with-pulse.sh and with-xvfb.sh)
#   CASE: restarts (killed 3 s after Start, back 2 s later), starts-late (none at Start,
#   there 2 s later), restarts-20-times, file-removed, file-replaced
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/support/pulse-server.sh
source "$(dirname "$0")/../support/pulse-server.sh"
support=$(cd "$(dirname "$0")/../support" && pwd)
game=$1 case=$2
case $case in
  restarts | starts-late | restarts-20-times | file-removed | file-replaced) ;;
  *) fail "unknown case $case" ;;
esac

recorder=''
stop_recording() {
  [[ -z $recorder ]] || { kill "$recorder" 2>/dev/null || true; wait "$recorder" || true; }
  recorder=''
}
game_pid='' game_dir=''
trap 'stop_recording; finish "$game_pid" "$game_dir"' EXIT
start_game game_pid game_dir "$game" python3 "$support/make-tone.py" muzika.wav 0.5

# heard_within SECONDS LABEL: records the sink from now on and fails unless the tone is heard
# within that time. Called right after the server has come (back): the recording starts then.
heard_within() {
  local limit=$1 recording=$game_dir/heard-$2.raw first_heard loudest
  record_sink "$recording" &
  recorder=$!
  wait_until $((limit + 5)) bash -c "(( \$(stat -c %s '$recording') >= $limit * 4 * 44100 ))" ||
    fail "$2: the recording of the sound sink stalled"
  stop_recording
  read -r first_heard loudest < <("$support/first-heard.py" "$recording" 0 "$limit")
  [[ $first_heard != never ]] || fail "$2: the music is not heard within $limit s of the server"
  echo "$2: heard $first_heard s after the server came, loudest at the end $loudest"
}
game_streams() { pactl list short sink-inputs 2>/dev/null | wc -l; }
# What the game holds: "DESCRIPTORS THREADS MUSIC_LOOPS RESIDENT_KB". Qt's thread pool ends
# its idle threads after 30 s and starts them again when a picture is scaled, each with an
# event descriptor of its own: neither is counted, so that the figures show the music alone.
holdings() {
  local tasks=/proc/$game_pid/task pooled fds
  pooled=$(cat "$tasks"/*/comm | grep -cx 'Thread (pooled)' || true)
  fds=$(find "/proc/$game_pid/fd" -mindepth 1 | wc -l)
  echo "$((fds - pooled)) $(($(find "$tasks" -mindepth 1 -maxdepth 1 | wc -l) - pooled))" \
    "$(cat "$tasks"/*/comm | grep -cx 'threaded-ml' || true)" \
    "$(awk '/^VmRSS/{print $2}' "/proc/$game_pid/status")"
}
restart_server() { # restart_server PAUSE
  pulse_server_stop
  kill -0 "$game_pid" || fail "the game ended with the sound server"
  sleep "$1"
  pulse_server_start
}

case $case in
  restarts)
    click_start
    wait_until 5 window_visible Form3 || fail "Start did not show the game screen"
    heard_within 2 "at Start"
    sleep 1 # the server is killed 3 s after Start
    restart_server 2
    heard_within 5 "after the restart"
    ;;
  starts-late)
    pulse_server_stop
    click_start
    wait_until 5 window_visible Form3 || fail "Start did not show the game screen"
    sleep 2
    kill -0 "$game_pid" || fail "the game ended without a sound server"
    pulse_server_start
    heard_within 5 "once the server came"
    ;;
  file-removed | file-replaced)
    click_start
    wait_until 5 window_visible Form3 || fail "Start did not show the game screen"
    heard_within 2 "at Start"
    pulse_server_stop
    rm "$game_dir/muzika.wav"
    # The new file is mono at 22.05 kHz, so its stream tells it from the old one.
    [[ $case == file-removed ]] ||
      python3 "$support/make-tone.py" "$game_dir/muzika.wav" 0.5 --channels 1 --rate 22050
    pulse_server_start
    if [[ $case == file-removed ]]; then
      # Three tries at least, each finding no file.
      sleep 5
    else
      heard_within 5 "the new file"
      # pactl lists each stream's sample format as "s16le 1ch 22050Hz".
      pactl list sink-inputs | grep -q ': s16le 1ch 22050Hz$' ||
        fail "the stream is not the new file's: $(pactl list sink-inputs | grep -E ': [a-z0-9]+ [0-9]+ch ')"
    fi
    ;;
  restarts-20-times)
    click_start
    wait_until 5 window_visible Form3 || fail "Start did not show the game screen"
    # The result screen is put up first: its window and pictures then hold their memory
    # before the first figures are taken, not when the round ends in the middle of them.
    click_game_leave
    wait_until 5 window_visible Form2 || fail "Ausgang did not show the result screen"
    for i in $(seq 20); do
      restart_server 0.5
      wait_until 5 bash -c "(( \$(pactl list short sink-inputs | wc -l) == 1 ))" ||
        fail "restart $i: the game did not come back to the server"
      sleep 1
      if ((i == 1)); then read -r fds threads loops resident < <(holdings); fi
    done
    heard_within 5 "after 20 restarts"
    read -r fds_now threads_now loops_now resident_now < <(holdings)
    echo "after restart 1: $fds descriptors, $threads threads, $resident kB resident;" \
      "after restart 20: $fds_now, $threads_now, $resident_now kB"
    ((loops == 1 && loops_now == 1)) ||
      fail "the music ran on $loops, then $loops_now sound loop threads, not one"
    ((fds_now == fds)) || fail "descriptors went from $fds to $fds_now over 19 restarts"
    ((threads_now == threads)) || fail "threads went from $threads to $threads_now over 19 restarts"
    ((resident_now - resident <= 1024)) ||
      fail "resident memory grew by $((resident_now - resident)) kB over 19 restarts"
    ;;
esac
expected_streams=1
[[ $case != file-removed ]] || expected_streams=0
[[ $(game_streams) -eq $expected_streams ]] ||
  fail "the game has $(game_streams) sound streams, not $expected_streams"

if [[ $case == restarts-20-times ]]; then
  leave_quietly "$game_pid" "$game_dir"
else
  # The game steers all the while.
  steer_and_leave "$game_pid" "$game_dir"
fi
