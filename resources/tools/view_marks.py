#!/usr/bin/env python3
"""Draws the editing view's thread-cut marks into deskres/:

- cut9193.png: a thread cut, 13 x 13: open scissors in dark red;
- cut9196.png: a thread cut followed by a colour change, 13 x 13: the scissors with a split
  swatch of two colours in the lower right corner.

The background is RGB(0, 255, 255), which the view leaves unpainted. deskres/viewmarks.txt
names them. Run this after changing a drawing and commit the pictures.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "deskres")

CLEAR = (0, 255, 255)
BLADE = (160, 0, 0)
RING = (60, 60, 60)
SIZE = 13


def png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def scissors():
    p = [[CLEAR for _ in range(SIZE)] for _ in range(SIZE)]
    # Two blades crossing above the middle.
    for i in range(8):
        p[i][2 + i] = BLADE
        p[i][10 - i] = BLADE
    # Two finger rings below them.
    for cx in (3, 9):
        for dx, dy in ((-1, -1), (0, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (0, 1), (1, 1)):
            p[10 + dy][cx + dx] = RING
    return p


def main():
    png(os.path.join(OUT, "cut9193.png"), scissors())
    changed = scissors()
    for y in range(8, SIZE):
        for x in range(8, SIZE):
            changed[y][x] = (0, 120, 220) if x + y < 20 else (240, 200, 0)
    png(os.path.join(OUT, "cut9196.png"), changed)
    with open(os.path.join(OUT, "viewmarks.txt"), "w") as f:
        f.write("# The editing view's thread-cut marks, drawn by resources/tools/view_marks.py.\n")
        f.write('bitmap 9193 "cut9193.png"\n')
        f.write('bitmap 9196 "cut9196.png"\n')


main()
