#!/usr/bin/env python3
"""Draws the notification monitor's icon, an exclamation mark on an amber
warning triangle, at 32 and 16 pixels, and writes ALNotification.ico.
Run it again after changing the drawing: python3 make_icon.py"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / 'tools' / 'icons'))
from icon_file import write_icon  # noqa: E402

FACE = (0xF7, 0xB5, 0x1E)
EDGE = (0x9A, 0x5B, 0x00)
MARK = (0x20, 0x20, 0x20)
SAMPLES = 4  # per pixel and axis, for smooth edges


def coverage(size, inside):
    """Share of the pixel's samples inside the shape, per pixel."""
    step = 1.0 / SAMPLES
    grid = []
    for y in range(size):
        row = []
        for x in range(size):
            hits = sum(inside((x + (i + 0.5) * step) * 32 / size, (y + (j + 0.5) * step) * 32 / size)
                       for i in range(SAMPLES) for j in range(SAMPLES))
            row.append(hits / SAMPLES ** 2)
        grid.append(row)
    return grid


def in_triangle(x, y, margin=0.0):
    """The triangle with its apex at (16, 2) and base on y 29, shrunk by margin."""
    if y < 2 + margin * 2.2 or y > 29 - margin:
        return False
    half = (y - 2) * 15 / 27 - margin * 1.1
    return abs(x - 16) <= half


def in_mark(x, y):
    """A bar narrowing downwards, then a dot."""
    bar = 10 <= y <= 21 and abs(x - 16) <= 2.2 - (y - 10) * 0.08
    dot = (x - 16) ** 2 + (y - 25) ** 2 <= 2.2 ** 2
    return bar or dot


def draw(size):
    outer = coverage(size, in_triangle)
    inner = coverage(size, lambda x, y: in_triangle(x, y, 1.6))
    mark = coverage(size, in_mark)
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            if outer[y][x] == 0:
                row.append((0, 0, 0, 0))
                continue
            colour = [e + (f - e) * inner[y][x] for e, f in zip(EDGE, FACE)]
            colour = [c + (m - c) * mark[y][x] for c, m in zip(colour, MARK)]
            row.append((*(int(round(c)) for c in colour), int(round(255 * outer[y][x]))))
        pixels.append(row)
    return pixels


def main():
    write_icon(Path(__file__).with_name('ALNotification.ico'), draw)


if __name__ == '__main__':
    main()
