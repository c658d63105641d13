// Accelerator tables behind HACCEL.
#pragma once
#include <windows.h>

#include <vector>

namespace pocket::resources {

// The entries of a live table; null for any other handle.
const std::vector<ACCEL>* AcceleratorsFromHandle(HACCEL table);

}  // namespace pocket::resources
