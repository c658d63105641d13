#!/usr/bin/env python3
"""Prints one alarm note as `pocket db import AlmanorAN` reads it: a clock face
and a wavy line written as ink (the stored form of contracts/altools/ink.h),
its alarm at TIME, and the record identifier OID when one is given."""
import base64
import json
import math
import struct
import sys

if len(sys.argv) not in (2, 3):
    sys.exit("usage: alarm-note.py 'YYYY-MM-DD HH:MM:SS' [OID]")
strokes = [[(110 + 45 * math.cos(a * math.pi / 20), 90 + 45 * math.sin(a * math.pi / 20)) for a in range(41)],
           [(110, 90), (110, 60)], [(110, 90), (132, 104)],
           [(40 + x * 4, 180 + 8 * math.sin(x / 2.0)) for x in range(40)]]
body = b'INK\x01' + struct.pack('<H', len(strokes))
for stroke in strokes:
    body += struct.pack('<H', len(stroke)) + b''.join(struct.pack('<HH', round(x), round(y)) for x, y in stroke)
total = 2166136261
for byte in body:
    total = ((total ^ byte) * 16777619) & 0xFFFFFFFF
ink = body + struct.pack('<I', total)
note = {"props": {"0x00020040": sys.argv[1], "0x00050041": base64.b64encode(ink).decode()}}
if len(sys.argv) == 3:
    note["oid"] = int(sys.argv[2])
print(json.dumps([note]))
