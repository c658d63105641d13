// The platform's umbrella header: each service keeps its declarations in the
// header of its own name.
#pragma once
#include <windef.h>
#include <winerror.h>
#include <winbase.h>
#include <winreg.h>
#include <winnls.h>
#include <winuser.h>
#include <wingdi.h>
#include <mmsystem.h>
