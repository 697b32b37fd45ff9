#!/usr/bin/env python3
"""Draws the hint area's pictures: deskres/hint2162.png ... hint2177.png.

2162 and 2163 show a line's corner sewn round (sharp corners off) and pointed (on); 2164 to 2166
the connection run between two letters at the base line, the shortest way and at the top; 2176
and 2177 the two cutting needles, the blade across the line and along it. Black and grey lines
on white, 24-bit. deskres/resources.txt names them by id. Run this after changing a drawing and
commit the pictures it writes.
"""

import math
import os
import struct
import zlib

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (150, 150, 150)
RED = (220, 0, 0)


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[WHITE] * width for _ in range(height)]

    def dot(self, x, y, colour, size=1):
        for dy in range(size):
            for dx in range(size):
                px, py = int(round(x)) + dx - size // 2, int(round(y)) + dy - size // 2
                if 0 <= px < self.width and 0 <= py < self.height:
                    self.pixels[py][px] = colour

    def line(self, a, b, colour, size=1):
        steps = int(max(abs(b[0] - a[0]), abs(b[1] - a[1]))) + 1
        for i in range(steps + 1):
            t = i / steps
            self.dot(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, colour, size)

    def polyline(self, points, colour, size=1):
        for a, b in zip(points, points[1:]):
            self.line(a, b, colour, size)

    def mark(self, x, y):
        self.dot(x, y, BLACK, 3)

    def png(self, path):
        raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                    + chunk(b"IEND", b""))


def corner(sharp):
    p = Picture(110, 80)
    # A satin column running right, turning down at (70, 20).
    p.polyline([(10, 25), (70, 25), (70, 75)], GREY)
    for x in range(12, 62, 4):
        p.line((x, 15), (x + 2, 35), BLACK)
    if sharp:
        p.polyline([(62, 15), (85, 15), (80, 25)], BLACK)
        p.polyline([(62, 35), (60, 35), (80, 15), (80, 75)], BLACK)
    else:
        for k in range(9):
            a = math.pi / 2 * k / 8
            p.line((66 + 4 * math.sin(a), 29 + 4 * math.cos(a)), (62 + 20 * math.sin(a), 35 - 20 * math.cos(a)),
                   BLACK)
    for y in range(40, 76, 4):
        p.line((60, y), (80, y + 2), BLACK)
    return p


def letters(mode):
    p = Picture(120, 80)
    # Two letter shapes: an "l" and an "o".
    p.polyline([(20, 10), (30, 10), (30, 70), (20, 70), (20, 10)], BLACK)
    cx, cy, r = 85, 50, 20
    p.polyline([(cx + r * math.cos(t / 20 * 2 * math.pi), cy + r * math.sin(t / 20 * 2 * math.pi))
                for t in range(21)], BLACK)
    if mode == 0:
        run = [(30, 70), (85, 70)]
    elif mode == 1:
        run = [(30, 50), (65, 50)]
    else:
        run = [(30, 10), (85, 10), (85, 30)]
    p.polyline(run, RED, 2)
    for x, y in run:
        p.mark(x, y)
    return p


def needle(along):
    p = Picture(90, 80)
    p.line((10, 65), (80, 65), GREY, 2)
    p.polyline([(42, 5), (48, 5), (48, 45), (45, 58), (42, 45), (42, 5)], BLACK)
    p.polyline([(43, 8), (47, 8), (47, 14), (43, 14), (43, 8)], BLACK)
    if along:
        p.line((30, 65), (60, 65), RED, 3)
    else:
        p.line((45, 55), (45, 75), RED, 3)
    return p


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "deskres")
    pictures = {2162: corner(False), 2163: corner(True), 2164: letters(0), 2165: letters(1), 2166: letters(2),
                2176: needle(False), 2177: needle(True)}
    for number, picture in pictures.items():
        picture.png(os.path.join(folder, "hint%d.png" % number))


if __name__ == "__main__":
    main()
