// Date helpers: change a SYSTEMTIME in place, carrying into larger units
// (minutes, hours, days, months, years; leap years counted).
#pragma once
#include <windows.h>

void addtime(SYSTEMTIME& time, LONG seconds);
void incrementday(SYSTEMTIME& time, LONG days);
void subtract5sec(SYSTEMTIME& time);

// Platform-version test; the device answers from its own setting.
BOOL CeIsMerlin();
