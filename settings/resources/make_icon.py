#!/usr/bin/env python3
"""Draws the wizard's icon, three sliders on a blue tile, at 16 and 32 pixels,
and writes ALSettings.ico (32-bit images with an AND mask). Run it again after
changing the drawing: python3 make_icon.py"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / 'tools' / 'icons'))
from icon_file import write_icon  # noqa: E402

TILE = (0x1E, 0x5A, 0xB4)
EDGE = (0x12, 0x3A, 0x78)
RAIL = (0xFF, 0xFF, 0xFF)
KNOB = (0xF5, 0xB0, 0x1E)


def draw(size):
    """Rows of (r, g, b, a), top row first."""
    s = size / 32.0
    pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]
    radius = 5 * s

    def inside_tile(x, y):
        cx = min(max(x + 0.5, radius), size - radius)
        cy = min(max(y + 0.5, radius), size - radius)
        return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius ** 2

    for y in range(size):
        for x in range(size):
            if inside_tile(x, y):
                border = not (inside_tile(x - 1, y) and inside_tile(x + 1, y) and
                              inside_tile(x, y - 1) and inside_tile(x, y + 1))
                pixels[y][x] = (*(EDGE if border else TILE), 255)

    def fill(x0, y0, x1, y1, colour):
        for y in range(int(y0 * s), max(int(y1 * s), int(y0 * s) + 1)):
            for x in range(int(x0 * s), max(int(x1 * s), int(x0 * s) + 1)):
                pixels[y][x] = (*colour, 255)

    for rail_y, knob_x in ((8, 19), (15, 10), (22, 16)):
        fill(6, rail_y, 26, rail_y + 2, RAIL)
        fill(knob_x, rail_y - 3, knob_x + 5, rail_y + 5, KNOB)
    return pixels


def main():
    write_icon(Path(__file__).with_name('ALSettings.ico'), draw)


if __name__ == '__main__':
    main()
