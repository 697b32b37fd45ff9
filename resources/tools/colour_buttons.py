#!/usr/bin/env python3
"""Draws the pictures of the thread colour user interface into deskres/:

- colour1460.png ... colour1463.png: the special entries' buttons (applique material, applique
  position, applique sewing, not defined), 40 x 24: the entry's swatch colour with its sign;
- needle9423.png ... needle9426.png: the cutwork needles 1 to 4 in a thread list's colour bar,
  34 x 14: a needle and as many dots as its number;
- and the same special entries for the tracing program: forgeres/colour1850.png ... 1853.

deskres/colourart.txt and forgeres/colourpicker.txt name them. Run this after changing a drawing and commit the pictures.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "deskres")
FORGE = os.path.join(HERE, "..", "forgeres")


def png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def canvas(width, height, color):
    return [[color for _ in range(width)] for _ in range(height)]


def frame(pixels, color):
    h, w = len(pixels), len(pixels[0])
    for x in range(w):
        pixels[0][x] = pixels[h - 1][x] = color
    for y in range(h):
        pixels[y][0] = pixels[y][w - 1] = color


DARK = (60, 60, 60)
SPECIALS = [
    (1460, (255, 200, 100), "material"),
    (1461, (255, 200, 150), "position"),
    (1462, (255, 200, 200), "sewing"),
    (1463, (220, 220, 220), "none"),
]


def special(color, sign):
    w, h = 40, 24
    p = canvas(w, h, color)
    frame(p, DARK)
    if sign == "material":  # a hatched patch
        for y in range(6, 18):
            for x in range(12, 28):
                if (x + y) % 4 == 0 or y in (6, 17) or x in (12, 27):
                    p[y][x] = DARK
    elif sign == "position":  # a dashed outline
        for x in range(12, 28):
            if x % 3:
                p[6][x] = p[17][x] = DARK
        for y in range(6, 18):
            if y % 3:
                p[y][12] = p[y][27] = DARK
    elif sign == "sewing":  # a zigzag stitch around a patch
        for x in range(10, 30):
            y = 6 + (x % 4)
            p[y][x] = p[y + 9][x] = DARK
    else:  # a cross
        for i in range(12):
            p[6 + i][14 + i] = DARK
            p[6 + i][25 - i] = DARK
    return p


def needle(number):
    w, h = 34, 14
    p = canvas(w, h, (255, 255, 255))
    for x in range(2, 22):
        p[7][x] = DARK
    for y in range(5, 10):
        p[y][2] = p[y][3] = DARK
    p[6][21] = p[8][21] = DARK
    for i in range(number):
        x = 24 + 2 * i
        p[6][x] = p[7][x] = DARK
    return p


def main():
    for ident, color, sign in SPECIALS:
        png(os.path.join(OUT, "colour%d.png" % ident), special(color, sign))
        png(os.path.join(FORGE, "colour%d.png" % (ident - 1460 + 1850)), special(color, sign))
    for n in range(4):
        png(os.path.join(OUT, "needle%d.png" % (9423 + n)), needle(n + 1))


if __name__ == "__main__":
    main()
