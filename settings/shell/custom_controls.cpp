// "ALSEPARATOR" and "ALCOLORSAMPLE". Both answer every message but the paint
// with 0, erasing included: the paint covers the whole client area itself.
// The one exception is WM_NCCREATE, where 0 would refuse the window.
#include <windows.h>

#include "custom_controls.h"
#include "wizard.h"

int SelectedColorRow = -1;
COLORREF EditedColor = 0;

static LRESULT CALLBACK SeparatorProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_NCCREATE) return TRUE;
  if (msg != WM_PAINT) return 0;
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, WindowBrush);
  HPEN pen = CreatePen(PS_SOLID, 0, GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ previous = SelectObject(dc, pen);
  // Right and bottom edges are left out, so this is one line along the top.
  Rectangle(dc, 0, 0, client.right, 1);
  SelectObject(dc, previous);
  DeleteObject(pen);
  EndPaint(hwnd, &paint);
  return 0;
}

static LRESULT CALLBACK ColorSampleProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_NCCREATE) return TRUE;
  if (msg != WM_PAINT) return 0;
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, WindowBrush);
  COLORREF color = SelectedColorRow < 0 ? GetSysColor(COLOR_WINDOW) : EditedColor;
  HBRUSH brush = CreateSolidBrush(color);
  HPEN pen = CreatePen(PS_SOLID, 0, GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ previousPen = SelectObject(dc, pen);
  HGDIOBJ previousBrush = SelectObject(dc, brush);
  Rectangle(dc, client.left, client.top, client.right, client.bottom);
  SelectObject(dc, previousBrush);
  SelectObject(dc, previousPen);
  DeleteObject(pen);
  DeleteObject(brush);
  EndPaint(hwnd, &paint);
  return 0;
}

void RegisterCustomControls(HINSTANCE instance) {
  WNDCLASSW separator = {};
  separator.style = CS_HREDRAW;
  separator.lpfnWndProc = SeparatorProc;
  separator.hInstance = instance;
  // Made once and kept for the life of the process, like the class.
  separator.hbrBackground = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  separator.lpszClassName = SEPARATOR_CLASS;
  RegisterClassW(&separator);

  WNDCLASSW sample = {};
  sample.lpfnWndProc = ColorSampleProc;
  sample.hInstance = instance;
  sample.lpszClassName = COLOR_SAMPLE_CLASS;
  RegisterClassW(&sample);
}
