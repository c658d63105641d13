// The common controls register themselves when the platform loads; the
// initialisation call only checks the caller's record, as programs rely on
// its answer.
#include <commctrl.h>

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  return init && init->dwSize == sizeof(INITCOMMONCONTROLSEX);
}

void InitCommonControls(void) {}
