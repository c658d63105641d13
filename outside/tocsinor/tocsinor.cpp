// Tocsinor.exe, the other alarm program, as far as this system sees it: a
// process of that name that runs until it is ended.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  Sleep(INFINITE);
  return 0;
}
