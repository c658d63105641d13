// Stock objects and the defaults of a new device context.
#pragma once
#include <windows.h>

namespace pocket::gdi {

// The face and height of the stock fonts: 8 points at the device's 96 dots
// per inch. The face is resolved through fontconfig like any other.
constexpr const wchar_t* kDefaultFace = L"Tahoma";
constexpr LONG kDefaultFontHeight = -11;
constexpr int kLogPixels = 96;

HGDIOBJ Stock(int index);  // null for an unknown index

}  // namespace pocket::gdi
