#!/usr/bin/env python3
"""Draws the launchers' icons and writes them as .ico files beside their
resource scripts: the tab launcher's almanac page, alone and with each of its
five overlays, and the new-note tool's almanac page under a blank page. Each
icon holds a 32 x 32 and a 16 x 16 image of 256 colours; the 16-pixel one is
the 32-pixel drawing averaged over 2 x 2 blocks. The output depends on
nothing but this file.

    python3 launchers/make_icons.py            # rewrites the icons in place
    python3 launchers/make_icons.py --out DIR  # writes them under DIR instead
    python3 launchers/make_icons.py --check    # fails naming each icon that differs
"""
import argparse
import struct
from pathlib import Path

ROOT = Path(__file__).resolve().parent
CLEAR = (0, 0, 0, 0)

# The palette shared by the drawings.
INK = (0x23, 0x2F, 0x45)
BLUE = (0x1E, 0x5A, 0xB4)
PAPER = (0xFF, 0xFF, 0xFF)
SHADE = (0xD5, 0xDD, 0xEA)
CELL = (0xB4, 0xC6, 0xE2)
TODAY = (0xE0, 0x4A, 0x3A)
RING = (0x5A, 0x63, 0x70)
AMBER = (0xF5, 0xB0, 0x1E)
GREEN = (0x2E, 0x9E, 0x44)
GREY_LINE = (0x8A, 0x94, 0xA6)
CARD = (0xFF, 0xF1, 0xC8)
CARD_EDGE = (0x9A, 0x7A, 0x3A)
LENS = (0xCF, 0xE8, 0xFF)
HANDLE = (0x6B, 0x45, 0x24)


class Canvas:
    """A 32 x 32 picture of (r, g, b, a) pixels; shapes are given in pixels
    and cover the pixels whose centres they contain."""

    SIZE = 32

    def __init__(self):
        self.pixels = [[CLEAR] * self.SIZE for _ in range(self.SIZE)]

    def plot(self, inside, colour):
        for y in range(self.SIZE):
            for x in range(self.SIZE):
                if inside(x + 0.5, y + 0.5):
                    self.pixels[y][x] = (*colour, 255)

    def rect(self, x0, y0, x1, y1, colour):
        self.plot(lambda x, y: x0 <= x < x1 and y0 <= y < y1, colour)

    def framed(self, x0, y0, x1, y1, fill, edge):
        """A rectangle with a one-pixel frame."""
        self.rect(x0, y0, x1, y1, edge)
        self.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill)

    def rounded(self, x0, y0, x1, y1, radius, colour):
        def inside(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
        self.plot(inside, colour)

    def disc(self, cx, cy, radius, colour):
        self.plot(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2, colour)

    def stroke(self, points, width, colour):
        """A polyline of the given width."""
        def near(x, y):
            for (ax, ay), (bx, by) in zip(points, points[1:]):
                dx, dy = bx - ax, by - ay
                t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
                if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (width / 2) ** 2:
                    return True
            return False
        self.plot(near, colour)


def almanac(c):
    """The tab launcher: a calendar page with its binding rings."""
    c.rounded(2, 4, 30, 31, 2, INK)
    c.rect(3, 5, 29, 30, PAPER)
    c.rect(3, 5, 29, 11, BLUE)
    for x in (9, 21):
        c.rounded(x, 2, x + 3, 9, 1.5, RING)
        c.rect(x + 1, 3, x + 2, 8, SHADE)
    for row in range(4):
        for column in range(5):
            x, y = 5 + column * 5, 13 + row * 4
            c.rect(x, y, x + 3, y + 2, TODAY if (row, column) == (1, 2) else CELL)


def ticked_list(c):
    c.framed(16, 15, 31, 31, PAPER, INK)
    for y in (18, 23, 28):
        c.stroke([(18.5, y - 0.5), (19.8, y + 0.8), (22.3, y - 2.2)], 1.3, GREEN)
        c.rect(24, y - 1, 29, y, GREY_LINE)


def text_page(c):
    c.framed(17, 14, 31, 31, PAPER, INK)
    c.rect(27, 14, 31, 18, CLEAR)
    c.stroke([(26.5, 14.5), (26.5, 18.5), (30.5, 18.5)], 1, INK)
    c.stroke([(26.5, 14.5), (30.5, 18.5)], 1, INK)
    for y, end in ((19, 25), (22, 29), (25, 29), (28, 27)):
        c.rect(19, y, end, y + 1, GREY_LINE)


def small_window(c):
    c.framed(14, 16, 31, 31, PAPER, INK)
    c.rect(15, 17, 30, 21, BLUE)
    c.rect(27, 18, 29, 20, PAPER)
    c.rect(16, 23, 23, 29, CELL)
    c.rect(25, 23, 29, 24, GREY_LINE)
    c.rect(25, 26, 29, 27, GREY_LINE)


def lined_card(c):
    c.rounded(13, 18, 31, 31, 1.5, CARD_EDGE)
    c.rect(14, 19, 30, 30, CARD)
    c.rect(14, 19, 30, 21, AMBER)
    c.disc(17.5, 24.5, 2, CARD_EDGE)
    c.rect(15, 27, 20, 29, CARD_EDGE)
    for y in (23, 25, 27):
        c.rect(22, y, 29, y + 1, INK)


def magnifier(c):
    c.stroke([(25, 25), (30, 30)], 3.2, HANDLE)
    c.disc(21, 21, 6.6, INK)
    c.disc(21, 21, 5.2, PAPER)
    c.disc(21, 21, 4.2, LENS)
    c.rect(18, 18, 20, 20, PAPER)


def blank_page(c):
    c.framed(16, 13, 31, 31, PAPER, INK)
    c.rect(26, 13, 31, 18, CLEAR)
    c.stroke([(25.5, 13.5), (25.5, 18.5), (30.5, 18.5)], 1, INK)
    c.stroke([(25.5, 13.5), (30.5, 18.5)], 1, INK)


def with_overlay(overlay):
    def draw(c):
        almanac(c)
        overlay(c)
    return draw


def halved(pixels):
    """Each 2 x 2 block becomes one pixel: covered when at least two of its
    pixels are, coloured with their average."""
    half = []
    for y in range(0, len(pixels), 2):
        row = []
        for x in range(0, len(pixels), 2):
            block = [pixels[y + dy][x + dx] for dy in (0, 1) for dx in (0, 1)]
            covered = [p for p in block if p[3]]
            if len(covered) < 2:
                row.append(CLEAR)
            else:
                row.append(tuple((sum(p[i] for p in covered) + len(covered) // 2) // len(covered)
                                 for i in range(3)) + (255,))
        half.append(row)
    return half


def mask_rows(pixels):
    stride = ((len(pixels) + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(stride)
        for x, pixel in enumerate(row):
            if pixel[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return bytes(mask)


def dib(pixels):
    """One icon image of 256 colours: BITMAPINFOHEADER, palette, bottom-up
    rows of palette indices, AND mask."""
    size = len(pixels)
    palette = [(0, 0, 0)]
    for row in pixels:
        for pixel in row:
            if pixel[3] and pixel[:3] not in palette:
                palette.append(pixel[:3])
    assert len(palette) <= 256, f'{len(palette)} colours'
    index = {colour: i for i, colour in enumerate(palette)}
    stride = (size + 3) // 4 * 4
    colour = b''.join(bytes(index[p[:3]] if p[3] else 0 for p in row).ljust(stride, b'\0')
                      for row in reversed(pixels))
    mask = mask_rows(pixels)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 8, 0, len(colour) + len(mask), 0, 0, 256, 0)
    table = b''.join(bytes((b, g, r, 0)) for (r, g, b) in palette).ljust(256 * 4, b'\0')
    return header + table + colour + mask


def ico(draw):
    canvas = Canvas()
    draw(canvas)
    images = [(32, dib(canvas.pixels)), (16, dib(halved(canvas.pixels)))]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        # Colour count 0: 256 colours (the byte cannot hold 256).
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 8, len(data), offset)
        offset += len(data)
    return out + b''.join(data for _, data in images)


# (file under launchers/, drawing)
ICONS = (
    ('tablauncher/resources/ALTabLauncher.ico', almanac),
    ('tablauncher/resources/ALTabLauncher-list.ico', with_overlay(ticked_list)),
    ('tablauncher/resources/ALTabLauncher-page.ico', with_overlay(text_page)),
    ('tablauncher/resources/ALTabLauncher-window.ico', with_overlay(small_window)),
    ('tablauncher/resources/ALTabLauncher-card.ico', with_overlay(lined_card)),
    ('tablauncher/resources/ALTabLauncher-search.ico', with_overlay(magnifier)),
    ('newalarmnote/resources/ALNewAlarmNote.ico', with_overlay(blank_page)),
)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', type=Path, default=ROOT, help='folder standing for launchers/')
    parser.add_argument('--check', action='store_true', help='compare with the icons in place, write nothing')
    args = parser.parse_args()
    differing = []
    for name, draw in ICONS:
        path = args.out / name
        data = ico(draw)
        if args.check:
            if not path.is_file() or path.read_bytes() != data:
                differing.append(name)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    for name in differing:
        print(f'launchers/{name} differs from what launchers/make_icons.py draws')
    return 1 if differing else 0


if __name__ == '__main__':
    raise SystemExit(main())
