// Reaches into the platform: refused.
#include <windows.h>

#include "kernel/journal.h"
