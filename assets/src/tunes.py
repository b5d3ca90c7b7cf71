#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: CC-BY-SA-4.0

"""The two background tunes, written out as Standard MIDI Files (format 1).

  tunes.py OUTDIR    writes OUTDIR/7.mid (easy level) and OUTDIR/12.mid (hard level)

Notes are kept readable: a melody is a string of "PITCH:LENGTH" tokens, the length
counted in sixteenths ("r" is a rest), a chord is a list of pitch names, and a drum
part is a 16-step grid per bar ("x" hit, "o" soft hit, "." silence).
Standard library only.
"""

import struct
import sys

TICKS_PER_QUARTER = 480
SIXTEENTH = TICKS_PER_QUARTER // 4
BAR = 16  # sixteenths in a 4/4 bar

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# General MIDI drum keys (channel 10).
KICK, SIDE_STICK, SNARE, CLAP = 36, 37, 38, 39
CLOSED_HAT, OPEN_HAT, CRASH, RIDE = 42, 46, 49, 51
LOW_TOM, MID_TOM, HIGH_TOM, SHAKER = 45, 47, 50, 70


def pitch(name):
    """'C#5' -> 73 (C4 is middle C, 60)."""
    letter, rest = name[0], name[1:]
    value = NOTE_INDEX[letter]
    while rest and rest[0] in "#b":
        value += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return value + 12 * (int(rest) + 1)


def low_root(keys, lowest):
    """The chord's root moved into the octave starting at `lowest`."""
    bottom = pitch(lowest)
    return bottom + (keys[0] - bottom) % 12


def chord(names):
    return [pitch(n) for n in names.split()]


class Part:
    """One instrument's notes as (start, length, key, velocity) in sixteenths."""

    def __init__(self):
        self.notes = []
        self.at = 0

    def melody(self, text, velocity=96, transpose=0):
        for token in text.split():
            name, length = token.split(":")
            length = int(length)
            if name != "r":
                self.notes.append((self.at, length, pitch(name) + transpose, velocity))
            self.at += length

    def hold(self, keys, length, velocity=70):
        for key in keys:
            self.notes.append((self.at, length, key, velocity))
        self.at += length

    def arpeggio(self, keys, order, step, bars=1, velocity=80, accent=12):
        """Plays chord tones in the given index order, one every `step` sixteenths."""
        count = bars * BAR // step
        for i in range(count):
            key = keys[order[i % len(order)] % len(keys)]
            extra = 12 * (order[i % len(order)] // len(keys))
            loud = velocity + (accent if (i * step) % 4 == 0 else 0)
            self.notes.append((self.at + i * step, step, key + extra, min(loud, 127)))
        self.at += bars * BAR

    def bass(self, root, rhythm, velocity=100):
        """rhythm: tokens of 'R' root, 'O' octave up, 'F' fifth, 'r' rest with lengths."""
        offsets = {"R": 0, "O": 12, "F": 7, "L": -5}
        for token in rhythm.split():
            name, length = token.split(":")
            length = int(length)
            if name != "r":
                self.notes.append((self.at, length, root + offsets[name], velocity))
            self.at += length

    def drums(self, grid):
        """grid: {key: 'x...o...'} for one or more bars; 'x' loud, 'o' soft."""
        steps = 0
        for key, pattern in grid.items():
            pattern = pattern.replace(" ", "")
            steps = max(steps, len(pattern))
            for i, hit in enumerate(pattern):
                if hit in "xo":
                    self.notes.append((self.at + i, 1, key, 112 if hit == "x" else 72))
        self.at += steps

    def rest(self, length):
        self.at += length


def check_aligned(*parts):
    """Every part must cover the same number of bars, or the song drifts apart."""
    ends = {part.at for part in parts}
    if len(ends) != 1:
        raise ValueError(f"parts end at different sixteenths: {sorted(ends)}")
    return ends.pop()


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def chunk(kind, body):
    return kind + struct.pack(">I", len(body)) + body


def meta(kind, data):
    return b"\xff" + bytes([kind]) + vlq(len(data)) + data


def track_chunk(events):
    """events: (tick, order, bytes); order sorts note-offs before note-ons on one tick."""
    body, last = b"", 0
    for tick, _, data in sorted(events, key=lambda e: (e[0], e[1])):
        body += vlq(tick - last) + data
        last = tick
    return chunk(b"MTrk", body + b"\x00" + meta(0x2F, b""))


def conductor(name, bpm, length):
    tempo = round(60_000_000 / bpm)
    events = [
        (0, 0, meta(0x03, name.encode("ascii"))),
        (0, 0, meta(0x58, bytes([4, 2, 24, 8]))),
        (0, 0, meta(0x51, tempo.to_bytes(3, "big"))),
        (length * SIXTEENTH, 9, meta(0x01, b"end")),
    ]
    return track_chunk(events)


def instrument(name, channel, program, part, volume=100, pan=64, reverb=40, chorus=0,
               gate=0.92):
    events = [(0, 0, meta(0x03, name.encode("ascii")))]
    if channel != 9:
        events.append((0, 1, bytes([0xC0 | channel, program])))
    for number, value in ((7, volume), (10, pan), (91, reverb), (93, chorus)):
        events.append((0, 1, bytes([0xB0 | channel, number, value])))
    for start, length, key, velocity in part.notes:
        on = start * SIXTEENTH
        off = on + max(1, int(length * SIXTEENTH * gate))
        events.append((on + 1, 5, bytes([0x90 | channel, key, velocity])))
        events.append((off, 3, bytes([0x80 | channel, key, 0])))
    return track_chunk(events)


def song(path, name, bpm, tracks, length):
    body = [conductor(name, bpm, length)] + tracks
    header = chunk(b"MThd", struct.pack(">HHH", 1, len(body), TICKS_PER_QUARTER))
    with open(path, "wb") as f:
        f.write(header + b"".join(body))


# --- 7.mid: easy level. D minor, 96 BPM, unhurried: warm pad, vibraphone
# arpeggios, a soft square lead and light drums.

CALM_A = [chord("D3 F3 A3 D4"), chord("Bb2 D3 F3 Bb3"), chord("F3 A3 C4 F4"), chord("C3 E3 G3 C4")]
CALM_B = [chord("G2 Bb2 D3 G3"), chord("Bb2 D3 F3 Bb3"), chord("F3 A3 C4 F4"), chord("C3 E3 G3 C4"),
          chord("G2 Bb2 D3 G3"), chord("Bb2 D3 F3 Bb3"), chord("C3 E3 G3 C4"), chord("A2 C#3 E3 A3")]

CALM_LEAD_A = """
    A4:4 D5:4 F5:6 E5:2     D5:6 C5:2 Bb4:4 D5:4    C5:6 A4:2 C5:4 F5:4    E5:8 D5:4 C5:4
    A4:4 D5:4 F5:4 A5:4     G5:6 F5:2 D5:8          C5:4 F5:4 A5:4 G5:4    E5:12 r:4
"""
CALM_LEAD_B = """
    G5:6 F5:2 D5:4 Bb4:4    F5:6 D5:2 F5:4 Bb5:4    A5:8 G5:4 F5:4         E5:6 C5:2 G5:8
    G5:4 Bb5:4 A5:4 G5:4    F5:6 D5:2 F5:8          E5:4 G5:4 C6:4 Bb5:4   A5:6 G5:2 E5:4 C#5:4
"""
CALM_LEAD_END = "D5:4 F5:4 A5:8   Bb5:6 A5:2 F5:8   A5:4 G5:4 F5:4 E5:4   D5:16"

CALM_BASS = "R:6 R:2 F:4 O:4"
CALM_ARP = [0, 1, 2, 3, 4, 3, 2, 1]  # up and back down over an octave-extended chord

CALM_DRUMS = {
    KICK:       "x... .... x.x. ....",
    SIDE_STICK: ".... x... .... x...",
    CLOSED_HAT: "o.o. o.o. o.o. o.o.",
    SHAKER:     "..o. ..o. ..o. ..o.",
}
CALM_DRUMS_TURN = {
    KICK:       "x... .... x... ....",
    SIDE_STICK: ".... x... .... x.xx",
    CLOSED_HAT: "o.o. o.o. o.o. ....",
    MID_TOM:    ".... .... .... o...",
}


def calm():
    pad, arp, bass, lead, drums = Part(), Part(), Part(), Part(), Part()
    sections = [("intro", CALM_A), ("a", CALM_A * 2), ("b", CALM_B), ("a", CALM_A * 2),
                ("end", CALM_A)]
    for label, chords in sections:
        for i, keys in enumerate(chords):
            pad.hold(keys, BAR, velocity=58)
            arp.arpeggio(keys, CALM_ARP, 2, velocity=62 if label == "intro" else 70)
            if label == "intro":
                bass.rest(BAR)
                drums.rest(BAR)
            else:
                bass.bass(low_root(keys, "C2"), CALM_BASS, velocity=92)
                last = i == len(chords) - 1
                drums.drums(CALM_DRUMS_TURN if last else CALM_DRUMS)
        if label == "intro":
            lead.rest(4 * BAR)
        elif label == "a":
            lead.melody(CALM_LEAD_A, velocity=90)
        elif label == "b":
            lead.melody(CALM_LEAD_B, velocity=94)
        else:
            lead.melody(CALM_LEAD_END, velocity=84)
    # A last D minor chord to land on.
    final = chord("D3 A3 D4 F4")
    pad.hold(final, BAR, velocity=62)
    arp.melody("D5:4 A5:4 D6:8", velocity=60)
    bass.melody("D2:16", velocity=90)
    lead.rest(BAR)
    drums.drums({KICK: "x... .... .... ....", CRASH: "o... .... .... ...."})
    length = check_aligned(pad, arp, bass, lead, drums)
    return length, [
        instrument("Warm pad", 0, 89, pad, volume=84, pan=64, reverb=90, chorus=60),
        instrument("Vibraphone arpeggio", 1, 11, arp, volume=76, pan=40, reverb=80),
        instrument("Synth bass", 2, 38, bass, volume=96, pan=64, reverb=20, gate=0.8),
        instrument("Square lead", 3, 80, lead, volume=78, pan=84, reverb=70, chorus=30),
        instrument("Drums", 9, 0, drums, volume=88, pan=64, reverb=40),
    ]


# --- 12.mid: hard level. E minor, 140 BPM: pulsing octave bass, sixteenth
# saw arpeggios, a bright lead and four-on-the-floor drums.

DRIVE_A = [chord("E3 G3 B3"), chord("C3 E3 G3"), chord("G3 B3 D4"), chord("D3 F#3 A3")]
DRIVE_B = [chord("A3 C4 E4"), chord("C3 E3 G3"), chord("E3 G3 B3"), chord("D3 F#3 A3"),
           chord("A3 C4 E4"), chord("C3 E3 G3"), chord("B2 D#3 F#3 A3"), chord("B2 D#3 F#3")]

DRIVE_LEAD_A = """
    E5:3 G5:3 B5:2 A5:2 G5:2 E5:4    E5:3 G5:3 C6:2 B5:4 G5:4
    D5:3 G5:3 B5:2 D6:4 B5:2 A5:2    A5:6 F#5:2 D5:4 E5:2 F#5:2
    G5:3 E5:3 B4:2 E5:2 G5:2 B5:4    C6:3 B5:3 G5:2 E5:4 G5:4
    B5:3 A5:3 G5:2 D5:4 G5:2 A5:2    F#5:8 r:2 D5:2 E5:2 F#5:2
"""
DRIVE_LEAD_B = """
    A5:4 C6:4 B5:2 A5:2 E5:4         G5:4 E5:4 C5:4 E5:4
    B5:6 A5:2 G5:4 E5:4              F#5:4 A5:4 D6:8
    E6:4 D6:2 C6:2 A5:4 C6:4         E6:4 D6:2 C6:2 G5:4 E5:4
    D#5:4 F#5:4 B5:4 A5:4            F#5:8 D#5:4 B4:4
"""
DRIVE_LEAD_END = "E5:3 G5:3 B5:2 E6:8   E6:3 D6:3 C6:2 B5:8   B5:3 A5:3 G5:2 D6:8   F#5:4 A5:4 D6:4 F#6:4"

DRIVE_BASS = "R:2 O:2 R:2 O:2 R:2 O:2 R:2 O:2"
DRIVE_BASS_PUSH = "R:3 R:3 O:2 R:2 O:2 F:2 O:2"
DRIVE_ARP = [0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1, 2, 3]

DRIVE_DRUMS = {
    KICK:       "x... x... x... x...",
    SNARE:      ".... x... .... x...",
    CLOSED_HAT: "x.x. x.x. x.x. x.x.",
    OPEN_HAT:   "..o. ..o. ..o. ..o.",
}
DRIVE_DRUMS_FILL = {
    KICK:       "x... x... x... x...",
    SNARE:      ".... x... ..o. xoxx",
    CLOSED_HAT: "x.x. x.x. x... ....",
    HIGH_TOM:   ".... .... x.x. ....",
    LOW_TOM:    ".... .... .... ..x.",
}
DRIVE_DRUMS_LIGHT = {
    KICK:       "x... .... x... ....",
    CLOSED_HAT: "o.o. o.o. o.o. o.o.",
    CLAP:       ".... .... .... x...",
}


def drive():
    pad, arp, bass, lead, drums = Part(), Part(), Part(), Part(), Part()
    sections = [("intro", DRIVE_A), ("a", DRIVE_A * 2), ("a2", DRIVE_A * 2), ("b", DRIVE_B),
                ("break", DRIVE_A), ("a2", DRIVE_A * 2), ("b", DRIVE_B), ("end", DRIVE_A)]
    for label, chords in sections:
        for i, keys in enumerate(chords):
            last = i == len(chords) - 1
            pad.hold(keys + [keys[0] + 12], BAR, velocity=52 if label != "break" else 64)
            if label in ("a2", "b", "break", "end"):
                arp.arpeggio(keys, DRIVE_ARP, 1, velocity=58, accent=14)
            else:
                arp.rest(BAR)
            root = low_root(keys, "E1")
            if label == "break":
                bass.melody("r:16")
                drums.drums(DRIVE_DRUMS_LIGHT)
            else:
                bass.bass(root, DRIVE_BASS_PUSH if last else DRIVE_BASS, velocity=100)
                grid = DRIVE_DRUMS_FILL if last else DRIVE_DRUMS
                if i == 0 and label != "intro":
                    grid = {**grid, CRASH: "x... .... .... ...."}
                drums.drums(grid)
        if label in ("intro", "break"):
            lead.rest(len(chords) * BAR)
        elif label == "a":
            lead.melody(DRIVE_LEAD_A, velocity=92)
        elif label == "a2":
            lead.melody(DRIVE_LEAD_A, velocity=100, transpose=0)
        elif label == "b":
            lead.melody(DRIVE_LEAD_B, velocity=104)
        else:
            lead.melody(DRIVE_LEAD_END, velocity=100)
    final = chord("E3 B3 E4 G4")
    pad.hold(final, BAR, velocity=64)
    arp.melody("E5:2 G5:2 B5:2 E6:10", velocity=70)
    bass.melody("E1:4 E2:12", velocity=104)
    drums.drums({KICK: "x... .... .... ....", CRASH: "x... .... .... ...."})
    lead.melody("E6:16", velocity=96)
    length = check_aligned(pad, arp, bass, lead, drums)
    return length, [
        instrument("Poly synth pad", 0, 90, pad, volume=72, pan=64, reverb=80, chorus=50),
        instrument("Saw arpeggio", 1, 81, arp, volume=62, pan=36, reverb=50, gate=0.6),
        instrument("Synth bass", 2, 39, bass, volume=100, pan=64, reverb=10, gate=0.7),
        instrument("Lead", 3, 80, lead, volume=86, pan=90, reverb=60, chorus=20),
        instrument("Drums", 9, 0, drums, volume=100, pan=64, reverb=30),
    ]


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    length, tracks = calm()
    song(f"{argv[1]}/7.mid", "Korvalen - Quiet Orbit", 96, tracks, length)
    length, tracks = drive()
    song(f"{argv[1]}/12.mid", "Korvalen - Intercept", 140, tracks, length)


if __name__ == "__main__":
    main(sys.argv)
