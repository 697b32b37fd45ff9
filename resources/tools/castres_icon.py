#!/usr/bin/env python3
"""Draws the link program's icon into castres/hoopcast.png, 32 x 32 with transparency: a hoop
with a stitched cross, and an arrow from it down to a machine's drive. castres/resources.txt
names it. Run this after changing the drawing and commit the picture.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "castres", "hoopcast.png")

SIZE = 32
CLEAR = (0, 0, 0, 0)
HOOP = (38, 84, 160, 255)
THREAD = (200, 40, 48, 255)
ARROW = (30, 130, 70, 255)
DRIVE = (90, 90, 96, 255)
LIGHT = (190, 190, 196, 255)


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def main():
    px = [[CLEAR for _ in range(SIZE)] for _ in range(SIZE)]
    # The hoop: a ring around (12, 12).
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x + 0.5 - 12, y + 0.5 - 12)
            if 8.2 <= d <= 10.6:
                px[y][x] = HOOP
    # A stitched cross inside it.
    for i in range(-4, 5):
        for t in (0, 1):
            px[12 + i][12 + i - t] = THREAD
            px[12 + i][12 - i - t] = THREAD
    # The drive: a box at the lower right with a light label.
    for y in range(23, 31):
        for x in range(20, 31):
            edge = y in (23, 30) or x in (20, 30)
            px[y][x] = DRIVE if edge or y > 27 else LIGHT
    # The arrow from the hoop down to the drive.
    for i in range(0, 7):
        for t in (0, 1):
            px[15 + i][15 + i + t] = ARROW
    for i in range(0, 5):
        for t in (0, 1):
            px[21 - t][21 - i] = ARROW
            px[21 - i][21 - t] = ARROW
    png(OUT, px)


if __name__ == "__main__":
    main()
