#!/usr/bin/env python3
"""Draws the pictures of the sewing-attribute panels into deskres: the slider-end icons of the
line panels (sparse and dense zigzag, short and long run stitches, narrow and wide zigzag), the
stem type buttons, the slider-end bitmaps of the stem and candlewicking panels, the dial's
cursor, the gradation dialog's eight presets, the region underlay types, the motif arrangements, the motif's size slider ends and its interval and offset illustrations, the cross stitch slider ends and the three net fill patterns (as panel buttons and as the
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


def sharp_corner(cut, size=24):
    """A zigzag turning a right angle: its stitches fanned round the corner, or cut short there."""
    c = Canvas(size, size, CLEAR)
    for i in range(4):
        x = 3 + i * 3
        c.line(x, 6, x + 1, 12, THREAD)
    for i in range(4):
        y = 15 + i * 2
        c.line(15, y, 21, y + 1, THREAD)
    if cut:
        c.line(15, 6, 21, 12, NEEDLE)
    else:
        for end in ((21, 4), (22, 8), (21, 12)):
            c.line(15, 12, end[0], end[1], THREAD)
    return c


def route(kind, size=24):
    """Running stitches filling a square: rows to and fro, rows all one way, or a spiral in."""
    c = Canvas(size, size, CLEAR)
    if kind == 0:
        points = []
        for i, y in enumerate(range(4, 21, 4)):
            xs = (3, 20) if i % 2 == 0 else (20, 3)
            points += [(xs[0], y), (xs[1], y)]
        c.polyline(points, THREAD)
    elif kind == 1:
        for y in range(4, 21, 4):
            c.line(3, y, 20, y, THREAD)
            c.line(18, y - 2, 20, y, THREAD)
    else:
        left, top, right, bottom = 3, 3, 20, 20
        points = []
        while right - left > 2:
            points += [(left, top), (right, top), (right, bottom), (left, bottom)]
            left, top, right, bottom = left + 3, top + 3, right - 3, bottom - 3
            points.append((left - 3, top))
        c.polyline(points, THREAD)
    return c


def ev(v, alternate, size=24):
    """E or V stitches along a line, their strokes all on one side or alternating."""
    c = Canvas(size, size, CLEAR)
    y = size / 2
    c.line(1, y, size - 2, y, THREAD)
    for i, x in enumerate(range(3, size - 3, 6)):
        side = -1 if (alternate and i % 2) else 1
        tip = y - side * 8
        if v:
            c.line(x, y, x + 2, tip, THREAD)
            c.line(x + 4, y, x + 2, tip, THREAD)
        else:
            c.line(x + 2, y, x + 2, tip, THREAD)
    return c


def stipple(gap, size=16):
    """Stippling: a meandering run whose turns lie gap pixels apart."""
    c = Canvas(size, size, CLEAR)
    points, y, right = [], 2, True
    while y < size - 1:
        xs = (2, size - 3) if right else (size - 3, 2)
        points += [(xs[0], y), (xs[1], y)]
        right = not right
        y += gap
    c.polyline(points, THREAD)
    return c


def turning(turned, size=24):
    """Fill rows meeting a block's edge: turned back along it, or cut off at it."""
    c = Canvas(size, size, CLEAR)
    for y in range(4, 21, 4):
        c.line(3, y, 18, y, THREAD)
    c.line(20, 2, 20, 22, NEEDLE)
    if turned:
        for y in range(4, 17, 8):
            c.line(18, y, 18, y + 4, THREAD)
    return c


def motif_copy(c, cx, cy, half):
    """One motif copy: a diamond round (cx, cy), its run through the middle."""
    points = [(cx - half, cy), (cx, cy - half), (cx + half, cy), (cx, cy + half), (cx - half, cy)]
    c.polyline(points, THREAD)
    c.needles(points)


def motif_size(half, size=16):
    """A motif sewn small or large."""
    c = Canvas(size, size, CLEAR)
    motif_copy(c, size / 2, size / 2, half)
    return c


def motif_spacing(vertical, offset, size=16):
    """Two motif copies with the measure between them: the interval from one copy to the next, or
    the offset of one row against the other, along the line or across it."""
    c = Canvas(size, size, CLEAR)
    if offset:
        a, b = (4, 4), (11, 11)
    elif vertical:
        a, b = (8, 4), (8, 11)
    else:
        a, b = (4, 8), (11, 8)
    motif_copy(c, a[0], a[1], 3)
    motif_copy(c, b[0], b[1], 3)
    if vertical:
        c.line(14, a[1], 14, b[1], NEEDLE)
    else:
        c.line(a[0], 14, b[0], 14, NEEDLE)
    return c


def motif_line_offset(size=16):
    """A line motif moved off its line: the line below, the copy above it, the measure between."""
    c = Canvas(size, size, CLEAR)
    c.line(1, 13, size - 2, 13, THREAD)
    motif_copy(c, 8, 5, 3)
    c.line(13, 5, 13, 13, NEEDLE)
    return c


GRADATION_PRESETS = [
    (53, 47, 41, 35, 29, 23, 17, 11, 5),
    (5, 11, 17, 23, 29, 35, 41, 47, 53),
    (53, 42, 32, 24, 17, 12, 8, 6, 5),
    (5, 6, 8, 12, 17, 24, 32, 42, 53),
    (53, 52, 50, 46, 41, 34, 26, 16, 5),
    (5, 16, 26, 34, 41, 46, 50, 52, 53),
    (5, 26, 41, 50, 53, 50, 41, 26, 5),
    (53, 32, 17, 8, 5, 8, 17, 32, 53),
]


def gradation_curve(steps, t):
    """The preset's percentage at t (0 to 1 across the region), between its nine steps."""
    at = t * (len(steps) - 1)
    k = min(int(at), len(steps) - 2)
    return steps[k] + (steps[k + 1] - steps[k]) * (at - k)


def gradation(preset, width=40, height=24):
    """A gradation preset as fill rows across the region: close together where the curve is high,
    far apart where it is low, with the curve drawn above them."""
    c = Canvas(width, height, WHITE)
    steps = GRADATION_PRESETS[preset]
    share = 0.0
    for x in range(width):
        share += gradation_curve(steps, x / (width - 1)) / 100.0 * 0.6
        if share >= 1.0:
            c.line(x, 8, x, height - 2, THREAD)
            share -= 1.0
    c.polyline([(x, 7 - gradation_curve(steps, x / (width - 1)) / 53 * 6) for x in range(width)], NEEDLE)
    return c


def underlay(kind, size=24):
    """A region's underlay inside its outline: 0 a run along the edge, 1 parallel rows, 2 a
    zigzag, 3 rows crossing, 4 the edge run with a zigzag inside."""
    c = Canvas(size, size, CLEAR)
    edge = [(3, 3), (20, 3), (20, 20), (3, 20), (3, 3)]
    c.polyline(edge, (160, 160, 160, 255))
    inner = [(6, 6), (17, 6), (17, 17), (6, 17), (6, 6)]
    if kind in (0, 4):
        c.polyline(inner, THREAD)
        c.needles(inner)
    if kind in (1, 3):
        for y in range(6, 18, 3):
            c.line(6, y, 17, y, THREAD)
    if kind == 3:
        for x in range(6, 18, 3):
            c.line(x, 6, x, 17, THREAD)
    if kind in (2, 4):
        lo, hi = (8, 15) if kind == 4 else (6, 17)
        points = [(x, lo if i % 2 == 0 else hi) for i, x in enumerate(range(lo, hi + 1, 2))]
        c.polyline(points, THREAD)
        c.needles(points)
    return c


def flag(c, x, y, flip_h, flip_v):
    """One motif copy: a flag on its pole, turned upside down (flip_h) or mirrored (flip_v)."""
    sx = -1 if flip_v else 1
    sy = -1 if flip_h else 1
    if flip_v:
        x += 4  # the mirrored copy keeps to its own place
    pole = [(x, y - 4 * sy), (x, y + 4 * sy)]
    cloth = [(x, y - 4 * sy), (x + 4 * sx, y - 2 * sy), (x, y)]
    c.polyline(pole, THREAD)
    c.polyline(cloth, NEEDLE)


def arrangement(vertical, kind, size=24):
    """Three motif copies in a row: as drawn, each turned (horizontal: upside down, vertical:
    mirrored), or every other one turned."""
    c = Canvas(size, size, CLEAR)
    for i, x in enumerate((4, 11, 18)):
        turned = kind == 1 or (kind == 2 and i % 2 == 1)
        flag(c, x, 12, turned and not vertical, turned and vertical)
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
    ("icon", 7142, "panel7142.png", lambda: sharp_corner(False)),
    ("icon", 7143, "panel7143.png", lambda: sharp_corner(True)),
    ("icon", 7118, "panel7118.png", lambda: route(0)),
    ("icon", 7119, "panel7119.png", lambda: route(1)),
    ("icon", 7120, "panel7120.png", lambda: route(2)),
    ("icon", 7132, "panel7132.png", lambda: ev(False, False)),
    ("icon", 7133, "panel7133.png", lambda: ev(False, True)),
    ("icon", 7134, "panel7134.png", lambda: ev(True, False)),
    ("icon", 7135, "panel7135.png", lambda: ev(True, True)),
    ("icon", 7144, "panel7144.png", lambda: stipple(2)),
    ("icon", 7145, "panel7145.png", lambda: stipple(5)),
    ("icon", 7121, "panel7121.png", lambda: turning(True)),
    ("icon", 7122, "panel7122.png", lambda: turning(False)),
    ("cursor", 161, "panel161.png", dial_cursor),
    ("icon", 7109, "panel7109.png", lambda: motif_size(3)),
    ("icon", 7126, "panel7126.png", lambda: arrangement(False, 0)),
    ("icon", 7127, "panel7127.png", lambda: arrangement(False, 1)),
    ("icon", 7128, "panel7128.png", lambda: arrangement(False, 2)),
    ("icon", 7129, "panel7129.png", lambda: arrangement(True, 0)),
    ("icon", 7130, "panel7130.png", lambda: arrangement(True, 1)),
    ("icon", 7131, "panel7131.png", lambda: arrangement(True, 2)),
    ("icon", 9160, "panel9160.png", lambda: underlay(0)),
    ("icon", 9161, "panel9161.png", lambda: underlay(1)),
    ("icon", 9162, "panel9162.png", lambda: underlay(3)),
    ("icon", 9163, "panel9163.png", lambda: underlay(2)),
    ("icon", 9164, "panel9164.png", lambda: underlay(4)),
    ("icon", 9165, "panel9165.png", lambda: underlay(0)),
    ("icon", 9166, "panel9166.png", lambda: underlay(1)),
    ("bitmap", 1582, "gradation1582.png", lambda: gradation(0)),
    ("bitmap", 1583, "gradation1583.png", lambda: gradation(1)),
    ("bitmap", 1584, "gradation1584.png", lambda: gradation(2)),
    ("bitmap", 1585, "gradation1585.png", lambda: gradation(3)),
    ("bitmap", 1586, "gradation1586.png", lambda: gradation(4)),
    ("bitmap", 1587, "gradation1587.png", lambda: gradation(5)),
    ("bitmap", 1588, "gradation1588.png", lambda: gradation(6)),
    ("bitmap", 1589, "gradation1589.png", lambda: gradation(7)),
    ("icon", 7110, "panel7110.png", lambda: motif_size(7)),
    ("icon", 7149, "panel7149.png", lambda: motif_spacing(False, False)),
    ("icon", 7150, "panel7150.png", lambda: motif_spacing(True, False)),
    ("icon", 7160, "panel7160.png", lambda: motif_spacing(False, True)),
    ("icon", 7161, "panel7161.png", motif_line_offset),
    ("icon", 7162, "panel7162.png", lambda: motif_spacing(True, True)),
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
