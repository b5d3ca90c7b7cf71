#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Converts rendered PNGs into the formats the game loads.

Standard library only, so the asset build needs no Python packages:
  imgtool.py ppm    IN.png OUT.ppm   flatten onto black, binary PPM for cjpeg
  imgtool.py bmp    IN.png OUT.bmp   24-bit bottom-up BI_RGB bitmap
  imgtool.py button IN.png OUT.bmp   as bmp, but everything outside the
                                     rounded bar becomes exactly #000000 (the
                                     colour keyed transparent at run time) and
                                     nothing inside it may be exactly #000000
  imgtool.py ico    IN.png OUT.ico   32x32, 16-colour palette icon with AND mask
"""

import struct
import sys
import zlib


def read_png(path):
    """Returns (width, height, rows) with rows of RGBA tuples."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA, non-interlaced")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    prev = bytearray(stride)
    rows = []
    for y in range(height):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        prev = line
        if bpp == 4:
            rows.append([tuple(line[i:i + 4]) for i in range(0, stride, 4)])
        else:
            rows.append([tuple(line[i:i + 3]) + (255,) for i in range(0, stride, 3)])
    return width, height, rows


def on_black(rows):
    """Composites premultiplied-looking RGBA over black, giving RGB rows."""
    return [[(r * a // 255, g * a // 255, b * a // 255) for r, g, b, a in row] for row in rows]


def write_ppm(path, width, height, rgb):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(bytes(c for row in rgb for px in row for c in px))


def write_bmp(path, width, height, rgb):
    pad = (4 - width * 3 % 4) % 4
    image = bytearray()
    for row in reversed(rgb):
        for r, g, b in row:
            image += bytes((b, g, r))
        image += bytes(pad)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(image), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + image)


def inside_capsule(x, y, width, height):
    """Pixel-centre test against the button bar: a rectangle with round ends."""
    r = height / 2.0
    px, py = x + 0.5, y + 0.5
    cx = min(max(px, r), width - r)
    return (px - cx) ** 2 + (py - r) ** 2 <= (r - 0.25) ** 2


def key_button(width, height, rgb):
    out = []
    for y, row in enumerate(rgb):
        line = []
        for x, px in enumerate(row):
            if not inside_capsule(x, y, width, height):
                px = (0, 0, 0)
            elif px == (0, 0, 0):
                px = (1, 1, 2)
            line.append(px)
        out.append(line)
    return out


# The icon palette: the fixed colours of the bird, flames and leaves.
ICON_PALETTE = [
    (0, 0, 0), (255, 255, 255), (208, 216, 232), (120, 134, 164),
    (12, 20, 54), (34, 54, 120), (255, 240, 150), (255, 190, 40),
    (245, 120, 25), (200, 50, 20), (120, 30, 12), (170, 230, 90),
    (70, 170, 55), (25, 100, 40), (70, 100, 180), (255, 214, 90),
]


def nearest(colour):
    r, g, b = colour
    return min(range(len(ICON_PALETTE)),
               key=lambda i: 3 * (ICON_PALETTE[i][0] - r) ** 2
               + 4 * (ICON_PALETTE[i][1] - g) ** 2 + 2 * (ICON_PALETTE[i][2] - b) ** 2)


def write_ico(path, width, height, rows):
    if (width, height) != (32, 32):
        raise ValueError("icon must be 32x32")
    xor, mask = bytearray(), bytearray()
    for row in reversed(rows):
        indices = [nearest((r, g, b)) if a >= 128 else 0 for r, g, b, a in row]
        for i in range(0, width, 2):
            xor.append(indices[i] << 4 | indices[i + 1])
        bits = 0
        for x, px in enumerate(row):
            if px[3] < 128:
                bits |= 1 << (31 - x)
        mask += struct.pack(">I", bits)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in ICON_PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0,
                       len(xor) + len(mask), 0, 0, 16, 0)
    image = info + palette + xor + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(header + entry + image)


def main(argv):
    if len(argv) != 4 or argv[1] not in ("ppm", "bmp", "button", "ico"):
        sys.exit(__doc__)
    mode, src, dst = argv[1:]
    width, height, rows = read_png(src)
    if mode == "ico":
        write_ico(dst, width, height, rows)
        return
    rgb = on_black(rows)
    if mode == "ppm":
        write_ppm(dst, width, height, rgb)
    elif mode == "bmp":
        write_bmp(dst, width, height, rgb)
    else:
        write_bmp(dst, width, height, key_button(width, height, rgb))


if __name__ == "__main__":
    main(sys.argv)
