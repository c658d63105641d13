// Declarations of the wingdi service.
#pragma once
#include <windef.h>
