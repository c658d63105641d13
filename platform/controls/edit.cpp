// "Edit": a text field with caret, selection and typing, on one line or on
// several. Every change of its text, by the user or by the program, sends
// EN_UPDATE and then EN_CHANGE before the call that made it returns.
#include <algorithm>
#include <vector>

#include "controls/edit_lines.h"
#include "kit/control_proc.h"
#include "kit/control_support.h"
#include "kit/flat_look.h"
#include "kit/scroll_bar.h"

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
  size_t top = 0;     // the first line shown
  bool dragging_thumb = false;  // the stylus holds the vertical bar's thumb
  size_t drag_from = 0;         // the first line shown when the drag began
  POINT drag_start{};
  bool focused = false;
  bool modified = false;
  bool key_passed = false;  // the key went to the dialog: its character is no text
  // One level of undo: the text and selection before the last change, which
  // an undo swaps with the present ones, so that undoing undoes the undo.
  bool can_undo = false;
  std::wstring undo_text;
  size_t undo_anchor = 0, undo_caret = 0;
  bool typing = false;  // characters typed one after another make one change
};
StateTable<Edit> edits;

size_t SelStart(const Edit& edit) { return std::min(edit.anchor, edit.caret); }
size_t SelEnd(const Edit& edit) { return std::max(edit.anchor, edit.caret); }

bool IsMultiLine(HWND window) { return StyleOf(window) & ES_MULTILINE; }

// ES_PASSWORD hides the text of a single-line field only.
std::wstring Shown(HWND window, const Edit& edit) {
  const LONG style = StyleOf(window);
  const bool hidden = (style & ES_PASSWORD) && !(style & ES_MULTILINE);
  return hidden ? std::wstring(edit.text.size(), L'*') : edit.text;
}

// The x of every character boundary of the shown text drawn on one line.
std::vector<int> Boundaries(HWND window, const std::wstring& shown) {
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

int AverageCharWidth(HWND window) {
  const HDC dc = GetDC(window);
  const HGDIOBJ old = SelectObject(dc, FontOf(window));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return std::max(1, static_cast<int>(metrics.tmAveCharWidth));
}

size_t LimitFor(HWND window, WPARAM wanted) {
  const bool multi = IsMultiLine(window);
  if (wanted == 0) return multi ? kMultiLineZero : kSingleLineMost;
  return std::min<size_t>(wanted, multi ? kMultiLineMost : kSingleLineMost);
}

// A multi-line field with WS_VSCROLL keeps its bar along the right edge.
bool HasVerticalBar(HWND window) {
  return (StyleOf(window) & (ES_MULTILINE | WS_VSCROLL)) == (ES_MULTILINE | WS_VSCROLL);
}

RECT TextArea(HWND window) {
  const RECT area = InsideFrame(window);
  const int bar = HasVerticalBar(window) ? kScrollBarSize : 0;
  return {area.left + kMargin, area.top, area.right - kMargin - bar, area.bottom};
}

int AreaWidth(HWND window) {
  const RECT area = TextArea(window);
  return area.right - area.left;
}

// The text as shown, in lines: a single-line field has one, whatever it
// holds; a multi-line one breaks at CR LF and, without ES_AUTOHSCROLL,
// wraps at its width.
struct Layout {
  std::wstring shown;
  std::vector<int> xs;
  std::vector<EditLine> lines;
  int line_height = 1;

  int Width(const EditLine& line) const { return xs[line.end] - xs[line.start]; }
  // Where character `index` of `line` starts, from the line's start.
  int XIn(const EditLine& line, size_t index) const { return xs[index] - xs[line.start]; }
  size_t LineOf(size_t index) const { return LineOfIndex(lines, index); }
  size_t Count() const { return lines.size(); }
};

Layout LayOut(HWND window, const Edit& edit) {
  Layout layout;
  layout.shown = Shown(window, edit);
  layout.xs = Boundaries(window, layout.shown);
  layout.line_height = std::max(1, LineHeightOf(window));
  const LONG style = StyleOf(window);
  if (!(style & ES_MULTILINE)) {
    layout.lines = {{0, layout.shown.size(), layout.shown.size()}};
    return layout;
  }
  const int wrap = (style & ES_AUTOHSCROLL) ? 0 : std::max(1, AreaWidth(window));
  layout.lines = LayOutLines(layout.shown, layout.xs, wrap);
  return layout;
}

size_t VisibleLines(HWND window, const Layout& layout) {
  const RECT area = TextArea(window);
  return static_cast<size_t>(std::max(1, static_cast<int>(area.bottom - area.top) / layout.line_height));
}

// The vertical bar: the lines, the lines shown, the first line shown.
ScrollBar VerticalBar(HWND window, const Edit& edit, const Layout& layout) {
  ScrollBar bar;
  if (!HasVerticalBar(window)) return bar;
  const RECT inside = InsideFrame(window);
  bar.rect = {inside.right - kScrollBarSize, inside.top, inside.right, inside.bottom};
  bar.total = static_cast<int>(layout.Count());
  bar.page = static_cast<int>(VisibleLines(window, layout));
  bar.pos = static_cast<int>(edit.top);
  return bar;
}

// Keeps the window's standard bar the same, so GetScrollInfo reads it.
void PublishBar(HWND window, const Edit& edit, const Layout& layout) {
  VerticalBar(window, edit, layout).Publish(window);
}

// Where a line of `width` starts, before scrolling: centred or right-aligned text that fits.
int TextOrigin(HWND window, int width) {
  const RECT area = TextArea(window);
  const int room = area.right - area.left - width;
  const LONG align = StyleOf(window) & (ES_CENTER | ES_RIGHT);
  if (room <= 0 || align == ES_LEFT) return area.left;
  return area.left + (align == ES_CENTER ? room / 2 : room);
}

// The client x of character `index` on its line `line`.
int ClientX(HWND window, const Edit& edit, const Layout& layout, size_t line, size_t index) {
  const EditLine& shown = layout.lines[line];
  return TextOrigin(window, layout.Width(shown)) - edit.scroll + layout.XIn(shown, index);
}

// The client y of a line's top: a single-line field centres its one line.
int ClientY(HWND window, const Edit& edit, const Layout& layout, size_t line) {
  const RECT area = TextArea(window);
  if (!IsMultiLine(window))
    return area.top + std::max(0, static_cast<int>(area.bottom - area.top - layout.line_height) / 2);
  return area.top + (static_cast<int>(line) - static_cast<int>(edit.top)) * layout.line_height;
}

void KeepCaretVisible(HWND window, Edit& edit) {
  const Layout layout = LayOut(window, edit);
  const size_t line = layout.LineOf(edit.caret);
  const size_t visible = VisibleLines(window, layout);
  if (line < edit.top) edit.top = line;
  if (line >= edit.top + visible) edit.top = line - visible + 1;
  edit.top = std::min(edit.top, layout.Count() - 1);
  const EditLine& shown = layout.lines[line];
  const int width = AreaWidth(window);
  const int caret_x = layout.XIn(shown, edit.caret);
  if (caret_x - edit.scroll > width - 1) edit.scroll = caret_x - width + 1;
  if (caret_x < edit.scroll) edit.scroll = caret_x;
  edit.scroll = std::max(0, std::min(edit.scroll, std::max(0, layout.Width(shown) - width + 1)));
  PublishBar(window, edit, layout);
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
  edit.typing = false;
  edit.anchor = std::min(anchor, edit.text.size());
  edit.caret = std::min(caret, edit.text.size());
  KeepCaretVisible(window, edit);
  InvalidateRect(window, nullptr, FALSE);
}

// Moves the caret; with Shift held the selection stretches from its anchor.
void MoveCaret(HWND window, Edit& edit, size_t to) {
  Select(window, edit, GetKeyState(VK_SHIFT) < 0 ? edit.anchor : to, to);
}

// How a change meets the undo buffer.
enum class Undo { kRecord, kTyped, kForget };

void Replace(HWND window, Edit& edit, std::wstring insert, Undo undo = Undo::kRecord) {
  if (undo == Undo::kForget) {
    edit.can_undo = false;
  } else if (undo == Undo::kRecord || !edit.typing) {
    edit.can_undo = true;
    edit.undo_text = edit.text;
    edit.undo_anchor = edit.anchor;
    edit.undo_caret = edit.caret;
  }
  edit.typing = undo == Undo::kTyped;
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

// Whether typed text leaves the field showing all it holds: a single-line
// field without ES_AUTOHSCROLL takes no more than its width, a multi-line
// one without ES_AUTOVSCROLL no more lines than it shows (unless it held
// more already).
bool TypedTextFits(HWND window, const Edit& edit, const std::wstring& insert) {
  const LONG style = StyleOf(window);
  const bool multi = style & ES_MULTILINE;
  if (style & (multi ? ES_AUTOVSCROLL : ES_AUTOHSCROLL)) return true;
  Edit trial = edit;
  trial.text.replace(SelStart(edit), SelEnd(edit) - SelStart(edit), insert);
  const Layout after = LayOut(window, trial);
  if (!multi) return after.xs.back() <= AreaWidth(window);
  return after.Count() <= VisibleLines(window, after) || after.Count() <= LayOut(window, edit).Count();
}

// Typed text: ES_NUMBER keeps digits out of other characters, the limit and
// the field's size keep the text to what fits.
void Type(HWND window, Edit& edit, std::wstring insert) {
  const LONG style = StyleOf(window);
  if (style & ES_READONLY) return;
  if ((style & ES_NUMBER) && std::any_of(insert.begin(), insert.end(), [](wchar_t c) { return c < L'0' || c > L'9'; }))
    return;
  FitLimit(window, edit, insert);
  if (!TypedTextFits(window, edit, insert)) return;
  if (insert.empty() && SelStart(edit) == SelEnd(edit)) return;
  edit.modified = true;
  Replace(window, edit, std::move(insert), Undo::kTyped);
}

bool BreakBefore(const Edit& edit, size_t index) {
  return index >= 2 && edit.text.compare(index - 2, 2, L"\r\n") == 0;
}
bool BreakAfter(const Edit& edit, size_t index) { return edit.text.compare(index, 2, L"\r\n") == 0; }

// The next caret place back or forward: a line break is one step.
size_t StepBack(const Edit& edit, size_t index) {
  if (index == 0) return 0;
  return BreakBefore(edit, index) ? index - 2 : index - 1;
}
size_t StepForward(const Edit& edit, size_t index) {
  if (index >= edit.text.size()) return edit.text.size();
  return BreakAfter(edit, index) ? index + 2 : index + 1;
}

void Erase(HWND window, Edit& edit, bool backwards) {
  if (StyleOf(window) & ES_READONLY) return;
  if (SelStart(edit) == SelEnd(edit)) {
    if (backwards && edit.caret == 0) return;
    if (!backwards && edit.caret == edit.text.size()) return;
    edit.anchor = backwards ? StepBack(edit, edit.caret) : StepForward(edit, edit.caret);
  }
  edit.modified = true;
  Replace(window, edit, L"");
}

// The character boundary of `line` nearest client x; a wrapped line's last
// place is before its last character, whose end starts the next line.
size_t IndexAtX(HWND window, const Edit& edit, const Layout& layout, size_t line, int x) {
  const EditLine& shown = layout.lines[line];
  const bool wrapped = shown.next == shown.end && line + 1 < layout.Count();
  const size_t last = wrapped && shown.end > shown.start ? shown.end - 1 : shown.end;
  size_t best = shown.start;
  for (size_t i = shown.start; i <= last; ++i)
    if (std::abs(ClientX(window, edit, layout, line, i) - x) < std::abs(ClientX(window, edit, layout, line, best) - x))
      best = i;
  return best;
}

// The line under client y, the nearest when y is above or below the text.
size_t LineAtY(HWND window, const Edit& edit, const Layout& layout, int y) {
  if (!IsMultiLine(window)) return 0;
  const int from_top = y - TextArea(window).top;
  const int offset = from_top < 0 ? -1 : from_top / layout.line_height;
  const long long line = static_cast<long long>(edit.top) + offset;
  return static_cast<size_t>(std::clamp<long long>(line, 0, static_cast<long long>(layout.Count()) - 1));
}

size_t IndexAt(HWND window, const Edit& edit, POINT point) {
  const Layout layout = LayOut(window, edit);
  return IndexAtX(window, edit, layout, LineAtY(window, edit, layout, point.y), point.x);
}

// EM_POSFROMCHAR: the client point of a character's top left; -1 past the text.
LRESULT PosFromChar(HWND window, const Edit& edit, WPARAM index) {
  if (index >= edit.text.size()) return -1;
  const Layout layout = LayOut(window, edit);
  const size_t line = layout.LineOf(index);
  const int x = ClientX(window, edit, layout, line, std::min(index, layout.lines[line].end));
  return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(ClientY(window, edit, layout, line)));
}

void PaintLine(HWND window, const Edit& edit, const Layout& layout, size_t line, HDC dc, const RECT& area) {
  const EditLine& shown = layout.lines[line];
  const int top = ClientY(window, edit, layout, line);
  const int origin = ClientX(window, edit, layout, line, shown.start);
  ExtTextOutW(dc, origin, top, ETO_CLIPPED, &area, layout.shown.c_str() + shown.start,
              static_cast<UINT>(shown.end - shown.start), nullptr);
  const size_t start = std::max(SelStart(edit), shown.start), end = std::min(SelEnd(edit), shown.end);
  if (!edit.focused || start >= end) return;
  const RECT selected{std::max(origin + layout.XIn(shown, start), static_cast<int>(area.left)),
                      std::max(top, static_cast<int>(area.top)),
                      std::min(origin + layout.XIn(shown, end), static_cast<int>(area.right)),
                      std::min(top + layout.line_height, static_cast<int>(area.bottom))};
  if (selected.left >= selected.right || selected.top >= selected.bottom) return;
  FillSysColor(dc, selected, COLOR_HIGHLIGHT);
  const COLORREF text_color = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  ExtTextOutW(dc, origin + layout.XIn(shown, start), top, ETO_CLIPPED, &selected, layout.shown.c_str() + start,
              static_cast<UINT>(end - start), nullptr);
  SetTextColor(dc, text_color);
}

void Paint(HWND window, const Edit& edit, HDC dc, const RECT& client) {
  const LONG style = StyleOf(window);
  const bool plain = (style & ES_READONLY) || !IsWindowEnabled(window);
  const HBRUSH background =
      AskBackground(window, dc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, COLOR_WINDOWTEXT, COLOR_WINDOW);
  FillRect(dc, &client, background);
  DrawFrame(window, dc);
  const Layout layout = LayOut(window, edit);
  const RECT area = TextArea(window);
  SetBkMode(dc, TRANSPARENT);
  for (size_t line = edit.top; line < layout.Count() && ClientY(window, edit, layout, line) < area.bottom; ++line)
    PaintLine(window, edit, layout, line, dc, area);
  VerticalBar(window, edit, layout).Paint(dc);
  if (!edit.focused || SelStart(edit) != SelEnd(edit)) return;
  const size_t line = layout.LineOf(edit.caret);
  const int x = ClientX(window, edit, layout, line, edit.caret), y = ClientY(window, edit, layout, line);
  const RECT caret{x, std::max(y, static_cast<int>(area.top)), x + 1,
                   std::min(y + layout.line_height, static_cast<int>(area.bottom))};
  if (x >= area.left && x < area.right && caret.top < caret.bottom) FillSysColor(dc, caret, COLOR_WINDOWTEXT);
}

LRESULT CopyText(const Edit& edit, WPARAM capacity, LPARAM buffer) {
  if (capacity == 0 || !buffer) return 0;
  const size_t count = std::min(edit.text.size(), static_cast<size_t>(capacity) - 1);
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  std::copy_n(edit.text.data(), count, out);
  out[count] = L'\0';
  return static_cast<LRESULT>(count);
}

// Up and down keep the caret's x; page keys move by the lines shown.
void MoveByLines(HWND window, Edit& edit, long long lines) {
  const Layout layout = LayOut(window, edit);
  const size_t from = layout.LineOf(edit.caret);
  const auto to = static_cast<size_t>(
      std::clamp<long long>(static_cast<long long>(from) + lines, 0, static_cast<long long>(layout.Count()) - 1));
  MoveCaret(window, edit, IndexAtX(window, edit, layout, to, ClientX(window, edit, layout, from, edit.caret)));
}

void KeyDown(HWND window, Edit& edit, WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
  const bool multi = IsMultiLine(window);
  const bool selected = SelStart(edit) != SelEnd(edit);
  switch (key) {
    case VK_LEFT:
      if (selected && !shift) Select(window, edit, SelStart(edit), SelStart(edit));
      else MoveCaret(window, edit, StepBack(edit, edit.caret));
      break;
    case VK_RIGHT:
      if (selected && !shift) Select(window, edit, SelEnd(edit), SelEnd(edit));
      else MoveCaret(window, edit, StepForward(edit, edit.caret));
      break;
    case VK_UP:
    case VK_DOWN:
      if (multi) MoveByLines(window, edit, key == VK_UP ? -1 : 1);
      break;
    case VK_PRIOR:
    case VK_NEXT:
      if (multi) {
        const auto page = static_cast<long long>(VisibleLines(window, LayOut(window, edit)));
        MoveByLines(window, edit, key == VK_PRIOR ? -page : page);
      }
      break;
    case VK_HOME:
    case VK_END: {
      const bool whole = !multi || control;
      const Layout layout = LayOut(window, edit);
      const EditLine& line = layout.lines[layout.LineOf(edit.caret)];
      if (key == VK_HOME) MoveCaret(window, edit, whole ? 0 : line.start);
      else MoveCaret(window, edit, whole ? edit.text.size() : line.end);
      break;
    }
    case VK_DELETE:
      // Shift+Delete cuts; Control+Insert copies, Shift+Insert pastes.
      if (shift) SendMessageW(window, WM_CUT, 0, 0);
      else Erase(window, edit, false);
      break;
    case VK_INSERT:
      if (shift || control) SendMessageW(window, shift ? WM_PASTE : WM_COPY, 0, 0);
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

// Control+X, +C, +V and +Z are the clipboard messages and WM_UNDO, sent so
// that a subclass sees them.
struct ShortcutKey {
  wchar_t character;
  UINT message;
};
constexpr ShortcutKey kShortcutKeys[] = {{0x18, WM_CUT}, {0x03, WM_COPY}, {0x16, WM_PASTE}, {0x1A, WM_UNDO}};

// A multi-line field takes Tab and Enter as text; a single-line one only printable characters.
void Character(HWND window, Edit& edit, wchar_t c) {
  for (const ShortcutKey& key : kShortcutKeys)
    if (c == key.character) {
      SendMessageW(window, key.message, 0, 0);
      return;
    }
  if (c == VK_BACK) return Erase(window, edit, true);
  if (IsMultiLine(window) && c == L'\t') return Type(window, edit, L"\t");
  if (IsMultiLine(window) && c == L'\r') return Type(window, edit, L"\r\n");
  if (c >= 0x20 && c != 0x7F) Type(window, edit, std::wstring(1, c));
}

// The selection onto the device's clipboard; a password is never copied.
void CopySelection(HWND window, const Edit& edit) {
  const size_t start = SelStart(edit), end = SelEnd(edit);
  if (start == end || (StyleOf(window) & ES_PASSWORD) || !OpenClipboard(window)) return;
  EmptyClipboard();
  const size_t bytes = (end - start + 1) * sizeof(wchar_t);
  if (auto* copy = static_cast<wchar_t*>(LocalAlloc(LPTR, bytes))) {
    std::copy(edit.text.begin() + static_cast<std::ptrdiff_t>(start),
              edit.text.begin() + static_cast<std::ptrdiff_t>(end), copy);
    if (!SetClipboardData(CF_UNICODETEXT, copy)) LocalFree(copy);
  }
  CloseClipboard();
}

// The clipboard's text in place of the selection, to the limit; a
// single-line field takes it up to its first line break. ES_NUMBER filters
// typing only, as documented.
void Paste(HWND window, Edit& edit) {
  if ((StyleOf(window) & ES_READONLY) || !OpenClipboard(window)) return;
  const auto* data = static_cast<const wchar_t*>(GetClipboardData(CF_UNICODETEXT));
  std::wstring insert = data ? data : L"";
  CloseClipboard();
  if (!data) return;
  if (!IsMultiLine(window)) insert = insert.substr(0, insert.find_first_of(L"\r\n"));
  FitLimit(window, edit, insert);
  edit.modified = true;
  Replace(window, edit, std::move(insert));
}

// Swaps the text with what it was before the last change; a read-only
// field undoes nothing.
bool CanUndo(HWND window, const Edit& edit) { return edit.can_undo && !(StyleOf(window) & ES_READONLY); }

bool UndoLast(HWND window, Edit& edit) {
  if (!CanUndo(window, edit)) return false;
  std::swap(edit.text, edit.undo_text);
  const size_t anchor = edit.anchor, caret = edit.caret;
  edit.anchor = std::min(edit.undo_anchor, edit.text.size());
  edit.caret = std::min(edit.undo_caret, edit.text.size());
  edit.undo_anchor = anchor;
  edit.undo_caret = caret;
  edit.typing = false;
  edit.modified = true;
  Changed(window, edit);
  return true;
}

void Clear(HWND window, Edit& edit) {
  if ((StyleOf(window) & ES_READONLY) || SelStart(edit) == SelEnd(edit)) return;
  edit.modified = true;
  Replace(window, edit, L"");
}

// Scrolls so that `top` is the first line shown; the parent hears `notice`
// (EN_VSCROLL for the user's scrolling) before the text is drawn there.
void ScrollTo(HWND window, Edit& edit, long long top, size_t count, int notice = 0) {
  edit.top = static_cast<size_t>(std::clamp<long long>(top, 0, static_cast<long long>(count) - 1));
  PublishBar(window, edit, LayOut(window, edit));
  if (notice) Notify(window, notice);
  InvalidateRect(window, nullptr, FALSE);
}

// EM_SCROLL's and WM_VSCROLL's line and page steps.
struct ScrollStep {
  int code;
  int lines;  // in pages when `page`
  bool page;
};
constexpr ScrollStep kScrollSteps[] = {
    {SB_LINEUP, -1, false}, {SB_LINEDOWN, 1, false}, {SB_PAGEUP, -1, true}, {SB_PAGEDOWN, 1, true}};

// EM_SCROLL: TRUE in the high word, the lines asked for in the low word;
// scrolling stops once the last line shows at the bottom.
LRESULT ScrollByStep(HWND window, Edit& edit, WPARAM code, int notice) {
  if (!IsMultiLine(window)) return FALSE;
  const Layout layout = LayOut(window, edit);
  const auto visible = static_cast<long long>(VisibleLines(window, layout));
  for (const ScrollStep& step : kScrollSteps) {
    if (static_cast<int>(code) != step.code) continue;
    const long long lines = step.page ? step.lines * visible : step.lines;
    const long long top = static_cast<long long>(edit.top);
    const long long last_top = std::max(0LL, static_cast<long long>(layout.Count()) - visible);
    const long long wanted = lines > 0 ? std::max(top, std::min(top + lines, last_top)) : top + lines;
    ScrollTo(window, edit, wanted, layout.Count(), notice);
    return MAKELONG(static_cast<WORD>(lines), TRUE);
  }
  return FALSE;
}

// WM_VSCROLL: the steps of EM_SCROLL, the ends and the thumb's position.
void VerticalScroll(HWND window, Edit& edit, WPARAM wParam) {
  const int code = LOWORD(wParam);
  if (code == SB_TOP || code == SB_BOTTOM || code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
    if (!IsMultiLine(window)) return;
    const Layout layout = LayOut(window, edit);
    const size_t shown = std::min(layout.Count(), VisibleLines(window, layout));
    const auto last_top = static_cast<long long>(layout.Count() - shown);
    const long long top = code == SB_TOP ? 0 : code == SB_BOTTOM ? last_top : HIWORD(wParam);
    ScrollTo(window, edit, top, layout.Count(), EN_VSCROLL);
    return;
  }
  ScrollByStep(window, edit, static_cast<WPARAM>(code), EN_VSCROLL);
}

// WM_HSCROLL: by a character or by the field's width, never left of the text.
void HorizontalScroll(HWND window, Edit& edit, WPARAM wParam) {
  const int code = LOWORD(wParam);
  if (code != SB_LINELEFT && code != SB_LINERIGHT && code != SB_PAGELEFT && code != SB_PAGERIGHT) return;
  const int step = code == SB_LINELEFT || code == SB_LINERIGHT ? AverageCharWidth(window) : AreaWidth(window);
  edit.scroll = std::max(0, edit.scroll + (code == SB_LINELEFT || code == SB_PAGELEFT ? -step : step));
  Notify(window, EN_HSCROLL);
  InvalidateRect(window, nullptr, FALSE);
}

// A tap on the vertical bar scrolls as the bar's codes do (the parent hears
// EN_VSCROLL); on the thumb it starts a drag.
bool TapBar(HWND window, Edit& edit, POINT point) {
  struct PartCode {
    ScrollBar::Part part;
    int code;
  };
  static constexpr PartCode kPartCodes[] = {{ScrollBar::Part::kLineBack, SB_LINEUP},
                                            {ScrollBar::Part::kPageBack, SB_PAGEUP},
                                            {ScrollBar::Part::kPageForward, SB_PAGEDOWN},
                                            {ScrollBar::Part::kLineForward, SB_LINEDOWN}};
  const ScrollBar::Part part = VerticalBar(window, edit, LayOut(window, edit)).HitTest(point);
  if (part == ScrollBar::Part::kNone) return false;
  if (part == ScrollBar::Part::kThumb) {
    edit.dragging_thumb = true;
    edit.drag_from = edit.top;
    edit.drag_start = point;
  }
  for (const PartCode& entry : kPartCodes)
    if (entry.part == part) VerticalScroll(window, edit, static_cast<WPARAM>(entry.code));
  return true;
}

void DragThumb(HWND window, Edit& edit, POINT point) {
  const Layout layout = LayOut(window, edit);
  const int moved = point.y - edit.drag_start.y;
  const int line = VerticalBar(window, edit, layout).Dragged(static_cast<int>(edit.drag_from), moved);
  if (line != static_cast<int>(edit.top)) ScrollTo(window, edit, line, layout.Count(), EN_VSCROLL);
}

// EM_LINELENGTH -1: the characters not selected on the lines the selection touches.
LRESULT UnselectedOnSelectedLines(const Edit& edit, const Layout& layout) {
  const EditLine& first = layout.lines[layout.LineOf(SelStart(edit))];
  const EditLine& last = layout.lines[layout.LineOf(SelEnd(edit))];
  const size_t before = SelStart(edit) - first.start;
  const size_t after = last.end > SelEnd(edit) ? last.end - SelEnd(edit) : 0;
  return static_cast<LRESULT>(before + after);
}

// EM_GETLINE: the buffer's first WORD gives its size in characters; the
// line is copied without a terminator.
LRESULT CopyLine(const Edit& edit, const Layout& layout, size_t line, LPARAM buffer) {
  if (!buffer || line >= layout.Count()) return 0;
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  const size_t capacity = *reinterpret_cast<const WORD*>(buffer);
  const EditLine& shown = layout.lines[line];
  const size_t count = std::min(capacity, shown.end - shown.start);
  std::copy_n(edit.text.data() + shown.start, count, out);
  return static_cast<LRESULT>(count);
}

LRESULT AnswerLines(HWND window, Edit& edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const Layout layout = LayOut(window, edit);
  const auto asked = static_cast<int>(wParam);
  switch (message) {
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(layout.Count());
    case EM_LINEINDEX: {
      const size_t line = asked == -1 ? layout.LineOf(edit.caret) : static_cast<size_t>(wParam);
      return line < layout.Count() ? static_cast<LRESULT>(layout.lines[line].start) : -1;
    }
    case EM_LINELENGTH: {
      if (asked == -1) return UnselectedOnSelectedLines(edit, layout);
      if (wParam > edit.text.size()) return 0;
      const EditLine& line = layout.lines[layout.LineOf(wParam)];
      return static_cast<LRESULT>(line.end - line.start);
    }
    case EM_LINEFROMCHAR: {
      const size_t index = asked == -1 ? SelStart(edit) : std::min<size_t>(wParam, edit.text.size());
      return static_cast<LRESULT>(layout.LineOf(index));
    }
    case EM_GETLINE:
      return CopyLine(edit, layout, IsMultiLine(window) ? static_cast<size_t>(wParam) : 0, lParam);
    case EM_GETFIRSTVISIBLELINE:
      if (IsMultiLine(window)) return static_cast<LRESULT>(edit.top);
      return std::lower_bound(layout.xs.begin(), layout.xs.end(), edit.scroll) - layout.xs.begin();
    case EM_CHARFROMPOS: {
      const POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
      const size_t line = LineAtY(window, edit, layout, point.y);
      return MAKELONG(static_cast<WORD>(IndexAtX(window, edit, layout, line, point.x)), static_cast<WORD>(line));
    }
  }
  return 0;
}

LRESULT Answer(HWND window, Edit& edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      if (create->lpszName) edit.text = create->lpszName;
      PublishBar(window, edit, LayOut(window, edit));
      break;
    }
    case WM_SIZE:
      KeepCaretVisible(window, edit);
      break;
    case WM_SETTEXT:
      edit.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      edit.anchor = edit.caret = 0;
      edit.scroll = 0;
      edit.top = 0;
      edit.modified = false;
      edit.can_undo = edit.typing = false;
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
      if (TapBar(window, edit, PointOf(lParam))) return 0;
      const size_t at = IndexAt(window, edit, PointOf(lParam));
      Select(window, edit, at, at);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (GetCapture() != window) return 0;
      if (edit.dragging_thumb) DragThumb(window, edit, PointOf(lParam));
      else Select(window, edit, edit.anchor, IndexAt(window, edit, PointOf(lParam)));
      return 0;
    case WM_LBUTTONUP:
      edit.dragging_thumb = false;
      ReleaseStylus(window);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      edit.focused = message == WM_SETFOCUS;
      InvalidateRect(window, nullptr, FALSE);
      Notify(window, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
      return 0;
    case WM_CUT:
      CopySelection(window, edit);
      Clear(window, edit);
      return 0;
    case WM_COPY:
      CopySelection(window, edit);
      return 0;
    case WM_PASTE:
      Paste(window, edit);
      return 0;
    case WM_CLEAR:
      Clear(window, edit);
      return 0;
    case WM_VSCROLL:
      VerticalScroll(window, edit, wParam);
      return 0;
    case WM_HSCROLL:
      HorizontalScroll(window, edit, wParam);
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
      Replace(window, edit, std::move(insert), wParam ? Undo::kRecord : Undo::kForget);
      return 0;
    }
    case EM_UNDO:
      // A single-line field answers TRUE whether or not there was anything to undo.
      return UndoLast(window, edit) || !IsMultiLine(window);
    case WM_UNDO:
      return UndoLast(window, edit);
    case EM_CANUNDO:
      return CanUndo(window, edit);
    case EM_EMPTYUNDOBUFFER:
      edit.can_undo = edit.typing = false;
      return 0;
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
    case EM_GETRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = TextArea(window);
      return 0;
    case EM_POSFROMCHAR:
      return PosFromChar(window, edit, wParam);
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case EM_LINEFROMCHAR:
    case EM_GETLINE:
    case EM_GETFIRSTVISIBLELINE:
    case EM_CHARFROMPOS:
      return AnswerLines(window, edit, message, wParam, lParam);
    case EM_LINESCROLL: {
      // Characters across (past any line's end if asked), lines down to the last line at the top.
      if (!IsMultiLine(window)) return FALSE;
      edit.scroll = std::max(0, edit.scroll + static_cast<int>(wParam) * AverageCharWidth(window));
      ScrollTo(window, edit, static_cast<long long>(edit.top) + static_cast<int>(lParam), LayOut(window, edit).Count());
      return TRUE;
    }
    case EM_SCROLL:
      return ScrollByStep(window, edit, wParam, 0);
    case EM_SCROLLCARET:
      KeepCaretVisible(window, edit);
      InvalidateRect(window, nullptr, FALSE);
      return TRUE;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (IsMultiLine(window) ? DLGC_WANTALLKEYS : 0);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

[[maybe_unused]] const bool kRegistered = RegisterControl(L"Edit", ControlProc<edits, Paint, Answer>);

}  // namespace
}  // namespace pocket::controls
