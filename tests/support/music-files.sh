# shellcheck shell=bash
# The music files the end-to-end tests put beside the game, one case a name, for the Linux game
# (tests/e2e/music.sh) and the Windows one (tests/windows/music.sh).
#
# music_file CASE: sets music_setup, a command that makes the case's muzika.wav (or its absence)
# in the current folder, and music_sound: "wave" for a wave file of sound, "other" for sound in
# another format under the wave file's name, "none" for no sound at all. Fails on an unknown case.

# Made in a shell of their own (start_game's set-up command), with the tone maker's path.
MUSIC_TONE_MAKER=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/make-tone.py
export MUSIC_TONE_MAKER
music_tone() { python3 "$MUSIC_TONE_MAKER" "$@"; }
# A half-second tone at 440 Hz written by sox; its options before the file name set the format
# (rate, sample size and encoding, channels).
music_sine() { local out=${*: -1}; sox -n "${@:1:$#-1}" "$out" synth 0.5 sine 440 vol 0.4; }
export -f music_tone music_sine

# shellcheck disable=SC2034 # read by the scripts that source this
music_file() {
  local tone=music_tone sine=music_sine
  music_sound=wave
  case $1 in
    playable) music_setup="$tone muzika.wav 0.5" ;;
    8-bit-mono) music_setup="$tone muzika.wav 0.5 --format pcm8 --channels 1 --rate 22050" ;;
    24-bit) music_setup="$tone muzika.wav 0.5 --format pcm24" ;;
    float) music_setup="$tone muzika.wav 0.5 --format float" ;;
    8-khz) music_setup="$tone muzika.wav 0.5 --rate 8000 --channels 1" ;;
    # Files that move far more samples a second than CD sound.
    96-khz-24-bit) music_setup="$sine -r 96000 -b 24 -c 2 muzika.wav" ;;
    192-khz) music_setup="$sine -r 192000 -b 16 -c 2 muzika.wav" ;;
    88-khz-float) music_setup="$sine -r 88200 -e floating-point -b 32 -c 2 muzika.wav" ;;
    # sox writes these as WAVE_FORMAT_EXTENSIBLE with a channel mask (5.1: 0x3f).
    6-channels) music_setup="$sine -r 48000 -b 16 -c 6 muzika.wav" ;;
    8-channels) music_setup="$sine -r 44100 -b 16 -c 8 muzika.wav" ;;
    # The part that is there plays, in a loop.
    claims-more) music_setup="$tone muzika.wav 0.5 --claim-extra 10000000" ;;
    # About 200 MB: streamed, never read whole into memory.
    large) music_setup="$tone muzika.wav 1189" ;;
    # Other sound formats under the wave file's name.
    mp3) music_sound=other music_setup="$sine -r 44100 -b 16 -c 2 tone.wav && lame --quiet tone.wav muzika.wav" ;;
    ogg-vorbis) music_sound=other music_setup="$sine -r 44100 -b 16 -c 2 tone.wav && oggenc -Q tone.wav -o muzika.wav" ;;
    flac) music_sound=other music_setup="$sine -r 44100 -c 2 -t flac muzika.wav" ;;
    # No sound at all.
    missing) music_sound=none music_setup=":" ;;
    empty) music_sound=none music_setup=": >muzika.wav" ;;
    header-only) music_sound=none music_setup="$tone full.wav 0.5 && head -c 44 full.wav >muzika.wav" ;;
    cut-short) music_sound=none music_setup="$tone full.wav 0.5 && head -c 30 full.wav >muzika.wav" ;;
    text) music_sound=none music_setup="echo 'Das ist keine Musik.' >muzika.wav" ;;
    random) music_sound=none music_setup="head -c 65536 /dev/urandom >muzika.wav" ;;
    directory) music_sound=none music_setup="mkdir muzika.wav" ;;
    fifo) music_sound=none music_setup="mkfifo muzika.wav" ;;
    device) music_sound=none music_setup="ln -s /dev/zero muzika.wav" ;;
    *) echo "music-files.sh: no music case $1" >&2; return 1 ;;
  esac
}
