#!/usr/bin/env python3
"""Writes the game's music loop as a standard MIDI file.

compose.py OUT.mid

A cheerful tune in C major at 120 beats a minute, in four-bar sections A A' B A'':
a marimba melody (doubled by a glockenspiel in the later A sections, a flute in B) over an
oom-pah of bass on the strong beats and piano chords on the weak ones, with a light drum kit;
in B the bass walks and soft strings hold the chords.
Sixteen bars make 32 seconds, and the last bar turns back to the first, so the file is played
as an endless loop. Two extra bars of silence at the end leave room for the last notes and the
reverb to die away; the renderer folds them back onto the start.

Everything here is data written out by hand; nothing is random, so the file is the same on
every run.
"""
import struct
import sys

TICKS_PER_BEAT = 480
BEATS_PER_MINUTE = 120  # a beat is exactly 22050 samples at 44.1 kHz, the loop a whole number
BEATS_PER_BAR = 4
BARS = 16
SILENT_BARS = 2

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'C4' is middle C (60); 'F#3', 'Bb2' are accepted."""
    step = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        step, rest = step + 1, rest[1:]
    elif rest.startswith("b"):
        step, rest = step - 1, rest[1:]
    return 12 * (int(rest) + 1) + step


# The melody: one string a bar, "NOTE:BEATS" items, "r" a rest. Each bar adds up to 4 beats;
# the notes on the strong beats belong to the bar's chord.
A_OPENING = [
    "G4:.5 C5:.5 E5:1 D5:.5 C5:.5 E5:1",
    "A4:.5 C5:.5 E5:1 A5:1 G5:1",
]
SECTION_A = A_OPENING + [
    "F5:.5 E5:.5 D5:.5 C5:.5 A4:1 C5:1",
    "D5:1 B4:.5 C5:.5 D5:1.5 r:.5",
]
SECTION_A2 = A_OPENING + [
    "F5:.5 A5:.5 G5:.5 F5:.5 D5:.5 G5:.5 F5:.5 D5:.5",
    "E5:1 C5:1 r:.5 E5:.5 F5:.5 G5:.5",  # runs up into B
]
SECTION_B = [
    "A5:1.5 G5:.5 F5:1 C5:1",
    "D5:1.5 E5:.5 F5:.5 E5:.5 D5:1",
    "E5:1 G5:1 A5:1 C6:1",
    "F5:1 A5:.5 F5:.5 D5:1 B4:.5 r:.5",
]
SECTION_A3 = A_OPENING + [
    "F5:.5 E5:.5 D5:.5 C5:.5 B4:.5 C5:.5 D5:1",
    "C5:1 E5:.5 C5:.5 B4:.5 D5:.5 F5:.5 D5:.5",  # the dominant leads back to bar 1
]
MELODY = SECTION_A + SECTION_A2 + SECTION_B + SECTION_A3

# The chords, one list a bar, one chord a half bar where there are two.
CHORDS = [
    ["C"], ["Am"], ["F"], ["G"],
    ["C"], ["Am"], ["F", "G"], ["C"],
    ["F"], ["G"], ["Em", "Am"], ["Dm", "G"],
    ["C"], ["Am"], ["F", "G"], ["C", "G7"],
]

# Close voicings around middle C, so the piano moves little from chord to chord.
VOICINGS = {
    "C": ["C4", "E4", "G4"],
    "Am": ["C4", "E4", "A4"],
    "F": ["C4", "F4", "A4"],
    "G": ["B3", "D4", "G4"],
    "G7": ["B3", "F4", "G4"],
    "Dm": ["D4", "F4", "A4"],
    "Em": ["B3", "E4", "G4"],
}
# Root and fifth of the bass; the fifth lies below where the root is high.
BASS = {
    "C": ("C2", "G2"),
    "Am": ("A2", "E2"),
    "F": ("F2", "C2"),
    "G": ("G2", "D2"),
    "G7": ("G2", "D2"),
    "Dm": ("D2", "A2"),
    "Em": ("E2", "B2"),
}
# In B the bass walks in quarter notes instead.
WALKING_BASS = {
    8: "F2 A2 C3 A2",
    9: "G2 B2 D3 B2",
    10: "E2 G2 A2 C3",
    11: "D2 F2 G2 B2",
}

# General MIDI programs and drum notes.
MARIMBA, GLOCKENSPIEL, FLUTE, PIANO, STRINGS, ACOUSTIC_BASS = 12, 9, 73, 0, 48, 32
KICK, SNARE, CLOSED_HAT, TAMBOURINE, CRASH, LOW_TOM, HIGH_TOM = 36, 38, 42, 54, 49, 45, 50
DRUM_CHANNEL = 9


class Track:
    def __init__(self, channel=None):
        self.channel = channel
        self.events = []  # (tick, order, bytes): note-offs sort before note-ons at one tick

    def setup(self, program, volume, pan, reverb):
        for controller, value in ((7, volume), (10, pan), (91, reverb), (93, 0)):
            self.events.append((0, 0, bytes([0xB0 | self.channel, controller, value])))
        if program is not None:
            self.events.append((0, 0, bytes([0xC0 | self.channel, program])))

    def note(self, start_beat, beats, note, velocity):
        start = round(start_beat * TICKS_PER_BEAT)
        end = round((start_beat + beats) * TICKS_PER_BEAT)
        self.events.append((start, 2, bytes([0x90 | self.channel, note, velocity])))
        self.events.append((end, 1, bytes([0x80 | self.channel, note, 0])))

    def chunk(self, end_tick):
        data = bytearray()
        now = 0
        for tick, _, message in sorted(self.events):
            data += variable_length(tick - now) + message
            now = tick
        data += variable_length(end_tick - now) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def bar_start(bar):
    return bar * BEATS_PER_BAR


def half_bar_chords(bar):
    """The chord of each half bar: (first beat, beats, chord)."""
    chords = CHORDS[bar]
    length = BEATS_PER_BAR / len(chords)
    return [(bar_start(bar) + i * length, length, chord) for i, chord in enumerate(chords)]


def melody_notes():
    """(beat, beats, MIDI note) of every note of the tune."""
    notes = []
    for bar, line in enumerate(MELODY):
        beat = bar_start(bar)
        for item in line.split():
            name, beats = item.split(":")
            beats = float(beats)
            if name != "r":
                notes.append((beat, beats, pitch(name)))
            beat += beats
        if beat != bar_start(bar + 1):
            raise SystemExit(f"bar {bar + 1} of the melody has {beat - bar_start(bar)} beats")
    return notes


def compose():
    if len(MELODY) != BARS or len(CHORDS) != BARS:
        raise SystemExit("the melody and the chords must have one entry a bar")
    section_of_bar = ["A"] * 4 + ["A2"] * 4 + ["B"] * 4 + ["A3"] * 4

    marimba, glockenspiel, flute = Track(0), Track(1), Track(2)
    piano, strings, bass, drums = Track(3), Track(4), Track(5), Track(DRUM_CHANNEL)
    marimba.setup(MARIMBA, 120, 64, 40)
    glockenspiel.setup(GLOCKENSPIEL, 100, 84, 50)
    flute.setup(FLUTE, 90, 56, 50)
    piano.setup(PIANO, 115, 44, 30)
    strings.setup(STRINGS, 80, 84, 60)
    bass.setup(ACOUSTIC_BASS, 110, 64, 20)
    drums.setup(None, 115, 64, 20)

    for beat, beats, note in melody_notes():
        section = section_of_bar[int(beat // BEATS_PER_BAR)]
        # The marimba dies away by itself; only long notes are held a little short.
        marimba.note(beat, min(beats, 1.0) * 0.9, note, 100 if beat % 1 == 0 else 88)
        if section in ("A2", "A3"):
            glockenspiel.note(beat, beats * 0.5, note + 12, 80)
        if section == "B":
            flute.note(beat, beats * 0.95, note, 84)

    for bar in range(BARS):
        section = section_of_bar[bar]
        for start, length, chord in half_bar_chords(bar):
            root, fifth = (pitch(n) for n in BASS[chord])
            voicing = [pitch(n) for n in VOICINGS[chord]]
            # Oom-pah: chords on the off beats of each half bar.
            for off_beat in range(1, int(length), 2):
                for note in voicing:
                    piano.note(start + off_beat, 0.45, note, 80)
            if section == "B":
                for note in voicing:
                    strings.note(start, length, note - 12 if note >= pitch("G4") else note, 60)
            elif length == BEATS_PER_BAR:
                bass.note(start, 0.9, root, 96)
                bass.note(start + 2, 0.9, fifth, 84)
            else:
                bass.note(start, 0.9, root, 96)
                bass.note(start + 1, 0.9, fifth, 80)
        if section == "B":
            for i, name in enumerate(WALKING_BASS[bar].split()):
                bass.note(bar_start(bar) + i, 0.9, pitch(name), 92 if i % 2 == 0 else 80)

    for bar in range(BARS):
        start = bar_start(bar)
        section = section_of_bar[bar]
        fill = bar in (7, 15)  # the ends of A' and of the loop
        drums.note(start, 0.25, KICK, 92)
        drums.note(start + 2, 0.25, KICK, 84)
        drums.note(start + 1, 0.25, SNARE, 58)
        if not fill:
            drums.note(start + 3, 0.25, SNARE, 58)
        for eighth in range(8 if not fill else 6):
            drums.note(start + eighth / 2, 0.25, CLOSED_HAT, 46 if eighth % 2 == 0 else 34)
        if section == "B":
            for off_beat in range(4):
                drums.note(start + off_beat + 0.5, 0.25, TAMBOURINE, 40)
        if bar == 8:
            drums.note(start, 1, CRASH, 60)
        if fill:
            for i, note in enumerate((SNARE, SNARE, HIGH_TOM, LOW_TOM)):
                drums.note(start + 3 + i / 4, 0.25, note, 52 + 6 * i)

    end_tick = (BARS + SILENT_BARS) * BEATS_PER_BAR * TICKS_PER_BEAT
    conductor = Track()
    microseconds_per_beat = 60_000_000 // BEATS_PER_MINUTE
    conductor.events.append((0, 0, b"\xff\x51\x03" + microseconds_per_beat.to_bytes(3, "big")))
    conductor.events.append((0, 0, b"\xff\x58\x04\x04\x02\x18\x08"))  # 4/4
    tracks = [conductor, marimba, glockenspiel, flute, piano, strings, bass, drums]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS_PER_BEAT)
    return header + b"".join(track.chunk(end_tick) for track in tracks)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit("usage: compose.py OUT.mid")
    with open(sys.argv[1], "wb") as out:
        out.write(compose())
