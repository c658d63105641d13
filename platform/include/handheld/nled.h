// The notification light. The device has one light, number 0.
#pragma once
#include <windef.h>

#define NLED_COUNT_INFO_ID 0
#define NLED_SETTINGS_INFO_ID 2

#define NLED_OFF 0
#define NLED_ON 1
#define NLED_BLINK 2

struct NLED_COUNT_INFO {
  UINT cLeds;
};

// Times are in microseconds; the blink fields only count with OffOnBlink 2.
struct NLED_SETTINGS_INFO {
  UINT LedNum;
  INT OffOnBlink;
  LONG TotalCycleTime;
  LONG OnTime;
  LONG OffTime;
  INT MetaCycleOn;
  INT MetaCycleOff;
};

extern "C" BOOL NLedGetDeviceInfo(UINT nInfoId, void* pOutput);
extern "C" BOOL NLedSetDevice(UINT nDeviceId, void* pInput);
