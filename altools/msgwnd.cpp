/*
 * Base class for windows. It registers a window class that uses one shared procedure, maps each
 * window handle to its object, and turns paint, stylus and key messages into virtual calls. Every
 * other message goes to OnMessage. Objects enter the map at WM_NCCREATE and leave it at
 * WM_NCDESTROY, and m_hwnd is valid only between those two messages.
 */
#include <altools/msgwnd.h>

#include <unordered_map>

namespace {

// Window -> object; the window's user data stays the program's.
std::unordered_map<HWND, CeMsgWnd*>& Owners() {
  // A function-local static, so the map exists before the first window is created.
  static std::unordered_map<HWND, CeMsgWnd*> owners;
  return owners;
}

// Stylus points are signed 16-bit client coordinates.
POINT PointOf(LPARAM lParam) { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

}  // namespace

CeMsgWnd::~CeMsgWnd() { Destroy(); }

void CeMsgWnd::Destroy() {
  if (m_hwnd) DestroyWindow(m_hwnd);
}

BOOL CeMsgWnd::CreateWnd(LPCWSTR className, DWORD style, DWORD exStyle, const RECT& rect, HWND parent, UINT id,
                         HINSTANCE instance) {
  // Each object has at most one window.
  if (m_hwnd) return FALSE;
  WNDCLASSW existing;
  if (!GetClassInfoW(instance, className, &existing)) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Procedure;
    wc.hInstance = instance;
    wc.lpszClassName = className;
    if (!RegisterClassW(&wc)) return FALSE;
  }
  // m_hwnd is set in WM_NCCREATE from the this pointer passed here, which is why the result is
  // read from m_hwnd.
  CreateWindowExW(exStyle, className, L"", style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, this);
  return m_hwnd != NULL;
}

LRESULT CALLBACK CeMsgWnd::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<CeMsgWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->m_hwnd = window;
    Owners()[window] = self;
  }
  auto found = Owners().find(window);
  // Messages that come before WM_NCCREATE get default handling.
  if (found == Owners().end()) return DefWindowProcW(window, message, wParam, lParam);
  CeMsgWnd* self = found->second;
  if (message == WM_NCDESTROY) {
    Owners().erase(found);
    // Clearing m_hwnd keeps Destroy from destroying the window a second time.
    self->m_hwnd = NULL;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->Dispatch(message, wParam, lParam);
}

LRESULT CeMsgWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(m_hwnd, &paint);
      RECT client;
      GetClientRect(m_hwnd, &client);
      OnPaint(dc, client);
      EndPaint(m_hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole client area
    case WM_LBUTTONDOWN:
      // The capture makes moves and the lift outside the window still arrive here. Moves and lifts
      // without the capture are ignored.
      SetCapture(m_hwnd);
      OnStylusDown(PointOf(lParam));
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == m_hwnd) OnStylusMove(PointOf(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() != m_hwnd) return 0;
      ReleaseCapture();
      OnStylusUp(PointOf(lParam));
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam));
      return 0;
  }
  return OnMessage(message, wParam, lParam);
}

LRESULT CeMsgWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(m_hwnd, message, wParam, lParam);
}
