// The ink view: shows a note's strokes (altools/ink.h) on a white page,
// scrolls them vertically (WS_VSCROLL: a bar inside the control, shown when
// the ink is taller than the view), and either tells its parent of a tap
// (selection pen: WM_COMMAND with the control's id) or lets the stylus write.
#pragma once
#include <windows.h>

#include <vector>

#include <altools/ink.h>
#include <altools/msgwnd.h>

#define INKCTRL_CLASS L"CEINKCTRL"

class CeInkCtrl : public CeMsgWnd {
 public:
  BOOL Create(DWORD style, DWORD exStyle, const RECT& rect, HWND parent, UINT id, HINSTANCE instance);

  void ClearAll();
  // Damaged ink shows nothing and answers FALSE.
  BOOL SetData(DWORD count, const BYTE* bytes);
  // The ink in its stored form.
  std::vector<BYTE> GetData() const { return InkEncode(strokes_); }
  BOOL IsEmpty() const { return strokes_.empty(); }

  void SetPenMode_Select() { writing_ = false; }
  void SetPenMode_Write() { writing_ = true; }
  // No ruled lines behind the ink.
  void SetPlainBkgnd();
  // Thin strokes, as the ink reads beside typed text; the writing view draws
  // them as wide as the pen wrote them.
  void SetTypingView();

  int GetScrollPos() const { return scroll_; }

 protected:
  void OnPaint(HDC dc, const RECT& client) override;
  void OnStylusDown(POINT point) override;
  void OnStylusMove(POINT point) override;
  void OnStylusUp(POINT point) override;
  void OnKeyDown(UINT key) override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool BarShown() const;
  RECT InkArea() const;
  int DocumentHeight() const;
  void ScrollTo(int position);
  void Scroll(WORD code);
  void PaintBar(HDC dc, const RECT& client) const;

  std::vector<InkStroke> strokes_;
  bool writing_ = false;
  bool plain_ = false;
  bool typing_ = false;
  bool tapping_ = false;  // a selection-pen tap began inside the ink area
  int scroll_ = 0;
};
