// The bold Tahoma of the screen's own windows: the task bar and the message
// boxes' caption bars, the message box's icon sign.
#pragma once
#include <windows.h>

namespace pocket::display {

// A bold Tahoma with characters `height` pixels high, for the caller to keep.
HFONT CreateBoldFont(int height);
// The caption bars' font, made once for the process.
HFONT CaptionFont();

}  // namespace pocket::display
