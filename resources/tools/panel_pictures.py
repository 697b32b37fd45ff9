#!/usr/bin/env python3
"""Draws the pictures of the sewing-attribute panels into deskres: the slider-end icons of the
line panels (sparse and dense zigzag, short and long run stitches, narrow and wide zigzag), the
stem type buttons, the slider-end bitmaps of the stem and candlewicking panels, the dial's
cursor, the cross stitch slider ends and the three net fill patterns (as panel buttons and as the
cutwork wizard's list pictures). Each is a small rendering of the stitch it stands for: thread lines with needle points.
panels.txt names them by id. Run this after changing a drawing and commit the pictures it writes.
"""

import math
import os
import struct
import zlib

THREAD = (40, 60, 140, 255)
NEEDLE = (200, 30, 30, 255)
CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)


class Canvas:
    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.pixels = [[background] * width for _ in range(height)]

    def dot(self, x, y, colour):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, colour, thick=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dx in range(thick):
                for dy in range(thick):
                    self.dot(x + dx - thick // 2, y + dy - thick // 2, colour)

    def polyline(self, points, colour, thick=1):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            self.line(x0, y0, x1, y1, colour, thick)

    def needles(self, points):
        for x, y in points:
            self.dot(x, y, NEEDLE)

    def disc(self, cx, cy, r, colour):
        for y in range(self.height):
            for x in range(self.width):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.pixels[y][x] = colour

    def png(self):
        raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in self.pixels)
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def zigzag(pitch, width, size=16):
    """A zigzag across the icon, its points pitch apart, width high."""
    c = Canvas(size, size, CLEAR)
    top, bottom = (size - width) / 2, (size + width) / 2
    points, x, up = [], 1.0, False
    while x <= size - 2:
        points.append((x, top if up else bottom))
        up = not up
        x += pitch
    c.polyline(points, THREAD)
    c.needles(points)
    return c


def run(pitch, size=16):
    c = Canvas(size, size, CLEAR)
    y = size / 2
    points = []
    x = 1.0
    while x <= size - 2:
        points.append((x, y))
        x += pitch
    c.polyline(points, THREAD, 2)
    c.needles([(px, y - 1) for px, _ in points])
    return c


def stem(slant, size=24):
    """Stem stitches overlapping along a line, leaning by slant."""
    c = Canvas(size, size, CLEAR)
    for i in range(5):
        x = 3 + i * 4
        c.line(x, size / 2 + slant, x + 6, size / 2 - slant, THREAD, 2)
        c.needles([(x, size / 2 + slant), (x + 6, size / 2 - slant)])
    return c


def stem_width(width, size=20):
    c = Canvas(size, size, WHITE)
    for i in range(4):
        x = 2 + i * 4
        c.line(x, size / 2 + width / 2, x + 5, size / 2 - width / 2, THREAD, 1)
    return c


def knots(radius, gap, size=20):
    c = Canvas(size, size, WHITE)
    y = size / 2
    c.line(0, y, size - 1, y, THREAD)
    x = radius + 1
    while x + radius < size:
        c.disc(x, y, radius, THREAD)
        x += 2 * radius + gap
    return c


def net(gap, size=16):
    """A net of crossing threads, gap pixels apart."""
    c = Canvas(size, size, CLEAR)
    x = 1
    while x < size:
        c.line(x, 0, x, size - 1, THREAD)
        c.line(0, x, size - 1, x, THREAD)
        x += gap
    return c


def crosses(arm, size=16):
    """Cross stitches of arm pixels, as many as fit: small crosses for the slider's small end."""
    c = Canvas(size, size, CLEAR)
    step = arm + 2
    y = 1
    while y + arm < size:
        x = 1
        while x + arm < size:
            c.line(x, y, x + arm, y + arm, THREAD)
            c.line(x + arm, y, x, y + arm, THREAD)
            c.needles([(x, y), (x + arm, y), (x, y + arm), (x + arm, y + arm)])
            x += step
        y += step
    return c


def net_pattern(kind, width, height):
    """The net fill's patterns: 0 square, 1 diagonal, 2 diamonds of two slants, on white."""
    c = Canvas(width, height, WHITE)
    gap = 6
    if kind == 0:
        for x in range(1, width, gap):
            c.line(x, 0, x, height - 1, THREAD)
        for y in range(1, height, gap):
            c.line(0, y, width - 1, y, THREAD)
    elif kind == 1:
        for d in range(-height, width, gap):
            c.line(d, 0, d + height, height, THREAD)
            c.line(d + height, 0, d, height, THREAD)
    else:
        for d in range(-height, width + height, gap * 2):
            c.line(d, 0, d + height / 2, height, THREAD)
            c.line(d + height, 0, d + height / 2, height, THREAD)
        for y in range(1, height, gap):
            c.line(0, y, width - 1, y, THREAD)
    return c


def dial_cursor():
    """A ring with an arrow head: turning the dial. The hot spot is its middle."""
    c = Canvas(32, 32, CLEAR)
    for a in range(0, 300, 3):
        r = math.radians(a)
        c.dot(16 + 9 * math.cos(r), 16 - 9 * math.sin(r), (0, 0, 0, 255))
        c.dot(16 + 10 * math.cos(r), 16 - 10 * math.sin(r), (255, 255, 255, 255))
    tip = (16 + 9 * math.cos(math.radians(300)), 16 - 9 * math.sin(math.radians(300)))
    c.line(tip[0], tip[1], tip[0] - 5, tip[1] - 1, (0, 0, 0, 255))
    c.line(tip[0], tip[1], tip[0] - 1, tip[1] - 5, (0, 0, 0, 255))
    c.line(13, 16, 19, 16, (0, 0, 0, 255))
    c.line(16, 13, 16, 19, (0, 0, 0, 255))
    return c


PICTURES = [
    ("icon", 7105, "panel7105.png", lambda: zigzag(4, 10)),
    ("icon", 7106, "panel7106.png", lambda: zigzag(1.5, 10)),
    ("icon", 7111, "panel7111.png", lambda: run(3)),
    ("icon", 7112, "panel7112.png", lambda: run(6)),
    ("icon", 7113, "panel7113.png", lambda: zigzag(2, 4)),
    ("icon", 7114, "panel7114.png", lambda: zigzag(2, 13)),
    ("icon", 7177, "panel7177.png", lambda: net(7)),
    ("icon", 7178, "panel7178.png", lambda: net(3)),
    ("icon", 7157, "panel7157.png", lambda: stem(5)),
    ("icon", 7158, "panel7158.png", lambda: stem(-5)),
    ("bitmap", 7180, "panel7180.png", lambda: stem_width(3)),
    ("bitmap", 7181, "panel7181.png", lambda: stem_width(12)),
    ("bitmap", 7182, "panel7182.png", lambda: knots(2, 4)),
    ("bitmap", 7183, "panel7183.png", lambda: knots(4, 2)),
    ("bitmap", 7184, "panel7184.png", lambda: knots(2, 1)),
    ("bitmap", 7185, "panel7185.png", lambda: knots(2, 6)),
    ("cursor", 161, "panel161.png", dial_cursor),
    ("icon", 7107, "panel7107.png", lambda: crosses(3)),
    ("icon", 7108, "panel7108.png", lambda: crosses(13)),
    ("bitmap", 7174, "panel7174.png", lambda: net_pattern(0, 48, 32)),
    ("bitmap", 7175, "panel7175.png", lambda: net_pattern(1, 48, 32)),
    ("bitmap", 7176, "panel7176.png", lambda: net_pattern(2, 48, 32)),
    ("bitmap", "IDB_CUTWIZ_NETFILLPATTERN1", "netfill1.png", lambda: net_pattern(0, 64, 18)),
    ("bitmap", "IDB_CUTWIZ_NETFILLPATTERN2", "netfill2.png", lambda: net_pattern(1, 64, 18)),
    ("bitmap", "IDB_CUTWIZ_NETFILLPATTERN3", "netfill3.png", lambda: net_pattern(2, 64, 18)),
]


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "deskres")
    for _, _, name, draw in PICTURES:
        with open(os.path.join(folder, name), "wb") as out:
            out.write(draw().png())


if __name__ == "__main__":
    main()
