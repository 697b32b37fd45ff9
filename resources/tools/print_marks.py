#!/usr/bin/env python3
"""Draws the pictures of the printed work sheets into deskres/:

- print2002.png, print2003.png: the hoop of the position diagram, 20 x 32 upright and 32 x 20
  turned: a dark grey hoop ring with its clamp;
- print2501.png to print2504.png: which half a half page shows: a page outline with the printed
  half filled in blue, 16 x 24 for designs not wider than high (top, then bottom half) and
  24 x 16 for wide ones (left, then right half).

deskres/printmarks.txt names them. Run this after changing a drawing and commit the pictures.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "deskres")

WHITE = (255, 255, 255)
RING = (70, 70, 70)
CLAMP = (150, 150, 150)
EDGE = (0, 0, 0)
FILL = (40, 90, 200)


def png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def hoop(width, height):
    p = [[WHITE for _ in range(width)] for _ in range(height)]
    for y in range(height):
        for x in range(width):
            edge = x in (1, width - 2) or y in (1, height - 2)
            corner = (x in (1, width - 2)) and (y in (1, height - 2))
            if edge and not corner:
                p[y][x] = RING
    # The clamp on the hoop's far side.
    if width < height:
        for x in range(width // 2 - 3, width // 2 + 3):
            p[0][x] = CLAMP
            p[1][x] = CLAMP
    else:
        for y in range(height // 2 - 3, height // 2 + 3):
            p[y][width - 1] = CLAMP
            p[y][width - 2] = CLAMP
    return p


def half(width, height, first):
    p = [[WHITE for _ in range(width)] for _ in range(height)]
    tall = width <= height
    for y in range(height):
        for x in range(width):
            if x in (0, width - 1) or y in (0, height - 1):
                p[y][x] = EDGE
            elif tall and ((y < height // 2) == first):
                p[y][x] = FILL
            elif not tall and ((x < width // 2) == first):
                p[y][x] = FILL
    return p


def main():
    pictures = {
        2002: hoop(20, 32),
        2003: hoop(32, 20),
        2501: half(16, 24, True),
        2502: half(16, 24, False),
        2503: half(24, 16, True),
        2504: half(24, 16, False),
    }
    lines = ["# The pictures of the printed work sheets, drawn by resources/tools/print_marks.py."]
    for number, pixels in pictures.items():
        name = "print%d.png" % number
        png(os.path.join(OUT, name), pixels)
        lines.append('bitmap %d "%s"' % (number, name))
    with open(os.path.join(OUT, "printmarks.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
