#!/usr/bin/env python3
"""Draws the four built-in arrow icons (32 x 32 PNG with transparency).

One arrow shape pointing up is sampled 4 x 4 times per pixel; the others are
the same shape turned. Run from the repository root to rewrite the files in
resources/arrows/.
"""
import math
import struct
import zlib
from pathlib import Path

SIZE = 32
SUB = 4
OUTLINE = 1.6  # pixels
# Pointing up: a head over the full width, a shaft half as wide.
SHAPE = [(16.0, 1.5), (30.0, 15.5), (21.5, 15.5), (21.5, 30.0),
         (10.5, 30.0), (10.5, 15.5), (2.0, 15.5)]
EDGE = (20, 40, 90)
TIP = (120, 200, 255)
TAIL = (30, 110, 220)


def inside(x, y):
    result = False
    n = len(SHAPE)
    for i in range(n):
        (x1, y1), (x2, y2) = SHAPE[i], SHAPE[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            result = not result
    return result


def edge_distance(x, y):
    best = float("inf")
    n = len(SHAPE)
    for i in range(n):
        (x1, y1), (x2, y2) = SHAPE[i], SHAPE[(i + 1) % n]
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(x - x1 - t * dx, y - y1 - t * dy))
    return best


def up_colour(x, y):
    """The colour of the upward arrow at a point, or None outside it."""
    if not inside(x, y):
        return None
    if edge_distance(x, y) < OUTLINE:
        return EDGE
    t = max(0.0, min(1.0, (y - 2.0) / 28.0))
    return tuple(round(a + (b - a) * t) for a, b in zip(TIP, TAIL))


# Each direction as the point of the upward arrow that lands on (x, y).
TURNS = {
    "up": lambda x, y: (x, y),
    "down": lambda x, y: (SIZE - x, SIZE - y),
    "left": lambda x, y: (SIZE - y, x),
    "right": lambda x, y: (y, SIZE - x),
}


def render(turn):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            r = g = b = a = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    c = up_colour(*turn(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB))
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            if a:
                row += bytes([round(r / a), round(g / a), round(b / a), round(255 * a / SUB ** 2)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    out = Path("resources/arrows")
    out.mkdir(parents=True, exist_ok=True)
    for name, turn in TURNS.items():
        (out / f"{name}.png").write_bytes(png(render(turn)))
