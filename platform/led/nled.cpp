// The notification light's platform calls over the stored light state.
#include <nled.h>
#include <windows.h>

#include "light.h"

using pocket::led::kLightCount;
using pocket::led::LightState;
using pocket::led::Mode;

// Checks run in a fixed order: a null output fails before the info id is looked at, the count
// query is answered from kLightCount without reading any stored state, and only a settings query
// reads the store, and only for a light number below kLightCount.
extern "C" BOOL NLedGetDeviceInfo(UINT nInfoId, void* pOutput) {
  if (!pOutput) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (nInfoId == NLED_COUNT_INFO_ID) {
    static_cast<NLED_COUNT_INFO*>(pOutput)->cLeds = kLightCount;
    return TRUE;
  }
  if (nInfoId != NLED_SETTINGS_INFO_ID) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  auto* settings = static_cast<NLED_SETTINGS_INFO*>(pOutput);
  if (settings->LedNum >= kLightCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::optional<LightState> state = pocket::led::ReadLight(settings->LedNum);
  if (!state) {
    SetLastError(ERROR_CANTREAD);
    return FALSE;
  }
  // Mode converts to OffOnBlink by value, the reverse of the cast NLedSetDevice makes, so a state
  // written and read back reports the same number.
  settings->OffOnBlink = static_cast<INT>(state->mode);
  settings->TotalCycleTime = static_cast<LONG>(state->totalCycleUs);
  settings->OnTime = static_cast<LONG>(state->onUs);
  settings->OffTime = static_cast<LONG>(state->offUs);
  settings->MetaCycleOn = state->metaCycleOn;
  settings->MetaCycleOff = state->metaCycleOff;
  return TRUE;
}

// Everything is checked before anything is written: a wrong id, a null input, a light number out
// of range or an OffOnBlink outside NLED_OFF..NLED_BLINK all fail with ERROR_INVALID_PARAMETER.
extern "C" BOOL NLedSetDevice(UINT nDeviceId, void* pInput) {
  const auto* settings = static_cast<const NLED_SETTINGS_INFO*>(pInput);
  if (nDeviceId != NLED_SETTINGS_INFO_ID || !settings || settings->LedNum >= kLightCount ||
      settings->OffOnBlink < NLED_OFF || settings->OffOnBlink > NLED_BLINK) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  LightState state{static_cast<Mode>(settings->OffOnBlink)};
  // The blink fields only mean something for a blinking light.
  if (state.mode == Mode::kBlinking) {
    state.totalCycleUs = settings->TotalCycleTime;
    state.onUs = settings->OnTime;
    state.offUs = settings->OffTime;
    state.metaCycleOn = settings->MetaCycleOn;
    state.metaCycleOff = settings->MetaCycleOff;
  }
  if (!pocket::led::WriteLight(settings->LedNum, state)) {
    SetLastError(ERROR_CANTWRITE);
    return FALSE;
  }
  return TRUE;
}
