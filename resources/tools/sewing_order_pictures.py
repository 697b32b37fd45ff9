#!/usr/bin/env python3
"""Draws the sewing-order pane's pictures into deskres/:

- film9185.png: toolbar 9185, five 16 x 16 images on light grey (192, 192, 192), the bars' key: to first, up, down, to last and the
  thread colour button, whose swatch (x 68..75, y 4..11) the pane paints in the selection's colour;
- film9190.png: toolbar 9190, six images: fit to part, colour groups, select in view, thread cut
  (its glyph at x 48..63, y 2..14, blanked on single-needle hoops), select all, lock;
- film9172.png, film9187.png: the lock marker and the mixed lock marker;
- film9191.png, film9192.png: the thread-cut marker and the mixed one;
- film9197.png: the cutwork marker.
The markers' background is cyan (0, 255, 255), their transparent key. deskres/sewingorder.txt
names them. Run this after changing a drawing and commit the pictures.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "deskres")
INK = (30, 60, 120, 255)
# The bars' transparent key: the window layer's bitmaps carry no alpha once the program
# recolours them.
NONE = (192, 192, 192, 255)
CYAN = (0, 255, 255, 255)
RED = (190, 30, 30, 255)
GREY = (120, 120, 120, 255)


def png(path, pixels, alpha):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for p in row for c in (p if alpha else p[:3])) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def canvas(w, h, fill):
    return [[fill for _ in range(w)] for _ in range(h)]


def box(p, x0, y0, x1, y1, c):
    for y in range(y0, y1):
        for x in range(x0, x1):
            p[y][x] = c


def arrow(p, ox, up, bar):
    # A triangle pointing up or down, with a bar at its tip for the "to first/last" buttons.
    for i in range(6):
        y = 4 + i if up else 11 - i
        box(p, ox + 8 - i - 1, y, ox + 8 + i + 1, y + 1, INK)
    if bar:
        y = 2 if up else 13
        box(p, ox + 2, y, ox + 14, y + 1, INK)


def lock(p, ox, oy, c):
    box(p, ox + 3, oy + 6, ox + 11, oy + 13, c)
    box(p, ox + 4, oy + 2, ox + 5, oy + 6, c)
    box(p, ox + 9, oy + 2, ox + 10, oy + 6, c)
    box(p, ox + 4, oy + 2, ox + 10, oy + 3, c)


def scissors(p, ox, oy, c):
    for i in range(8):
        p[oy + 2 + i][ox + 4 + i] = c
        p[oy + 2 + i][ox + 11 - i] = c
    box(p, ox + 2, oy + 10, ox + 6, oy + 13, c)
    box(p, ox + 10, oy + 10, ox + 14, oy + 13, c)


def main():
    bar = canvas(80, 16, NONE)
    arrow(bar, 0, True, True)
    arrow(bar, 16, True, False)
    arrow(bar, 32, False, False)
    arrow(bar, 48, False, True)
    box(bar, 67, 3, 77, 13, INK)
    box(bar, 68, 4, 76, 12, (255, 255, 255, 255))
    png(os.path.join(OUT, "film9185.png"), bar, False)

    bar = canvas(96, 16, NONE)
    box(bar, 3, 3, 13, 13, INK)
    box(bar, 5, 5, 11, 11, NONE)
    for i, c in enumerate([(200, 40, 40, 255), (40, 140, 60, 255), (40, 70, 190, 255)]):
        box(bar, 18 + 4 * i, 3, 21 + 4 * i, 13, c)
    for i in range(10):
        box(bar, 36 + i // 2, 3 + i, 38 + i // 2, 4 + i, INK)
    scissors(bar, 48, 1, INK)
    box(bar, 66, 3, 78, 13, INK)
    box(bar, 68, 5, 76, 11, NONE)
    lock(bar, 81, 1, INK)
    png(os.path.join(OUT, "film9190.png"), bar, False)

    for name, colour in (("film9172.png", INK), ("film9187.png", GREY)):
        p = canvas(16, 16, CYAN)
        lock(p, 1, 1, colour)
        png(os.path.join(OUT, name), p, False)
    for name, colour in (("film9191.png", RED), ("film9192.png", GREY)):
        p = canvas(16, 16, CYAN)
        scissors(p, 0, 0, colour)
        png(os.path.join(OUT, name), p, False)
    p = canvas(12, 12, CYAN)
    for i in range(12):
        if i % 3 != 2:
            box(p, i, 5, i + 1, 7, RED)
    png(os.path.join(OUT, "film9197.png"), p, False)


if __name__ == "__main__":
    main()
