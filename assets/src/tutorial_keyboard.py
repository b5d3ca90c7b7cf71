#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: CC-BY-SA-4.0

"""Writes the tutorial keyboard picture (350x248) as SVG on stdout.

The Russian JCUKEN layout is a table below; every key names the finger that
types it, and both the key and that finger of the hand drawing take the
finger's colour. Fingers are numbered I (thumb) to V (little finger).
"""

WIDTH, HEIGHT = 350, 248
LEFT, TOP = 5, 5
UNIT = 340 / 15          # every row is 15 units wide
ROW = 22                 # row pitch
GAP = 2

# finger -> (fill colour, numeral); L/R = left/right hand, 1 = thumb .. 5 = little
FINGERS = {
    "L5": ("#f48fb4", "V"), "L4": ("#f7c46c", "IV"), "L3": ("#92dc8c", "III"),
    "L2": ("#7ec2f6", "II"), "T": ("#9fe6da", "I"),
    "R2": ("#b7a0f6", "II"), "R3": ("#92dc8c", "III"), "R4": ("#f7c46c", "IV"),
    "R5": ("#f48fb4", "V"),
}

# (label, width in units, finger); a label of two characters or more is drawn small
ROWS = [
    [("Ё", 1, "L5"), ("1", 1, "L5"), ("2", 1, "L4"), ("3", 1, "L3"), ("4", 1, "L2"),
     ("5", 1, "L2"), ("6", 1, "R2"), ("7", 1, "R2"), ("8", 1, "R3"), ("9", 1, "R4"),
     ("0", 1, "R5"), ("-", 1, "R5"), ("=", 1, "R5"), ("⟵", 2, "R5")],
    [("Tab", 1.5, "L5"), ("Й", 1, "L5"), ("Ц", 1, "L4"), ("У", 1, "L3"), ("К", 1, "L2"),
     ("Е", 1, "L2"), ("Н", 1, "R2"), ("Г", 1, "R2"), ("Ш", 1, "R3"), ("Щ", 1, "R4"),
     ("З", 1, "R5"), ("Х", 1, "R5"), ("Ъ", 1, "R5"), ("\\", 1.5, "R5")],
    [("Caps", 1.75, "L5"), ("Ф", 1, "L5"), ("Ы", 1, "L4"), ("В", 1, "L3"), ("А", 1, "L2"),
     ("П", 1, "L2"), ("Р", 1, "R2"), ("О", 1, "R2"), ("Л", 1, "R3"), ("Д", 1, "R4"),
     ("Ж", 1, "R5"), ("Э", 1, "R5"), ("Enter", 2.25, "R5")],
    [("Shift", 2.25, "L5"), ("Я", 1, "L5"), ("Ч", 1, "L4"), ("С", 1, "L3"), ("М", 1, "L2"),
     ("И", 1, "L2"), ("Т", 1, "R2"), ("Ь", 1, "R2"), ("Б", 1, "R3"), ("Ю", 1, "R4"),
     (".", 1, "R5"), ("Shift", 2.75, "R5")],
    [("Ctrl", 1.5, None), ("Win", 1.25, None), ("Alt", 1.25, None), ("", 6.25, "T"),
     ("Alt", 1.25, None), ("Win", 1.25, None), ("Menu", 1.25, None), ("Ctrl", 1.25, None)],
]
HOME_KEYS = {"А", "О"}   # the keys with a tactile bump

# Left hand, palm down, fingers as (finger, x, top, width, bottom) in hand space;
# the thumb is drawn separately. The right hand is its mirror image.
HAND_FINGERS = [("5", 24, 26, 17, 96), ("4", 47, 10, 19, 96), ("3", 71, 3, 20, 96),
                ("2", 95, 12, 19, 96)]
THUMB = '<rect x="-9.5" y="-52" width="19" height="60" rx="9.5" transform="translate(120 100) rotate(40)"'
PALM = ("M 15 84 C 15 74 21 70 29 68 C 60 62 90 62 112 70 C 118 72 122 78 124 86 L 130 104 "
        "C 134 116 130 128 124 140 L 24 140 C 18 124 13 104 15 84 Z")
HAND_TOP = 127           # picture y of the hand space origin
HAND_X = (10, 340)       # left edge of the left hand, right edge of the right one


def key_svg(x, y, w, label, finger):
    h = ROW - GAP
    fill = FINGERS[finger][0] if finger else "#39404e"
    cap = "url(#cap)"
    out = [f'<rect x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h}" rx="3" fill="#0a0d14"/>',
           f'<rect x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h - 1.2:.2f}" rx="3" fill="{fill}"/>',
           f'<rect x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h - 1.2:.2f}" rx="3" fill="{cap}"/>']
    cx = x + w / 2
    if len(label) == 1 and label != "⟵":
        colour = "#10131a" if finger else "#e8ecf4"
        out.append(f'<text x="{cx:.2f}" y="{y + 14.2:.2f}" class="big" fill="{colour}">{escape(label)}</text>')
    elif label:
        colour = "#1c2230" if finger else "#aeb8c8"
        size = "arrow" if label == "⟵" else "small"
        dy = 13.6 if label == "⟵" else 12.2
        out.append(f'<text x="{cx:.2f}" y="{y + dy:.2f}" class="{size}" fill="{colour}">{escape(label)}</text>')
    if label in HOME_KEYS:
        out.append(f'<rect x="{cx - 3:.2f}" y="{y + 16:.2f}" width="6" height="1.4" rx="0.7" fill="#10131a"/>')
    return "\n  ".join(out)


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def keyboard():
    parts = []
    for r, row in enumerate(ROWS):
        x = LEFT
        y = TOP + 2 + r * ROW
        for label, units, finger in row:
            w = units * UNIT - GAP
            parts.append(key_svg(x + GAP / 2, y, w, label, finger))
            x += units * UNIT
    return "\n  ".join(parts)


def hand(side):
    """One hand; the right one is mirrored around the picture's centre line."""
    prefix = "L" if side == "left" else "R"
    if side == "left":
        transform = f"translate({HAND_X[0]} {HAND_TOP})"
    else:
        transform = f"translate({HAND_X[1]} {HAND_TOP}) scale(-1 1)"
    shapes = [f'<g transform="{transform}">']
    for number, x, top, w, bottom in HAND_FINGERS:
        colour = FINGERS[prefix + number][0]
        shapes.append(f'  <rect x="{x - w / 2}" y="{top}" width="{w}" height="{bottom - top}" rx="{w / 2}" '
                      f'fill="{colour}" stroke="#1a1f2a" stroke-width="1.2"/>')
        shapes.append(f'  <rect x="{x - w / 2}" y="{top}" width="{w}" height="{bottom - top}" rx="{w / 2}" '
                      f'fill="url(#finger)"/>')
        shapes.append(f'  <path d="M {x - w / 2 + 3} {top + 34} h {w - 6}" stroke="#1a1f2a" '
                      f'stroke-width="0.8" opacity="0.45"/>')
    shapes.append(f'  {THUMB} fill="{FINGERS["T"][0]}" stroke="#1a1f2a" stroke-width="1.2"/>')
    shapes.append(f'  {THUMB} fill="url(#finger)"/>')
    # the palm goes over the finger roots
    shapes.append(f'  <path d="{PALM}" fill="url(#palm)" stroke="#1a1f2a" stroke-width="1.2"/>')
    # knuckle shading where the fingers join the palm
    shapes.append('  <path d="M 24 77 C 50 71 90 71 114 77" stroke="#fff" stroke-width="3" '
                  'opacity="0.25" fill="none" filter="url(#soft)"/>')
    shapes.append("</g>")
    # numerals, never mirrored
    labels = []
    for number, x, top, w, bottom in HAND_FINGERS:
        numeral = FINGERS[prefix + number][1]
        hx = HAND_X[0] + x if side == "left" else HAND_X[1] - x
        labels.append(f'<text x="{hx}" y="{HAND_TOP + top + 15}" class="num">{numeral}</text>')
    tx = HAND_X[0] + 150 if side == "left" else HAND_X[1] - 150
    labels.append(f'<text x="{tx}" y="{HAND_TOP + 70}" class="num">I</text>')
    px = HAND_X[0] + 72 if side == "left" else HAND_X[1] - 72
    word = "ЛЕВАЯ" if side == "left" else "ПРАВАЯ"
    labels.append(f'<text x="{px}" y="{HAND_TOP + 112}" class="palm">{word}</text>')
    return "\n  ".join(shapes + labels)


def main():
    print(f'''<?xml version="1.0" encoding="UTF-8"?>
<!-- Generated by tutorial_keyboard.py: edit that, not this. -->
<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">
  <defs>
    <linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#101c34"/>
      <stop offset="1" stop-color="#04070e"/>
    </linearGradient>
    <linearGradient id="plate" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2a3142"/>
      <stop offset="1" stop-color="#12161f"/>
    </linearGradient>
    <linearGradient id="cap" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#fff" stop-opacity="0.38"/>
      <stop offset="0.45" stop-color="#fff" stop-opacity="0.05"/>
      <stop offset="1" stop-color="#000" stop-opacity="0.22"/>
    </linearGradient>
    <linearGradient id="finger" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#000" stop-opacity="0.22"/>
      <stop offset="0.35" stop-color="#fff" stop-opacity="0.3"/>
      <stop offset="0.6" stop-color="#fff" stop-opacity="0.05"/>
      <stop offset="1" stop-color="#000" stop-opacity="0.3"/>
    </linearGradient>
    <linearGradient id="palm" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#e9d6c8"/>
      <stop offset="1" stop-color="#9c8676"/>
    </linearGradient>
    <filter id="soft" x="-10%" y="-50%" width="120%" height="200%"><feGaussianBlur stdDeviation="1.5"/></filter>
    <style>
      text {{ font-family: "DejaVu Sans"; text-anchor: middle; }}
      .big {{ font-size: 12.5px; font-weight: bold; }}
      .small {{ font-size: 6.5px; }}
      .arrow {{ font-size: 11px; font-weight: bold; }}
      .num {{ font-size: 10px; font-weight: bold; fill: #10131a; font-family: "DejaVu Serif"; }}
      .palm {{ font-size: 8px; font-weight: bold; fill: #5a4638; letter-spacing: 1px; }}
    </style>
  </defs>
  <rect width="{WIDTH}" height="{HEIGHT}" fill="url(#bg)"/>
  <rect x="2" y="2" width="{WIDTH - 4}" height="{5 * ROW + 10}" rx="6" fill="url(#plate)" stroke="#4a5468" stroke-width="1"/>
  {keyboard()}
  {hand("left")}
  {hand("right")}
</svg>''')


if __name__ == "__main__":
    main()
