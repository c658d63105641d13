// The default handling of messages that window procedures pass on.
#include <algorithm>

#include "user/window.h"

using namespace pocket::user;

namespace {

// At most capacity − 1 characters are copied and a terminator is always written; the count
// excludes it. "Hello" into capacity 4 copies "Hel", puts 0 at index 3 and returns 3. A null
// buffer or zero capacity copies nothing.
LRESULT CopyText(const Window& w, WPARAM capacity, LPARAM buffer) {
  if (!buffer || capacity == 0) return 0;
  const size_t count = std::min(w.text.size(), static_cast<size_t>(capacity) - 1);
  auto* out = reinterpret_cast<WCHAR*>(buffer);
  std::copy_n(w.text.data(), count, out);
  out[count] = 0;
  return static_cast<LRESULT>(count);
}

// Paints a one-pixel line in the window-frame colour along the four outer edges. The window
// rectangle is moved to 0,0 because the window DC's coordinates start at the window's own top-left
// corner.
void DrawFrame(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  OffsetRect(&r, -r.left, -r.top);
  HDC dc = GetWindowDC(window);
  HBRUSH frame = GetSysColorBrush(COLOR_WINDOWFRAME);
  const RECT edges[] = {{r.left, r.top, r.right, r.top + 1},
                        {r.left, r.bottom - 1, r.right, r.bottom},
                        {r.left, r.top, r.left + 1, r.bottom},
                        {r.right - 1, r.top, r.right, r.bottom}};
  for (const RECT& edge : edges) FillRect(dc, &edge, frame);
  ReleaseDC(window, dc);
}

// Sets the DC's text and background to the given system colours and returns the system brush of
// the background colour as the answer to a control-colour message.
LRESULT ControlColours(WPARAM dc, int text, int background) {
  SetTextColor(reinterpret_cast<HDC>(dc), GetSysColor(text));
  SetBkColor(reinterpret_cast<HDC>(dc), GetSysColor(background));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

}  // namespace

extern "C" LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FromHandle(window);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // A resource id in place of a name (IS_INTRESOURCE) is not text, so it is not kept.
      if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName)) w->text = create->lpszName;
      return TRUE;
    }
    // Every point counts as client area: no caption or border parts are reported.
    case WM_NCHITTEST: return HTCLIENT;
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SETTEXT:
      // A null lParam empties the text.
      w->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      return TRUE;
    case WM_GETTEXT: return CopyText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
      w->font = reinterpret_cast<HFONT>(wParam);
      // A nonzero low word of lParam asks for a redraw, so the whole client area is invalidated
      // and erased.
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_ERASEBKGND: {
      // The class brush fills the background; without one, 0 tells the caller nothing was erased.
      HBRUSH brush = w->window_class->info.hbrBackground;
      if (!brush) return 0;
      RECT client;
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_NCPAINT: DrawFrame(window); return 0;
    case WM_ACTIVATE:
      // Activation gives the window itself the focus; deactivation leaves the focus alone.
      if (LOWORD(wParam) != WA_INACTIVE) SetFocus(window);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      // The client rectangle starts at 0,0, so its right and bottom are the new width and height
      // sent with WM_SIZE.
      if (!(pos->flags & SWP_NOSIZE)) {
        RECT client;
        GetClientRect(window, &client);
        SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
      }
      // The WM_SIZE handler may have destroyed the window, so WM_MOVE is sent only if it still
      // exists, carrying the client origin mapped into the parent's coordinates.
      if (!(pos->flags & SWP_NOMOVE) && IsWindow(window)) {
        POINT origin{0, 0};
        MapWindowPoints(window, FromHandle(window)->parent, &origin, 1);
        SendMessageW(window, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC: return ControlColours(wParam, COLOR_STATICTEXT, COLOR_STATIC);
    case WM_CTLCOLORBTN: return ControlColours(wParam, COLOR_BTNTEXT, COLOR_WINDOW);
    case WM_CTLCOLORSCROLLBAR: return ControlColours(wParam, COLOR_WINDOWTEXT, COLOR_SCROLLBAR);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORDLG: return ControlColours(wParam, COLOR_WINDOWTEXT, COLOR_WINDOW);
    // Messages not handled above answer 0.
    default: return 0;
  }
}
