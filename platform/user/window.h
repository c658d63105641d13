// The windows of this process. A window lives in the table from the start of
// CreateWindowExW until WM_NCDESTROY has been handled. Handles are unique
// across the device: (pid << 32) | (serial << 4), serials never reused.
// Hold handles, not Window pointers, across anything that sends a message:
// the window may be gone when it returns.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "gdi/region.h"
#include "user/window_class.h"

namespace pocket::user {

struct WindowClass;

// A window's standard scroll bar (SB_HORZ, SB_VERT) as SetScrollInfo left
// it; the documented default range is 0 to 100.
struct BarState {
  bool set = false;
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
};

struct Window {
  HWND handle = nullptr;
  const WindowClass* window_class = nullptr;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;  // child windows only
  HWND owner = nullptr;   // top-level windows only
  DWORD style = 0;
  DWORD ex_style = 0;
  UINT_PTR id = 0;
  RECT rect{};  // the window rectangle in screen coordinates
  std::wstring text;
  LONG_PTR user_data = 0;
  std::vector<unsigned char> extra;  // the class's cbWndExtra bytes
  HFONT font = nullptr;              // WM_SETFONT of windows that keep no font of their own
  std::vector<HWND> children;        // z-order, topmost first

  // Dialogs (the dialog manager fills these).
  bool dialog = false;
  DLGPROC dialog_proc = nullptr;
  LRESULT msg_result = 0;
  LONG_PTR dialog_user = 0;
  POINT base_units{};            // of the template's font, for MapDialogRect
  HWND saved_focus = nullptr;    // the control to give the focus back to on activation
  WORD default_id = 0;           // DM_SETDEFID

  // The update region, in client coordinates; WM_PAINT is due while it is not empty.
  gdi::Region update;
  bool erase = false;
  bool frame_invalid = false;

  BarState bars[2];  // SB_HORZ, SB_VERT

  bool destroying = false;
  bool invalid() const { return !update.empty(); }
  bool visible() const { return (style & WS_VISIBLE) != 0; }
  bool enabled() const { return (style & WS_DISABLED) == 0; }
  bool child() const { return (style & WS_CHILD) != 0; }
};

Window* FromHandle(HWND handle);
// Top-level windows of this process in z-order, topmost first.
const std::vector<HWND>& TopLevels();
// The siblings list a window is in: its parent's children, or TopLevels().
std::vector<HWND>& SiblingsOf(const Window& window);
// Every window: each top-level (topmost first) followed by its descendants,
// parents before their children.
std::vector<HWND> AllWindows();

// The client rectangle in screen coordinates (the window rectangle less the
// border the style gives).
RECT ClientRectOnScreen(const Window& window);
// The width of the frame a window of these styles has on each side.
int BorderWidth(DWORD style, DWORD ex_style);
// The top-level window a window belongs to.
HWND TopLevelOf(HWND window);
// Whether `window` and every ancestor are visible.
bool IsShowing(const Window& window);

}  // namespace pocket::user
