// Calls a name no platform header declares: refused.
#include <aygshell.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR, int) { return SHUndocumentedCall(); }
