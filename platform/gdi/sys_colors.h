// The system colours of the device's look: white windows, light grey
// buttons, a blue selection.
#pragma once
#include <windows.h>

namespace pocket::gdi {

// Whether `brush` is a system colour index plus one, which FillRect and
// class backgrounds accept in place of a brush; gives that colour's brush.
HBRUSH SysColorBrushFromValue(HBRUSH brush);

}  // namespace pocket::gdi
