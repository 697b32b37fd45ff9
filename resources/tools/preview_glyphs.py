#!/usr/bin/env python3
"""Draws the label glyphs of the stitch previews: deskres/digit0.png ... digit9.png.

Each is an 8 x 12 picture of one bit per pixel, black ('#') on white, which the previews copy
bit for bit. deskres/resources.txt names each picture twice: bitmap 2301 + n and 2401 + n both
show the digit n. Run this after changing a drawing and commit the pictures it writes.
"""

import os
import struct
import zlib

DIGITS = [
    ["........", "..####..", ".##..##.", ".##..##.", ".##.###.", ".######.",
     ".###.##.", ".##..##.", ".##..##.", "..####..", "........", "........"],
    ["........", "...##...", "..###...", ".####...", "...##...", "...##...",
     "...##...", "...##...", "...##...", ".######.", "........", "........"],
    ["........", "..####..", ".##..##.", ".....##.", "....##..", "...##...",
     "..##....", ".##.....", ".##.....", ".######.", "........", "........"],
    ["........", "..####..", ".##..##.", ".....##.", "...###..", ".....##.",
     ".....##.", ".....##.", ".##..##.", "..####..", "........", "........"],
    ["........", "....##..", "...###..", "..####..", ".##.##..", ".##.##..",
     ".######.", "....##..", "....##..", "....##..", "........", "........"],
    ["........", ".######.", ".##.....", ".##.....", ".#####..", ".....##.",
     ".....##.", ".....##.", ".##..##.", "..####..", "........", "........"],
    ["........", "..####..", ".##.....", ".##.....", ".#####..", ".##..##.",
     ".##..##.", ".##..##.", ".##..##.", "..####..", "........", "........"],
    ["........", ".######.", ".....##.", ".....##.", "....##..", "...##...",
     "...##...", "..##....", "..##....", "..##....", "........", "........"],
    ["........", "..####..", ".##..##.", ".##..##.", "..####..", ".##..##.",
     ".##..##.", ".##..##.", ".##..##.", "..####..", "........", "........"],
    ["........", "..####..", ".##..##.", ".##..##.", ".##..##.", "..#####.",
     ".....##.", ".....##.", "....##..", "..###...", "........", "........"],
]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(rows):
    """A 1-bit greyscale PNG: in each row bit 0x80 >> c is column c, 0 black and 1 white."""
    width, height = len(rows[0]), len(rows)
    assert width == 8 and all(len(r) == width and set(r) <= set(".#") for r in rows)
    raw = b"".join(b"\0" + bytes([sum(0x80 >> c for c, p in enumerate(r) if p == ".")])
                   for r in rows)
    header = struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "deskres")
    for digit, rows in enumerate(DIGITS):
        with open(os.path.join(folder, "digit%d.png" % digit), "wb") as out:
            out.write(png(rows))


if __name__ == "__main__":
    main()
