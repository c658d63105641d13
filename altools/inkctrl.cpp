/*
 * A window that shows ink strokes on ruled paper. It keeps strokes in document coordinates (window
 * y plus scroll_) and paints them shifted up by scroll_. It draws its own scroll bar when the
 * WS_VSCROLL style is set and the document is taller than the client area. When writing_ is set, a
 * stylus press starts a stroke and moves extend it. Otherwise a tap inside the ink area sends
 * WM_COMMAND to the parent. Every change invalidates the window so that OnPaint redraws
 * everything.
 */
#include <altools/inkctrl.h>

#include <algorithm>

namespace {

// Also the line step for scrolling and the blank space kept below the lowest point.
constexpr int kRuleSpacing = 20;
constexpr int kBottomMargin = kRuleSpacing;
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kRule = RGB(0xC8, 0xD8, 0xF0);
constexpr COLORREF kInk = RGB(0, 0, 0x60);
constexpr COLORREF kTrack = RGB(0xE0, 0xE0, 0xE0);
constexpr COLORREF kThumb = RGB(0x80, 0x80, 0x80);

// a * b / c without overflow, for the bar's proportions.
int Scale(int a, int b, int c) { return c ? static_cast<int>(static_cast<long long>(a) * b / c) : 0; }

// The brush is deleted right after use, so each fill creates and frees its own.
void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

BOOL CeInkCtrl::Create(DWORD style, DWORD exStyle, const RECT& rect, HWND parent, UINT id, HINSTANCE instance) {
  return CreateWnd(INKCTRL_CLASS, style, exStyle, rect, parent, id, instance);
}

void CeInkCtrl::ClearAll() {
  strokes_.clear();
  scroll_ = 0;
  if (m_hwnd) InvalidateRect(m_hwnd, NULL, FALSE);
}

// A failed decode leaves no strokes, because the local vector stays empty. The result tells the
// caller whether the data was whole.
BOOL CeInkCtrl::SetData(DWORD count, const BYTE* bytes) {
  std::vector<InkStroke> strokes;
  const BOOL whole = InkDecode(bytes, count, strokes);
  strokes_ = std::move(strokes);
  scroll_ = 0;
  if (m_hwnd) InvalidateRect(m_hwnd, NULL, FALSE);
  return whole;
}

void CeInkCtrl::SetPlainBkgnd() {
  plain_ = true;
  if (m_hwnd) InvalidateRect(m_hwnd, NULL, FALSE);
}

void CeInkCtrl::SetTypingView() {
  typing_ = true;
  if (m_hwnd) InvalidateRect(m_hwnd, NULL, FALSE);
}

bool CeInkCtrl::BarShown() const {
  if (!m_hwnd || !(GetWindowLongW(m_hwnd, GWL_STYLE) & WS_VSCROLL)) return false;
  RECT client;
  GetClientRect(m_hwnd, &client);
  // The bar shows only when the document is taller than the client area.
  return DocumentHeight() > client.bottom;
}

RECT CeInkCtrl::InkArea() const {
  RECT area;
  GetClientRect(m_hwnd, &area);
  if (BarShown()) area.right -= GetSystemMetrics(SM_CXVSCROLL);
  return area;
}

// With no strokes the height is just the margin, 20.
int CeInkCtrl::DocumentHeight() const {
  LONG lowest = 0;
  for (const InkStroke& stroke : strokes_)
    for (const POINT& point : stroke.points) lowest = std::max(lowest, point.y);
  return lowest + kBottomMargin;
}

void CeInkCtrl::ScrollTo(int position) {
  RECT client;
  GetClientRect(m_hwnd, &client);
  // A document of 500 in a client of 300 lets scroll_ range over 0..200.
  const int limit = std::max(0, DocumentHeight() - static_cast<int>(client.bottom));
  position = std::clamp(position, 0, limit);
  if (position == scroll_) return;
  scroll_ = position;
  InvalidateRect(m_hwnd, NULL, FALSE);
}

void CeInkCtrl::Scroll(WORD code) {
  RECT client;
  GetClientRect(m_hwnd, &client);
  // A page is the client height less one rule, so one line stays visible across a page step.
  const int page = std::max(1, static_cast<int>(client.bottom) - kRuleSpacing);
  switch (code) {
    case SB_LINEUP: ScrollTo(scroll_ - kRuleSpacing); break;
    case SB_LINEDOWN: ScrollTo(scroll_ + kRuleSpacing); break;
    case SB_PAGEUP: ScrollTo(scroll_ - page); break;
    case SB_PAGEDOWN: ScrollTo(scroll_ + page); break;
    case SB_TOP: ScrollTo(0); break;
    // ScrollTo clamps this to the last position.
    case SB_BOTTOM: ScrollTo(DocumentHeight()); break;
  }
}

void CeInkCtrl::PaintBar(HDC dc, const RECT& client) const {
  RECT track = client;
  track.left = client.right - GetSystemMetrics(SM_CXVSCROLL);
  Fill(dc, track, kTrack);
  const int height = client.bottom - client.top;
  const int document = DocumentHeight();
  RECT thumb = track;
  // With a height of 300, a document of 600 and scroll_ 150, the thumb runs from 75 to 225.
  thumb.top = client.top + Scale(scroll_, height, document);
  thumb.bottom = thumb.top + std::max(8, Scale(height, height, document));
  InflateRect(&thumb, -2, 0);
  Fill(dc, thumb, kThumb);
}

void CeInkCtrl::OnPaint(HDC dc, const RECT& client) {
  const RECT area = InkArea();
  Fill(dc, area, kPaper);
  if (!plain_) {
    HPEN rule = CreatePen(PS_SOLID, 1, kRule);
    HGDIOBJ old = SelectObject(dc, rule);
    // The first rule is at 20 - scroll_ % 20; scroll_ 35 puts it at 5, so the rules move with the
    // ink.
    for (int y = kRuleSpacing - scroll_ % kRuleSpacing; y < area.bottom; y += kRuleSpacing) {
      MoveToEx(dc, area.left, y, NULL);
      LineTo(dc, area.right, y);
    }
    SelectObject(dc, old);
    DeleteObject(rule);
  }
  HPEN pen = CreatePen(PS_SOLID, typing_ ? 1 : 2, kInk);
  HGDIOBJ old = SelectObject(dc, pen);
  for (const InkStroke& stroke : strokes_) {
    if (stroke.points.empty()) continue;
    // Shifting a copy keeps the stored points in document coordinates.
    std::vector<POINT> shown(stroke.points);
    for (POINT& point : shown) point.y -= scroll_;
    // A dot (a tap: one point, or the press and lift at one place) still
    // leaves a mark, which a line of no length would not.
    const POINT first = shown[0];
    if (std::all_of(shown.begin(), shown.end(), [&](POINT p) { return p.x == first.x && p.y == first.y; }))
      shown.push_back({first.x + 1, first.y});
    Polyline(dc, shown.data(), static_cast<int>(shown.size()));
  }
  SelectObject(dc, old);
  DeleteObject(pen);
  // Drawn last, over the strip that InkArea left out of the paper.
  if (BarShown()) PaintBar(dc, client);
}

void CeInkCtrl::OnStylusDown(POINT point) {
  const RECT area = InkArea();
  if (!PtInRect(&area, point)) {
    // The bar: a page towards the tap.
    Scroll(point.y < Scale(scroll_, area.bottom, DocumentHeight()) ? SB_PAGEUP : SB_PAGEDOWN);
    return;
  }
  if (!writing_) {
    tapping_ = true;
    return;
  }
  // The tap lies inside the ink area, so the first point needs no clamping.
  strokes_.push_back({{{point.x, point.y + scroll_}}});
  InvalidateRect(m_hwnd, NULL, FALSE);
}

void CeInkCtrl::OnStylusMove(POINT point) {
  // A move with no stroke begun is ignored.
  if (!writing_ || strokes_.empty()) return;
  const RECT area = InkArea();
  // Points are kept inside the ink area, up to right - 1 and bottom - 1, so dragging over the bar
  // or outside the window adds no stray coordinates.
  point.x = std::clamp(point.x, area.left, area.right - 1);
  point.y = std::clamp(point.y, area.top, area.bottom - 1);
  strokes_.back().points.push_back({point.x, point.y + scroll_});
  InvalidateRect(m_hwnd, NULL, FALSE);
}

void CeInkCtrl::OnStylusUp(POINT point) {
  if (writing_) {
    // The lift adds the stroke's last point.
    OnStylusMove(point);
    return;
  }
  if (!tapping_) return;
  tapping_ = false;
  HWND window = m_hwnd;
  // Notification code 0, with this window as the sender.
  SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), 0), reinterpret_cast<LPARAM>(window));
}

void CeInkCtrl::OnKeyDown(UINT key) {
  if (key == VK_UP) Scroll(SB_LINEUP);
  else if (key == VK_DOWN) Scroll(SB_LINEDOWN);
  else if (key == VK_PRIOR) Scroll(SB_PAGEUP);
  else if (key == VK_NEXT) Scroll(SB_PAGEDOWN);
}

LRESULT CeInkCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL) {
    Scroll(LOWORD(wParam));
    return 0;
  }
  // Asking for arrow keys keeps a dialog from using them to move focus, so they reach OnKeyDown.
  if (message == WM_GETDLGCODE) return DLGC_WANTARROWS;
  return CeMsgWnd::OnMessage(message, wParam, lParam);
}
