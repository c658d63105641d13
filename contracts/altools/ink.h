// The ink of a note: strokes of points, and their stored form, shared by the
// ink control that shows them and the editor that writes them.
//
// Stored form, little-endian: "INK" and a version byte (1); a 16-bit stroke
// count; per stroke a 16-bit point count and that many 16-bit x, y pairs
// (0 to INK_MAX_COORD, the note's own pixels); last a 32-bit FNV-1a sum of
// every byte before it. Anything else (another version, a count that does not
// match the length, a coordinate out of range, a wrong sum) is damaged ink.
#pragma once
#include <windows.h>

#include <vector>

#define INK_VERSION 1
#define INK_MAX_COORD 4095
#define INK_MAX_STROKES 4096
#define INK_MAX_POINTS 8192

struct InkStroke {
  std::vector<POINT> points;
};

// TRUE and the strokes when the bytes are whole, undamaged ink; else FALSE
// and the strokes unchanged.
BOOL InkDecode(const BYTE* bytes, DWORD count, std::vector<InkStroke>& strokes);
// The stored form; strokes and points beyond the limits are left out,
// coordinates are kept inside 0 to INK_MAX_COORD.
std::vector<BYTE> InkEncode(const std::vector<InkStroke>& strokes);
