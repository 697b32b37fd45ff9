#!/usr/bin/env python3
"""Draws the editing view's marks into deskres/:

- cut9193.png: a thread cut, 13 x 13: open scissors in dark red;
- cut9196.png: a thread cut followed by a colour change, 13 x 13: the scissors with a split
  swatch of two colours in the lower right corner;
- mark2015.png to mark2018.png: the entry and exit points of an outline's line and region, 16 x 16:
  a flag on a pole, green for an entry and red for an exit, hollow for the line and filled for the
  region, with "L" or "R" beside it.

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


ENTRY = (0, 150, 60)
EXIT = (200, 20, 20)
DARK = (40, 40, 40)
LETTERS = {
    "L": ["1..", "1..", "1..", "1..", "111"],
    "R": ["11.", "1.1", "11.", "1.1", "1.1"],
}


def flag(colour, filled, letter):
    p = [[CLEAR for _ in range(16)] for _ in range(16)]
    # The pole.
    for y in range(2, 15):
        p[y][3] = DARK
    # The flag: a triangle pointing right from the pole's top.
    for y in range(2, 9):
        reach = 4 + (3 - abs(y - 5)) * 3
        for x in range(4, reach + 1):
            edge = x == reach or y in (2, 8) or x == 4
            if filled or edge:
                p[y][x] = colour
    for row, line in enumerate(LETTERS[letter]):
        for col, c in enumerate(line):
            if c == "1":
                p[10 + row][8 + col] = DARK
    return p


def main():
    png(os.path.join(OUT, "cut9193.png"), scissors())
    changed = scissors()
    for y in range(8, SIZE):
        for x in range(8, SIZE):
            changed[y][x] = (0, 120, 220) if x + y < 20 else (240, 200, 0)
    png(os.path.join(OUT, "cut9196.png"), changed)
    marks = {2015: (ENTRY, False, "L"), 2016: (EXIT, False, "L"), 2017: (ENTRY, True, "R"), 2018: (EXIT, True, "R")}
    for ident, (colour, filled, letter) in marks.items():
        png(os.path.join(OUT, "mark%d.png" % ident), flag(colour, filled, letter))
    with open(os.path.join(OUT, "viewmarks.txt"), "w") as f:
        f.write("# The editing view's marks, drawn by resources/tools/view_marks.py.\n")
        f.write('bitmap 9193 "cut9193.png"\n')
        f.write('bitmap 9196 "cut9196.png"\n')
        for ident in sorted(marks):
            f.write('bitmap %d "mark%d.png"\n' % (ident, ident))


main()
