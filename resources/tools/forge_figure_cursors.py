#!/usr/bin/env python3
"""Draws the tracing program's figure-tool cursors and the sewing-order window's button icons
into forgeres/ (32 x 32, black lines with a white rim on a transparent ground):

- cursor149.png polyline: the cross with a small polyline of three nodes;
- cursor150.png region attributes: the cross with a filled area;
- cursor152.png, cursor154.png line attributes: the cross with one line, or with a chain of two;
- cursor166.png node editing: the arrow with a hollow node; cursor678.png the same with a second
  node joined to it (Alt: the node snaps);
- cursor167.png holes: the cross with a ring;
- cursor194.png turning: a circular arrow round the hot spot;
- cursor307.png, cursor308.png moving: the four-way arrow, with a plus while Ctrl copies;
- cursor333.png, cursor334.png, cursor335.png stamps: the cross with a patterned stamp (over the
  current area, a pattern chosen), a dotted frame (elsewhere), a crossed frame (no pattern yet);
- icon317.png to icon320.png the move buttons (to the front, one forward, one back, to the back)
  and icon321.png the zoom switch (a magnifier).

forgeres/program.txt names them with their hot spots. Run this after changing a drawing and
commit the pictures.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "forgeres")
SIZE = 32
INK = (0, 0, 0, 255)
RIM = (255, 255, 255, 255)
NONE = (0, 0, 0, 0)


class Canvas:
    def __init__(self):
        self.ink = [[False] * SIZE for _ in range(SIZE)]

    def dot(self, x, y):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.ink[y][x] = True

    def line(self, x0, y0, x1, y1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n))

    def rect(self, l, t, r, b, fill=False, dotted=False):
        for y in range(t, b + 1):
            for x in range(l, r + 1):
                edge = x in (l, r) or y in (t, b)
                if (fill or edge) and not (dotted and edge and (x + y) % 2):
                    self.dot(x, y)

    def ring(self, cx, cy, r, start=0.0, end=360.0):
        steps = int(8 * r) + 8
        for i in range(steps + 1):
            a = math.radians(start + (end - start) * i / steps)
            self.dot(round(cx + r * math.cos(a)), round(cy - r * math.sin(a)))

    def cross(self, arm=11):
        self.line(15, 15 - arm, 15, 15 + arm)
        self.line(15 - arm, 15, 15 + arm, 15)

    def arrow(self):
        # The pointer with its tip at (0, 0).
        for y in range(0, 17):
            self.dot(0, y)
        self.line(0, 0, 11, 11)
        self.line(11, 11, 6, 11)
        self.line(6, 11, 9, 17)
        self.line(0, 16, 4, 12)
        self.line(4, 12, 7, 18)
        self.line(7, 18, 9, 17)

    def save(self, name):
        pixels = []
        for y in range(SIZE):
            row = []
            for x in range(SIZE):
                if self.ink[y][x]:
                    row.append(INK)
                elif any(0 <= x + dx < SIZE and 0 <= y + dy < SIZE and self.ink[y + dy][x + dx]
                         for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                    row.append(RIM)
                else:
                    row.append(NONE)
            pixels.append(row)
        write_png(os.path.join(OUT, name), pixels)


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def four_way(c):
    c.line(15, 3, 15, 27)
    c.line(3, 15, 27, 15)
    for (tx, ty, dx, dy) in ((15, 3, 1, 1), (15, 27, 1, -1), (3, 15, 1, 1), (27, 15, -1, 1)):
        for k in range(1, 5):
            if tx == 15:
                c.dot(tx - k, ty + dy * k)
                c.dot(tx + k, ty + dy * k)
            else:
                c.dot(tx + dx * k, ty - k)
                c.dot(tx + dx * k, ty + k)


def main():
    c = Canvas(); c.cross(); c.line(19, 28, 23, 20); c.line(23, 20, 29, 25)
    for x, y in ((19, 28), (23, 20), (29, 25)):
        c.rect(x - 1, y - 1, x + 1, y + 1, fill=True)
    c.save("cursor149.png")

    c = Canvas(); c.cross(); c.rect(19, 19, 29, 29); c.rect(21, 21, 27, 27, fill=True)
    c.save("cursor150.png")

    c = Canvas(); c.cross(); c.line(19, 29, 29, 19); c.line(20, 29, 29, 20)
    c.save("cursor152.png")

    c = Canvas(); c.cross(); c.line(18, 29, 23, 21); c.line(23, 21, 29, 27); c.rect(22, 20, 24, 22, fill=True)
    c.save("cursor154.png")

    c = Canvas(); c.arrow(); c.rect(16, 18, 21, 23)
    c.save("cursor166.png")

    c = Canvas(); c.arrow(); c.rect(14, 18, 19, 23); c.line(19, 20, 24, 20); c.rect(24, 18, 29, 23, fill=True)
    c.save("cursor678.png")

    c = Canvas(); c.cross(); c.ring(24, 24, 5); c.ring(24, 24, 2)
    c.save("cursor167.png")

    c = Canvas(); c.ring(15, 15, 9, 40, 330); c.line(22, 10, 22, 4); c.line(22, 10, 28, 10)
    c.line(14, 15, 16, 15); c.line(15, 14, 15, 16)
    c.save("cursor194.png")

    c = Canvas(); four_way(c)
    c.save("cursor308.png")
    c = Canvas(); four_way(c); c.line(23, 26, 29, 26); c.line(26, 23, 26, 29)
    c.save("cursor307.png")

    c = Canvas(); c.cross(); c.rect(19, 19, 29, 29)
    for k in range(21, 29, 3):
        c.line(k, 21, k, 27)
    c.save("cursor333.png")
    c = Canvas(); c.cross(); c.rect(19, 19, 29, 29, dotted=True)
    c.save("cursor334.png")
    c = Canvas(); c.cross(); c.rect(19, 19, 29, 29); c.line(19, 19, 29, 29); c.line(19, 29, 29, 19)
    c.save("cursor335.png")

    def triangle(c, right, bar):
        # A filled triangle pointing left (or right), with a bar at its point.
        for k in range(11):
            x = 10 + k if not right else 21 - k
            c.line(x, 15 - k, x, 16 + k)
        if bar:
            x = 6 if not right else 25
            c.rect(x, 4, x + 1, 27, fill=True)

    c = Canvas(); triangle(c, False, True); c.save("icon317.png")
    c = Canvas(); triangle(c, False, False); c.save("icon318.png")
    c = Canvas(); triangle(c, True, False); c.save("icon319.png")
    c = Canvas(); triangle(c, True, True); c.save("icon320.png")
    c = Canvas(); c.ring(13, 13, 8); c.ring(13, 13, 7); c.line(19, 19, 27, 27); c.line(20, 19, 28, 27)
    c.line(19, 20, 27, 28); c.save("icon321.png")


if __name__ == "__main__":
    main()
