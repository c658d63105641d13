// Declarations of the winuser service.
#pragma once
#include <windef.h>
