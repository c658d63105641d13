// "Edit": a text field with caret, selection and typing. Every change of its
// text, by the user or by the program, sends EN_UPDATE and then EN_CHANGE
// before the call that made it returns.
#include <algorithm>
#include <vector>

#include "kit/control_proc.h"
#include "kit/control_support.h"
#include "kit/flat_look.h"

namespace pocket::controls {
namespace {

using namespace kit;

// The handheld's limits: 30,000 characters at creation; EM_LIMITTEXT 0 gives
// the most a field may hold, 0x7FFE on one line and 0xFFFF on several, and
// no limit given may pass 0x7FFE on one line or 0x7FFFFFFE on several.
constexpr size_t kDefaultLimit = 30000;
constexpr size_t kSingleLineMost = 0x7FFE;
constexpr size_t kMultiLineZero = 0xFFFF;
constexpr size_t kMultiLineMost = 0x7FFFFFFE;
constexpr int kMargin = 2;

struct Edit {
  std::wstring text;
  size_t anchor = 0;  // the fixed end of the selection
  size_t caret = 0;   // the moving end, where the caret shows
  size_t limit = kDefaultLimit;
  int scroll = 0;     // pixels of text hidden at the left
  bool focused = false;
  bool modified = false;
  bool key_passed = false;  // the key went to the dialog: its character is no text
};
StateTable<Edit> edits;

size_t SelStart(const Edit& edit) { return std::min(edit.anchor, edit.caret); }
size_t SelEnd(const Edit& edit) { return std::max(edit.anchor, edit.caret); }

std::wstring Shown(HWND window, const Edit& edit) {
  return (StyleOf(window) & ES_PASSWORD) ? std::wstring(edit.text.size(), L'*') : edit.text;
}

// The x of every character boundary of the shown text, from 0 to its width.
std::vector<int> Boundaries(HWND window, const Edit& edit) {
  const std::wstring shown = Shown(window, edit);
  std::vector<int> xs(shown.size() + 1, 0);
  const HDC dc = GetDC(window);
  const HGDIOBJ old = SelectObject(dc, FontOf(window));
  SIZE size{};
  if (!shown.empty())
    GetTextExtentExPointW(dc, shown.c_str(), static_cast<int>(shown.size()), 0, nullptr, xs.data() + 1, &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return xs;
}

bool IsMultiLine(HWND window) { return StyleOf(window) & ES_MULTILINE; }

size_t LimitFor(HWND window, WPARAM wanted) {
  const bool multi = IsMultiLine(window);
  if (wanted == 0) return multi ? kMultiLineZero : kSingleLineMost;
  return std::min<size_t>(wanted, multi ? kMultiLineMost : kSingleLineMost);
}

RECT TextArea(HWND window) {
  const RECT area = InsideFrame(window);
  return {area.left + kMargin, area.top, area.right - kMargin, area.bottom};
}

// Where the text starts, before scrolling: centred or right-aligned text that fits.
int TextOrigin(HWND window, int text_width) {
  const RECT area = TextArea(window);
  const int room = area.right - area.left - text_width;
  const LONG align = StyleOf(window) & (ES_CENTER | ES_RIGHT);
  if (room <= 0 || align == ES_LEFT) return area.left;
  return area.left + (align == ES_CENTER ? room / 2 : room);
}

void KeepCaretVisible(HWND window, Edit& edit) {
  const std::vector<int> xs = Boundaries(window, edit);
  const RECT area = TextArea(window);
  const int width = area.right - area.left;
  const int caret_x = xs[edit.caret];
  if (caret_x - edit.scroll > width - 1) edit.scroll = caret_x - width + 1;
  if (caret_x < edit.scroll) edit.scroll = caret_x;
  edit.scroll = std::max(0, std::min(edit.scroll, std::max(0, xs.back() - width + 1)));
}

// Text changed: the window system keeps the same text for GetWindowText callers
// that do not ask the control; the parent hears EN_UPDATE once the text is
// laid out, before it shows, and EN_CHANGE after (a multi-line field set by
// WM_SETTEXT sends no EN_CHANGE).
void Changed(HWND window, Edit& edit, bool by_settext = false) {
  DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(edit.text.c_str()));
  KeepCaretVisible(window, edit);
  Notify(window, EN_UPDATE);
  InvalidateRect(window, nullptr, FALSE);
  if (!(by_settext && IsMultiLine(window))) Notify(window, EN_CHANGE);
}

void Select(HWND window, Edit& edit, size_t anchor, size_t caret) {
  edit.anchor = std::min(anchor, edit.text.size());
  edit.caret = std::min(caret, edit.text.size());
  KeepCaretVisible(window, edit);
  InvalidateRect(window, nullptr, FALSE);
}

void Replace(HWND window, Edit& edit, std::wstring insert) {
  const size_t start = SelStart(edit), end = SelEnd(edit);
  edit.text.replace(start, end - start, insert);
  edit.anchor = edit.caret = start + insert.size();
  Changed(window, edit);
}

// New text in place of the selection is cut to the limit; the parent hears
// EN_MAXTEXT when some of it did not fit.
void FitLimit(HWND window, const Edit& edit, std::wstring& insert) {
  const size_t kept = edit.text.size() - (SelEnd(edit) - SelStart(edit));
  const size_t room = edit.limit > kept ? edit.limit - kept : 0;
  if (insert.size() <= room) return;
  insert.resize(room);
  Notify(window, EN_MAXTEXT);
}

// Typed text: ES_NUMBER keeps digits out of other characters, the limit and a
// field without ES_AUTOHSCROLL keep the text to what fits.
void Type(HWND window, Edit& edit, std::wstring insert) {
  const LONG style = StyleOf(window);
  if (style & ES_READONLY) return;
  if ((style & ES_NUMBER) && std::any_of(insert.begin(), insert.end(), [](wchar_t c) { return c < L'0' || c > L'9'; }))
    return;
  FitLimit(window, edit, insert);
  if (!(style & (ES_AUTOHSCROLL | ES_MULTILINE))) {
    Edit trial = edit;
    trial.text.replace(SelStart(edit), SelEnd(edit) - SelStart(edit), insert);
    const RECT area = TextArea(window);
    if (Boundaries(window, trial).back() > area.right - area.left) return;
  }
  if (insert.empty() && SelStart(edit) == SelEnd(edit)) return;
  edit.modified = true;
  Replace(window, edit, std::move(insert));
}

void Erase(HWND window, Edit& edit, bool backwards) {
  if (StyleOf(window) & ES_READONLY) return;
  if (SelStart(edit) == SelEnd(edit)) {
    if (backwards && edit.caret == 0) return;
    if (!backwards && edit.caret == edit.text.size()) return;
    edit.anchor = backwards ? edit.caret - 1 : edit.caret + 1;
  }
  edit.modified = true;
  Replace(window, edit, L"");
}

size_t PositionAt(HWND window, const Edit& edit, int x) {
  const std::vector<int> xs = Boundaries(window, edit);
  const int text_x = x - TextOrigin(window, xs.back()) + edit.scroll;
  size_t best = 0;
  for (size_t i = 1; i < xs.size(); ++i)
    if (std::abs(xs[i] - text_x) < std::abs(xs[best] - text_x)) best = i;
  return best;
}

// Where the text's first line is drawn: centred in a single-line field.
int TextTop(HWND window, int line) {
  const RECT area = TextArea(window);
  if (IsMultiLine(window)) return area.top;
  return area.top + std::max(0, static_cast<int>((area.bottom - area.top) - line) / 2);
}

// EM_POSFROMCHAR: the client point of a character's top left; -1 past the text.
LRESULT PosFromChar(HWND window, const Edit& edit, WPARAM index) {
  if (index >= edit.text.size()) return -1;
  const std::vector<int> xs = Boundaries(window, edit);
  const int x = TextOrigin(window, xs.back()) - edit.scroll + xs[index];
  return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(TextTop(window, LineHeightOf(window))));
}

void Paint(HWND window, const Edit& edit, HDC dc, const RECT& client) {
  const LONG style = StyleOf(window);
  const bool plain = (style & ES_READONLY) || !IsWindowEnabled(window);
  const HBRUSH background =
      AskBackground(window, dc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, COLOR_WINDOWTEXT, COLOR_WINDOW);
  FillRect(dc, &client, background);
  DrawFrame(window, dc);
  const std::vector<int> xs = Boundaries(window, edit);
  const RECT area = TextArea(window);
  const int line = LineHeight(dc);
  const int top = TextTop(window, line);
  const int origin = TextOrigin(window, xs.back()) - edit.scroll;
  const std::wstring shown = Shown(window, edit);
  SetBkMode(dc, TRANSPARENT);
  ExtTextOutW(dc, origin, top, ETO_CLIPPED, &area, shown.c_str(), static_cast<UINT>(shown.size()), nullptr);
  const size_t start = SelStart(edit), end = SelEnd(edit);
  if (edit.focused && start != end) {
    RECT selected{std::max(origin + xs[start], static_cast<int>(area.left)), top,
                  std::min(origin + xs[end], static_cast<int>(area.right)), top + line};
    FillSysColor(dc, selected, COLOR_HIGHLIGHT);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    ExtTextOutW(dc, origin + xs[start], top, ETO_CLIPPED, &selected, shown.c_str() + start,
                static_cast<UINT>(end - start), nullptr);
  } else if (edit.focused) {
    const int x = origin + xs[edit.caret];
    const RECT caret{x, top, x + 1, top + line};
    if (x >= area.left && x < area.right) FillSysColor(dc, caret, COLOR_WINDOWTEXT);
  }
}

LRESULT CopyText(const Edit& edit, WPARAM capacity, LPARAM buffer) {
  if (capacity == 0 || !buffer) return 0;
  const size_t count = std::min(edit.text.size(), static_cast<size_t>(capacity) - 1);
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  std::copy_n(edit.text.data(), count, out);
  out[count] = L'\0';
  return static_cast<LRESULT>(count);
}

void KeyDown(HWND window, Edit& edit, WPARAM key) {
  switch (key) {
    case VK_LEFT:
      if (SelStart(edit) != SelEnd(edit)) Select(window, edit, SelStart(edit), SelStart(edit));
      else if (edit.caret > 0) Select(window, edit, edit.caret - 1, edit.caret - 1);
      break;
    case VK_RIGHT:
      if (SelStart(edit) != SelEnd(edit)) Select(window, edit, SelEnd(edit), SelEnd(edit));
      else Select(window, edit, edit.caret + 1, edit.caret + 1);
      break;
    case VK_HOME:
      Select(window, edit, 0, 0);
      break;
    case VK_END:
      Select(window, edit, edit.text.size(), edit.text.size());
      break;
    case VK_DELETE:
      Erase(window, edit, false);
      break;
  }
}

// In a dialog a multi-line field takes every key: Enter without
// ES_WANTRETURN presses the dialog's default button, Escape its Cancel.
bool PassToDialog(HWND window, WPARAM key) {
  if (!IsMultiLine(window) || (key != VK_RETURN && key != VK_ESCAPE)) return false;
  const HWND dialog = GetParent(window);
  const LRESULT default_id = dialog ? SendMessageW(dialog, DM_GETDEFID, 0, 0) : 0;
  if (HIWORD(default_id) != DC_HASDEFID) return false;
  if (key == VK_RETURN && (StyleOf(window) & ES_WANTRETURN)) return false;
  const int id = key == VK_RETURN ? LOWORD(default_id) : IDCANCEL;
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  return true;
}

// A multi-line field takes Tab and Enter as text; a single-line one only printable characters.
void Character(HWND window, Edit& edit, wchar_t c) {
  if (c == VK_BACK) return Erase(window, edit, true);
  if (IsMultiLine(window) && c == L'\t') return Type(window, edit, L"\t");
  if (IsMultiLine(window) && c == L'\r') return Type(window, edit, L"\r\n");
  if (c >= 0x20 && c != 0x7F) Type(window, edit, std::wstring(1, c));
}

LRESULT Answer(HWND window, Edit& edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      if (create->lpszName) edit.text = create->lpszName;
      break;
    }
    case WM_SETTEXT:
      edit.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      edit.anchor = edit.caret = 0;
      edit.scroll = 0;
      edit.modified = false;
      Changed(window, edit, true);
      return TRUE;
    case WM_GETTEXT:
      return CopyText(edit, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(edit.text.size());
    case WM_CHAR:
      if (!edit.key_passed) Character(window, edit, static_cast<wchar_t>(wParam));
      edit.key_passed = false;
      return 0;
    case WM_KEYDOWN:
      edit.key_passed = PassToDialog(window, wParam);
      KeyDown(window, edit, wParam);
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(window);
      HoldStylus(window);
      const size_t at = PositionAt(window, edit, PointOf(lParam).x);
      Select(window, edit, at, at);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (GetCapture() == window) Select(window, edit, edit.anchor, PositionAt(window, edit, PointOf(lParam).x));
      return 0;
    case WM_LBUTTONUP:
      ReleaseStylus(window);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      edit.focused = message == WM_SETFOCUS;
      InvalidateRect(window, nullptr, FALSE);
      Notify(window, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
      return 0;
    case EM_SETSEL: {
      const auto start = static_cast<LONG>(wParam), end = static_cast<LONG>(lParam);
      if (start < 0) Select(window, edit, edit.caret, edit.caret);
      else Select(window, edit, static_cast<size_t>(start), end < 0 ? edit.text.size() : static_cast<size_t>(end));
      return 0;
    }
    case EM_GETSEL: {
      const auto start = static_cast<DWORD>(SelStart(edit)), end = static_cast<DWORD>(SelEnd(edit));
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      return MAKELRESULT(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
    }
    case EM_REPLACESEL: {
      std::wstring insert = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      FitLimit(window, edit, insert);
      Replace(window, edit, std::move(insert));
      return 0;
    }
    case EM_LIMITTEXT:
      edit.limit = LimitFor(window, wParam);
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(edit.limit);
    case EM_GETMODIFY:
      return edit.modified;
    case EM_SETMODIFY:
      edit.modified = wParam != 0;
      return 0;
    case EM_SETREADONLY:
      SetWindowLongW(window, GWL_STYLE, wParam ? StyleOf(window) | ES_READONLY : StyleOf(window) & ~ES_READONLY);
      InvalidateRect(window, nullptr, FALSE);
      return TRUE;
    case EM_POSFROMCHAR:
      return PosFromChar(window, edit, wParam);
    case EM_CHARFROMPOS: {
      // The nearest character boundary; the high word is the line, always the first here.
      const auto at = PositionAt(window, edit, static_cast<SHORT>(LOWORD(lParam)));
      return MAKELONG(static_cast<WORD>(at), 0);
    }
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (IsMultiLine(window) ? DLGC_WANTALLKEYS : 0);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

[[maybe_unused]] const bool kRegistered = RegisterControl(L"Edit", ControlProc<edits, Paint, Answer>);

}  // namespace
}  // namespace pocket::controls
