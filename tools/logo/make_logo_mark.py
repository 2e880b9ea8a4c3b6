#!/usr/bin/env python3
"""Draws the maker's logo mark: a tall capsule holding a point and four
fading echoes, in a silver sheen, on a transparent ground. Writes a 90 x 240
RGBA PNG with the standard library only (run: make_logo_mark.py OUT.png)."""

import math
import struct
import sys
import zlib

WIDTH, HEIGHT = 90, 240
SUBSAMPLES = 4


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def capsule_distance(px, py, cx, top, bottom, radius):
    # Distance to the outline of a vertical capsule.
    y = min(max(py, top + radius), bottom - radius)
    return abs(math.hypot(px - cx, py - y) - radius)


ECHOES = [(84.0, 1.0), (118.0, 0.74), (152.0, 0.52), (186.0, 0.32)]


def coverage(px, py):
    """Opacity of the mark at a point (0..1)."""
    alpha = 0.0
    if capsule_distance(px, py, 45.0, 5.0, 235.0, 40.0) <= 2.6:
        alpha = 1.0
    if math.hypot(px - 45.0, py - 46.0) <= 9.5:
        alpha = 1.0
    for top, strength in ECHOES:
        d = min(segment_distance(px, py, 21.0, top, 45.0, top + 17.0),
                segment_distance(px, py, 45.0, top + 17.0, 69.0, top))
        if d <= 3.6:
            alpha = max(alpha, strength)
    return alpha


def sheen(py):
    """Silver from top to bottom, with two soft bright bands."""
    t = py / HEIGHT
    base = 0.83 + 0.13 * math.cos(t * math.pi * 3.2) ** 2
    return tuple(min(255, int(round(255 * base * k))) for k in (0.97, 0.975, 1.0))


def render():
    rows = []
    step = 1.0 / SUBSAMPLES
    for y in range(HEIGHT):
        row = bytearray([0])
        for x in range(WIDTH):
            total = 0.0
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    total += coverage(x + (sx + 0.5) * step, y + (sy + 0.5) * step)
            a = total / (SUBSAMPLES * SUBSAMPLES)
            r, g, b = sheen(y + 0.5)
            row += bytes((r, g, b, int(round(a * 255))))
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "logo-mark.png"
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(render(), 9)) + chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
