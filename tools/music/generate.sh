#!/usr/bin/env bash
# Rebuilds assets/muzika.wav, the game's music loop: compose.py writes the tune as a MIDI file,
# FluidSynth plays it with the Fluid (R3) General MIDI sound font (MIT licence, Debian's
# fluid-soundfont-gm), and make_loop.py folds the ending onto the start and sets the level.
# Installs what it needs first. The build never runs this; it uses the committed file.
set -euo pipefail
cd "$(dirname "$0")"

../setup.sh fluidsynth fluid-soundfont-gm

# The file itself, not Debian's default-GM alternative, which may point at another font.
sound_font=/usr/share/sounds/sf2/FluidR3_GM.sf2
rate=44100
# 16 bars of 4 beats at 120 beats a minute: 32 s.
period=$((16 * 4 * rate / 2))

mkdir -p work
/usr/bin/python3 -B compose.py work/muzika.mid
# Raw floats, so that the level is set once, from the full resolution. No chorus: its slow
# modulation would make the folded tail differ from the start it lands on.
fluidsynth -q -n -i -C 0 -R 1 -r "$rate" -g 0.5 -o synth.cpu-cores=1 \
  -T raw -O float -E little -F work/muzika.f32 "$sound_font" work/muzika.mid
/usr/bin/python3 -B make_loop.py work/muzika.f32 "$period" ../../assets/muzika.wav
