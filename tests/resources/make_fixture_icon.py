#!/usr/bin/env python3
"""Writes fixture.ico: one image in each form the platform decodes, with plain
colours the tests check. Run again after changing it: python3 make_fixture_icon.py

16 x 16, 32-bit with alpha: left half opaque red, right half transparent.
32 x 32, 4-bit with AND mask: top half blue, bottom half green, right half masked.
24 x 24, PNG: opaque yellow, bottom row transparent."""
import struct
import zlib
from pathlib import Path


def row_bytes(width, bits):
    return (width * bits + 31) // 32 * 4


def mask_rows(width, height, masked):
    """1-bit AND mask, bottom-up; masked(x, y) -> transparent."""
    out = b""
    for y in reversed(range(height)):
        row = bytearray(row_bytes(width, 1))
        for x in range(width):
            if masked(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        out += bytes(row)
    return out


def header(width, height, bits, colors=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, 0, 0, 0, colors, 0)


def argb32():
    size = 16
    rows = b""
    for y in reversed(range(size)):
        for x in range(size):
            rows += bytes((0, 0, 255, 255)) if x < 8 else bytes((0, 0, 0, 0))
    return header(size, size, 32) + rows + mask_rows(size, size, lambda x, y: False)


def paletted4():
    size = 32
    palette = bytes((0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0)) + bytes(4 * 13)  # black, blue, green (BGR0)
    rows = b""
    for y in reversed(range(size)):
        row = bytearray(row_bytes(size, 4))
        for x in range(size):
            index = 1 if y < 16 else 2
            row[x // 2] |= index << (4 if x % 2 == 0 else 0)
        rows += bytes(row)
    return header(size, size, 4, 16) + palette + rows + mask_rows(size, size, lambda x, y: x >= 16)


def png():
    size = 24
    raw = b""
    for y in range(size):
        alpha = 0 if y == size - 1 else 255
        raw += b"\0" + bytes((255, 255, 0, alpha)) * size

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


images = [(16, 32, argb32()), (32, 4, paletted4()), (24, 32, png())]
offset = 6 + 16 * len(images)
directory = struct.pack("<HHH", 0, 1, len(images))
data = b""
for size, bits, image in images:
    directory += struct.pack("<BBBBHHII", size, size, 16 if bits == 4 else 0, 0, 1, bits, len(image), offset + len(data))
    data += image
Path(__file__).with_name("fixture.ico").write_bytes(directory + data)
