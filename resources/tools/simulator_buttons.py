#!/usr/bin/env python3
"""Draws the stitch simulator pane's button pictures into deskres/:

- simu2630.png: the icon strip, seven 16 x 16 icons side by side: play, pause, stop, colour block
  (three thread bars), hoop part (a hoop ring), to start and to end;
- simu2631.png: the step buttons' picture, 12 x 12: a needle with its eye;
- simu2632.png and simu2633.png: the mode button, 12 x 14: a chevron up (extended layout, fold
  it) and down (compact layout, unfold it).

The background is RGB(192, 192, 192), which the buttons leave unpainted. deskres/simulator.txt
names them. Run this after changing a drawing and commit the pictures.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "deskres")

CLEAR = (192, 192, 192)
INK = (30, 60, 120)
GREEN = (20, 140, 60)
RED = (190, 30, 30)
THREADS = [(200, 40, 40), (40, 140, 60), (40, 70, 190)]
RING = (120, 80, 40)


def png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def blank(width, height):
    return [[CLEAR for _ in range(width)] for _ in range(height)]


def triangle(p, x0, right, colour):
    # A triangle 10 high pointing right (or left) from column x0.
    for y in range(3, 13):
        reach = 5 - abs(y - 7.5) + 0.5
        for i in range(int(reach * 1.6) + 1):
            x = x0 + i if right else x0 - i
            if 0 <= x < 16:
                p[y][x] = colour


def icon(kind):
    p = blank(16, 16)
    if kind == "play":
        triangle(p, 5, True, GREEN)
    elif kind == "pause":
        for y in range(3, 13):
            for x in (4, 5, 6, 9, 10, 11):
                p[y][x] = INK
    elif kind == "stop":
        for y in range(4, 12):
            for x in range(4, 12):
                p[y][x] = RED
    elif kind == "block":
        for i, colour in enumerate(THREADS):
            for y in range(3, 13):
                for x in range(3 + i * 4, 6 + i * 4):
                    p[y][x] = colour
    elif kind == "part":
        for y in range(16):
            for x in range(16):
                d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
                if 4.5 <= d <= 6.5:
                    p[y][x] = RING
    elif kind == "start":
        for y in range(3, 13):
            p[y][3] = INK
            p[y][4] = INK
        triangle(p, 12, False, INK)
    elif kind == "end":
        for y in range(3, 13):
            p[y][11] = INK
            p[y][12] = INK
        triangle(p, 3, True, INK)
    return p


def strip():
    icons = [icon(k) for k in ("play", "pause", "stop", "block", "part", "start", "end")]
    return [sum((ic[y] for ic in icons), []) for y in range(16)]


def needle():
    p = blank(12, 12)
    for i in range(10):
        p[10 - i][1 + i] = INK
    p[1][9] = p[2][10] = p[1][10] = INK
    p[2][9] = CLEAR
    return p


def chevron(up):
    p = blank(12, 14)
    for i in range(5):
        for t in range(2):
            y = (9 - i + t) if up else (4 + i + t)
            p[y][1 + i] = INK
            p[y][10 - i] = INK
    return p


def main():
    png(os.path.join(OUT, "simu2630.png"), strip())
    png(os.path.join(OUT, "simu2631.png"), needle())
    png(os.path.join(OUT, "simu2632.png"), chevron(True))
    png(os.path.join(OUT, "simu2633.png"), chevron(False))


if __name__ == "__main__":
    main()
