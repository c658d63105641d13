// Drawing one line of text in a realized font.
#pragma once
#include <string_view>

#include "gdi/canvas.h"
#include "gdi/fonts.h"

namespace pocket::gdi {

// Draws `text` with the top of its character cell at logical (x, y), in
// `ink`, with the font's underline and strike-out; `advances` replaces the
// font's advances when given. Returns the width drawn.
int DrawRun(Canvas& canvas, RealizedFont& font, int x, int y, std::wstring_view text, uint32_t ink,
            const int* advances = nullptr);

}  // namespace pocket::gdi
