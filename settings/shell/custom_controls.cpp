// "ALSEPARATOR" and "ALCOLORSAMPLE". Both answer every message but the paint
// with 0, erasing included: the paint covers the whole client area itself.
// The one exception is WM_NCCREATE, where 0 would refuse the window.
#include <windows.h>

#include "custom_controls.h"
#include "wizard.h"

int SelectedColorRow = -1;
COLORREF EditedColor = 0;

// The paint of both: the window brush over the client area, then `outline`
// drawn in the text colour and filled with `fill` (NULL keeps the DC's brush).
static void PaintOutlined(HWND hwnd, const RECT* outline, HBRUSH fill) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, WindowBrush);
  HPEN pen = CreatePen(PS_SOLID, 0, GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ previousPen = SelectObject(dc, pen);
  HGDIOBJ previousBrush = fill ? SelectObject(dc, fill) : NULL;
  Rectangle(dc, outline->left, outline->top, outline->right, outline->bottom);
  if (previousBrush) SelectObject(dc, previousBrush);
  SelectObject(dc, previousPen);
  DeleteObject(pen);
  EndPaint(hwnd, &paint);
}

static LRESULT CALLBACK SeparatorProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_NCCREATE) return TRUE;
  if (msg != WM_PAINT) return 0;
  RECT client;
  GetClientRect(hwnd, &client);
  // Right and bottom edges are left out, so this is one line along the top.
  RECT line = {0, 0, client.right, 1};
  PaintOutlined(hwnd, &line, NULL);
  return 0;
}

static LRESULT CALLBACK ColorSampleProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_NCCREATE) return TRUE;
  if (msg != WM_PAINT) return 0;
  RECT client;
  GetClientRect(hwnd, &client);
  COLORREF color = SelectedColorRow < 0 ? GetSysColor(COLOR_WINDOW) : EditedColor;
  HBRUSH brush = CreateSolidBrush(color);
  PaintOutlined(hwnd, &client, brush);
  DeleteObject(brush);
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
