// A window owned by an object of the support library: the window's messages
// go to the object's handlers, so each control keeps its own. Destroying the
// object destroys the window.
#pragma once
#include <windows.h>

class CeMsgWnd {
 public:
  CeMsgWnd() = default;
  CeMsgWnd(const CeMsgWnd&) = delete;
  CeMsgWnd& operator=(const CeMsgWnd&) = delete;
  virtual ~CeMsgWnd();

  HWND GetHwnd() const { return m_hwnd; }
  void Destroy();

 protected:
  // Makes the window of class `className` (registered for `instance` on
  // first use) with this object behind it.
  BOOL CreateWnd(LPCWSTR className, DWORD style, DWORD exStyle, const RECT& rect, HWND parent, UINT id,
                 HINSTANCE instance);

  virtual void OnPaint(HDC dc, const RECT& client) {}
  virtual void OnStylusDown(POINT point) {}
  virtual void OnStylusMove(POINT point) {}
  virtual void OnStylusUp(POINT point) {}
  virtual void OnKeyDown(UINT key) {}
  // Every other message; the default is the platform's.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_hwnd = NULL;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
};
