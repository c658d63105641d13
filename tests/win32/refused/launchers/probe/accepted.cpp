// Handheld-only names and the wide WinMain: accepted.
#include <aygshell.h>
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR, int) { return WS_EX_CAPTIONOKBTN != 0; }
