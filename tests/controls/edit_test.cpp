/*
 * Tests of the Edit control through the ControlTest harness, with single-line and multi-line
 * fields. They drive fields with messages, taps, keys and typed characters, then check the text,
 * selection, line answers, scroll position, clipboard contents and the EN_ notifications the
 * parent recorded. Most tests are tables: each case creates a fresh field with the same kId, acts,
 * compares and destroys it. Clipboard helpers set and read CF_UNICODETEXT around each case. The
 * dialog test uses its own dialog and an IsDialogMessage loop in place of the harness parent.
 */
#include <functional>

#include "control_harness.h"
#include "support/answers.h"
#include "user/input.h"

namespace pocket::testing {
namespace {

class EditTest : public ControlTest {};

// Every field here uses this id, and it appears in the expected Commands; second and third fields
// use kId + 1 and kId + 2.
constexpr int kId = 1096;

// The buffer is zero-filled and holds 63 characters plus the terminator; longer text would be cut.
std::wstring TextOf(HWND window) {
  wchar_t buffer[64] = {};
  GetWindowTextW(window, buffer, 64);
  return buffer;
}

// Every change is EN_UPDATE (laid out, not yet shown), then EN_CHANGE.
const std::vector<Command> changed{{kId, EN_UPDATE}, {kId, EN_CHANGE}};

TEST_F(EditTest, TypingAndSettingTextNotifyChanges) {
  struct Case {
    const char* what;
    DWORD style;
    std::function<void(HWND)> act;
    std::wstring text;
    std::vector<Command> sent;
  };
  // Each case starts from "12" with the caret at the end. With a limit of 3, only "3" of "345"
  // fits and each refused key sends EN_MAXTEXT. With a limit of 4, EM_REPLACESEL inserts only "3",
  // sending EN_MAXTEXT before the change. Without ES_AUTOVSCROLL, the 18-pixel field takes the tab
  // but refuses the return.
  const Case cases[] = {
      {"typed", ES_AUTOHSCROLL, [](HWND) { Type(L"ab"); }, L"12ab",
       {{kId, EN_UPDATE}, {kId, EN_CHANGE}, {kId, EN_UPDATE}, {kId, EN_CHANGE}}},
      {"letters into a number field", ES_AUTOHSCROLL | ES_NUMBER, [](HWND) { Type(L"a-5"); }, L"125", changed},
      {"program text into a number field", ES_NUMBER, [](HWND e) { SetWindowTextW(e, L"-7x"); }, L"-7x", changed},
      {"backspace", ES_AUTOHSCROLL, [](HWND) { Type(L"\b"); }, L"1", changed},
      {"delete at the start", ES_AUTOHSCROLL, [](HWND) { Press(VK_HOME); Press(VK_DELETE); }, L"2", changed},
      {"left then typed", ES_AUTOHSCROLL, [](HWND) { Press(VK_LEFT); Type(L"x"); }, L"1x2", changed},
      {"all selected then typed", ES_AUTOHSCROLL, [](HWND e) { SendMessageW(e, EM_SETSEL, 0, -1); Type(L"9"); },
       L"9", changed},
      {"limited", ES_AUTOHSCROLL, [](HWND e) { SendMessageW(e, EM_LIMITTEXT, 3, 0); Type(L"345"); }, L"123",
       {{kId, EN_UPDATE}, {kId, EN_CHANGE}, {kId, EN_MAXTEXT}, {kId, EN_MAXTEXT}}},
      {"replaced beyond the limit", ES_AUTOHSCROLL,
       [](HWND e) {
         SendMessageW(e, EM_LIMITTEXT, 4, 0);
         SendMessageW(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"345"));
       },
       L"1234", {{kId, EN_MAXTEXT}, {kId, EN_UPDATE}, {kId, EN_CHANGE}}},
      {"replaced within the limit", ES_AUTOHSCROLL,
       [](HWND e) { SendMessageW(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"3")); }, L"123", changed},
      {"tab and return typed on one line", ES_AUTOHSCROLL, [](HWND) { Type(L"\t\r"); }, L"12", {}},
      {"tab and return typed on several lines", ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL,
       [](HWND) { Type(L"\t\r"); }, L"12\t\r\n",
       {{kId, EN_UPDATE}, {kId, EN_CHANGE}, {kId, EN_UPDATE}, {kId, EN_CHANGE}}},
      {"return refused when no more lines show", ES_MULTILINE | ES_AUTOHSCROLL, [](HWND) { Type(L"\t\r"); },
       L"12\t", changed},
      {"backspace takes a line break whole", ES_MULTILINE,
       [](HWND e) {
         SetWindowTextW(e, L"1\r\n2");
         // Index 3 is just after the CR LF at 1 and 2, so the backspace starts at a line break.
         SendMessageW(e, EM_SETSEL, 3, 3);
         Type(L"\b");
       },
       L"12", {{kId, EN_UPDATE}, {kId, EN_UPDATE}, {kId, EN_CHANGE}}},
      {"program text on several lines", ES_MULTILINE, [](HWND e) { SetWindowTextW(e, L"a\r\nb"); }, L"a\r\nb",
       {{kId, EN_UPDATE}}},
      {"limit leaves program text alone", ES_AUTOHSCROLL,
       [](HWND e) { SendMessageW(e, EM_LIMITTEXT, 1, 0); SetWindowTextW(e, L"long"); }, L"long", changed},
      {"read-only", ES_AUTOHSCROLL | ES_READONLY, [](HWND) { Type(L"z\b"); }, L"12", {}},
      {"set to the same text", ES_AUTOHSCROLL, [](HWND e) { SetWindowTextW(e, L"12"); }, L"12", changed},
  };
  for (const Case& c : cases) {
    // A field 100 wide and 18 tall.
    const HWND edit = Make(L"Edit", L"12", WS_BORDER | c.style, {10, 10, 110, 28}, kId);
    SetFocus(edit);
    // The caret goes to the end of "12" before each act.
    SendMessageW(edit, EM_SETSEL, 2, 2);
    // The notices of creation and focus are dropped.
    Taken();
    c.act(edit);
    EXPECT_EQ(TakenWithout({EN_SETFOCUS, EN_KILLFOCUS}), c.sent) << c.what;
    EXPECT_EQ(TextOf(edit), c.text) << c.what;
    DestroyWindow(edit);
  }
}

TEST_F(EditTest, SetWindowTextSendsChangeBeforeItReturns) {
  const HWND edit = Make(L"Edit", L"", WS_BORDER | ES_NUMBER, {10, 10, 110, 28}, kId);
  Taken();
  for (const wchar_t* text : {L"32000", L""}) {
    // text_at_last_notice matching the new text shows the change was in place before EN_CHANGE
    // arrived.
    SetWindowTextW(edit, text);  // nothing pumped: the notification came inside the call
    EXPECT_EQ(Taken(), changed);
    EXPECT_EQ(text_at_last_notice, text);
  }
}

TEST_F(EditTest, SelectionAnswersAndTapsPlaceTheCaret) {
  const HWND edit = Make(L"Edit", L"Hello", WS_BORDER | ES_AUTOHSCROLL, {10, 10, 110, 28}, kId);
  // Both start at 7 so that the check proves EM_GETSEL wrote them.
  DWORD start = 7, end = 7;
  SendMessageW(edit, EM_SETSEL, 1, 3);
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(1u, 3u));
  // With null pointers, the answer packs the start in the low word and the end in the high word.
  EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(1, 3));
  // An end of -1 selects to the end of the text, which here is 5.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(0, 5));
  // The tap also moves the focus to the field.
  Tap(edit, {95, 9});  // right of the text: the caret goes to the end
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(5, 5));
  // An x of 1 is in the left margin, before the first character.
  Tap(edit, {1, 9});
  EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(0, 0));
}

TEST_F(EditTest, AnswersAsDocumented) {
  const HWND one = Make(L"Edit", L"Hello", WS_BORDER | ES_AUTOHSCROLL, {10, 10, 110, 28}, kId);
  const HWND several = Make(L"Edit", L"", WS_BORDER | ES_MULTILINE, {10, 40, 110, 90}, kId + 1);
  // The low word of EM_POSFROMCHAR is the x of a character's left edge.
  const LRESULT first_x = LOWORD(Send(one, EM_POSFROMCHAR, 0));
  const LRESULT second_x = LOWORD(Send(one, EM_POSFROMCHAR, 1));
  // The steps share the two fields, so each limit set stays for the next step. A limit of 0, or
  // one above what a single line allows, gives 0x7FFE on one line. On several lines, 0 gives
  // 0xFFFF while 100000 is kept as asked. EM_POSFROMCHAR at the text's length answers -1.
  // EM_CHARFROMPOS puts the character in the low word and the line in the high word.
  const Answer steps[] = {
      {"limit at creation", [&] { return Send(one, EM_GETLIMITTEXT); }, 30000},
      {"limit 0 on one line", [&] { Send(one, EM_LIMITTEXT, 0); return Send(one, EM_GETLIMITTEXT); }, 0x7FFE},
      {"limit above the most on one line", [&] { Send(one, EM_SETLIMITTEXT, 40000); return Send(one, EM_GETLIMITTEXT); },
       0x7FFE},
      {"limit 5", [&] { Send(one, EM_LIMITTEXT, 5); return Send(one, EM_GETLIMITTEXT); }, 5},
      {"limit 0 on several lines", [&] { Send(several, EM_LIMITTEXT, 0); return Send(several, EM_GETLIMITTEXT); },
       0xFFFF},
      {"limit 100000 on several lines",
       [&] { Send(several, EM_LIMITTEXT, 100000); return Send(several, EM_GETLIMITTEXT); }, 100000},
      {"keys one line asks for", [&] { return Send(one, WM_GETDLGCODE); },
       DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
      {"keys several lines ask for", [&] { return Send(several, WM_GETDLGCODE); },
       DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS},
      {"first character starts in the margin", [&] { return static_cast<LRESULT>(first_x > 0 && first_x < 6); }, 1},
      {"second character right of the first", [&] { return static_cast<LRESULT>(second_x > first_x); }, 1},
      {"position past the text", [&] { return Send(one, EM_POSFROMCHAR, 5); }, -1},
      {"character at the second's place", [&] { return Send(one, EM_CHARFROMPOS, 0, MAKELPARAM(second_x, 5)); },
       MAKELONG(1, 0)},
      {"character right of the text", [&] { return Send(one, EM_CHARFROMPOS, 0, MAKELPARAM(95, 5)); },
       MAKELONG(5, 0)},
  };
  ExpectAnswers(steps);
}

// Four lines, the third empty: "first" 0-5, "second" 7-13, "" 15, "fourth line" 17-28.
constexpr wchar_t kFourLines[] = L"first\r\nsecond\r\n\r\nfourth line";

// EM_GETLINE reads its capacity from the buffer's first WORD. The copy carries no terminator, so
// the answer's count bounds the string; capacity must stay within the 64-character buffer.
std::wstring LineText(HWND edit, int line, WORD capacity) {
  wchar_t buffer[64] = {};
  buffer[0] = static_cast<wchar_t>(capacity);
  const auto copied = Send(edit, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer));
  return std::wstring(buffer, static_cast<size_t>(copied));
}

// The line calls as documented, on a field that does not wrap and on a single line.
TEST_F(EditTest, LinesAnswerAsDocumented) {
  // ES_AUTOHSCROLL keeps the field from wrapping, so its lines end only at CR LF. The field is 100
  // by 50.
  const HWND several = Make(L"Edit", kFourLines, WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL, {10, 40, 110, 90}, kId);
  const HWND one = Make(L"Edit", L"Hello", WS_BORDER | ES_AUTOHSCROLL, {10, 10, 110, 28}, kId + 1);
  RECT area{};
  Send(several, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  const LRESULT first_line = Send(several, EM_POSFROMCHAR, 0), second_line = Send(several, EM_POSFROMCHAR, 7);
  const int line_height = HIWORD(second_line) - HIWORD(first_line);
  ASSERT_GT(line_height, 0);
  // Whole lines that fit in the formatting rectangle. Three of four lines shown leaves room for
  // the scrolling steps.
  const auto shown = static_cast<LRESULT>((area.bottom - area.top) / line_height);
  ASSERT_EQ(shown, 3) << "the field shows three lines, so one is hidden";
  const auto select = [&](int start, int end) { Send(several, EM_SETSEL, start, end); };
  const Answer steps[] = {
      {"line count", [&] { return Send(several, EM_GETLINECOUNT); }, 4},
      {"line count of an empty field", [&] {
         // A separate empty field is created and destroyed inside this step.
         const HWND empty = Make(L"Edit", L"", ES_MULTILINE, {10, 100, 110, 150}, kId + 2);
         const LRESULT count = Send(empty, EM_GETLINECOUNT);
         DestroyWindow(empty);
         return count; }, 1},
      {"index of the first line", [&] { return Send(several, EM_LINEINDEX, 0); }, 0},
      {"index of the second line", [&] { return Send(several, EM_LINEINDEX, 1); }, 7},
      {"index of the last line", [&] { return Send(several, EM_LINEINDEX, 3); }, 17},
      {"index of a line past the last", [&] { return Send(several, EM_LINEINDEX, 4); }, -1},
      {"index of the caret's line", [&] { select(9, 9); return Send(several, EM_LINEINDEX, static_cast<WPARAM>(-1)); },
       7},
      {"length of the line holding a character", [&] { return Send(several, EM_LINELENGTH, 8); }, 6},
      {"length of the empty line", [&] { return Send(several, EM_LINELENGTH, 15); }, 0},
      {"length at the text's end", [&] { return Send(several, EM_LINELENGTH, 28); }, 11},
      {"length past the text", [&] { return Send(several, EM_LINELENGTH, 29); }, 0},
      {"unselected on the selection's lines",
       [&] { select(3, 10); return Send(several, EM_LINELENGTH, static_cast<WPARAM>(-1)); }, 3 + 3},
      {"line of the first character", [&] { return Send(several, EM_LINEFROMCHAR, 0); }, 0},
      {"line of a line break", [&] { return Send(several, EM_LINEFROMCHAR, 6); }, 0},
      {"line of the second line's start", [&] { return Send(several, EM_LINEFROMCHAR, 7); }, 1},
      {"line past the text", [&] { return Send(several, EM_LINEFROMCHAR, 500); }, 3},
      {"line of the selection's start",
       [&] { select(18, 9); return Send(several, EM_LINEFROMCHAR, static_cast<WPARAM>(-1)); }, 1},
      {"a line copied", [&] { return static_cast<LRESULT>(LineText(several, 1, 64) == L"second"); }, 1},
      {"a line cut to the buffer", [&] { return static_cast<LRESULT>(LineText(several, 3, 3) == L"fou"); }, 1},
      {"a line past the last", [&] { return static_cast<LRESULT>(LineText(several, 4, 64).size()); }, 0},
      {"the next line one line lower", [&] { return static_cast<LRESULT>(LOWORD(second_line) == LOWORD(first_line)); },
       1},
      {"character and line at a point",
       [&] { return Send(several, EM_CHARFROMPOS, 0, MAKELPARAM(LOWORD(second_line), HIWORD(second_line) + 1)); },
       MAKELONG(7, 1)},
      {"point below the text", [&] { return HIWORD(Send(several, EM_CHARFROMPOS, 0, MAKELPARAM(5, 300))); }, 3},
      {"first visible line", [&] { return Send(several, EM_GETFIRSTVISIBLELINE); }, 0},
      {"scrolled two lines", [&] { return Send(several, EM_LINESCROLL, 0, 2); }, TRUE},
      {"first visible after two", [&] { return Send(several, EM_GETFIRSTVISIBLELINE); }, 2},
      {"scrolled past the end",
       [&] { Send(several, EM_LINESCROLL, 0, 10); return Send(several, EM_GETFIRSTVISIBLELINE); }, 3},
      {"scrolled back past the start",
       [&] { Send(several, EM_LINESCROLL, 0, -10); return Send(several, EM_GETFIRSTVISIBLELINE); }, 0},
      {"a line down", [&] { return Send(several, EM_SCROLL, SB_LINEDOWN); }, MAKELONG(1, TRUE)},
      {"first visible after a line down", [&] { return Send(several, EM_GETFIRSTVISIBLELINE); }, 1},
      {"a line up", [&] { return Send(several, EM_SCROLL, SB_LINEUP); }, MAKELONG(0xFFFF, TRUE)},
      {"a page down", [&] { return Send(several, EM_SCROLL, SB_PAGEDOWN); }, MAKELONG(shown, TRUE)},
      {"a page down stops with the last line at the bottom",
       [&] { return Send(several, EM_GETFIRSTVISIBLELINE); }, 4 - shown},
      {"not a scroll step", [&] { return Send(several, EM_SCROLL, SB_THUMBTRACK); }, FALSE},
      {"the caret scrolled into view", [&] {
         select(0, 0);
         Send(several, EM_LINESCROLL, 0, 3);
         Send(several, EM_SCROLLCARET);
         return Send(several, EM_GETFIRSTVISIBLELINE); }, 0},
      {"one line: line count", [&] { return Send(one, EM_GETLINECOUNT); }, 1},
      {"one line: index", [&] { return Send(one, EM_LINEINDEX, 0); }, 0},
      {"one line: length", [&] { return Send(one, EM_LINELENGTH, 2); }, 5},
      {"one line: line of a character", [&] { return Send(one, EM_LINEFROMCHAR, 3); }, 0},
      {"one line: the line whatever is asked", [&] { return static_cast<LRESULT>(LineText(one, 7, 64) == L"Hello"); },
       1},
      {"one line: first visible character", [&] { return Send(one, EM_GETFIRSTVISIBLELINE); }, 0},
      {"one line: no line scrolling", [&] { return Send(one, EM_LINESCROLL, 0, 1); }, FALSE},
      {"one line: no scroll steps", [&] { return Send(one, EM_SCROLL, SB_LINEDOWN); }, FALSE},
  };
  ExpectAnswers(steps);
}

// Without ES_AUTOHSCROLL a multi-line field wraps after the last space that
// fits, or inside a word wider than the field; with it, lines end at CR LF only.
TEST_F(EditTest, WrapsAtTheFieldsWidth) {
  struct Case {
    const char* what;
    DWORD style;
    const wchar_t* text;
    bool wrapped;
    bool after_spaces;
  };
  const Case cases[] = {
      {"words", ES_MULTILINE, L"one two three four five six seven", true, true},
      {"one long word", ES_MULTILINE, L"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", true, false},
      {"not with ES_AUTOHSCROLL", ES_MULTILINE | ES_AUTOHSCROLL, L"one two three four five six seven", false, false},
      {"a single line never", ES_AUTOHSCROLL, L"one two three four five six seven", false, false},
  };
  for (const Case& c : cases) {
    // The field is 60 wide, narrow enough that these texts need several lines when wrapping is on.
    const HWND edit = Make(L"Edit", c.text, WS_BORDER | c.style, {10, 40, 70, 200}, kId);
    const std::wstring text = c.text;
    const LRESULT count = Send(edit, EM_GETLINECOUNT);
    EXPECT_EQ(count > 1, c.wrapped) << c.what;
    // The loop only runs when there is more than one line, so unwrapped cases check only the
    // count.
    for (LRESULT line = 1; line < count; ++line) {
      const auto start = static_cast<size_t>(Send(edit, EM_LINEINDEX, static_cast<WPARAM>(line)));
      ASSERT_GT(start, 0u) << c.what;
      // A wrap after spaces puts a space last on the line before and a non-space first on the new
      // line. A break inside a long word fails one of these.
      EXPECT_EQ(text[start - 1] == L' ' && text[start] != L' ', c.after_spaces) << c.what << ", line " << line;
      // Each line starts at the left margin, below the one before.
      const LRESULT at = Send(edit, EM_POSFROMCHAR, start), before = Send(edit, EM_POSFROMCHAR, start - 1);
      EXPECT_LT(LOWORD(at), LOWORD(before)) << c.what << ", line " << line;
      EXPECT_GT(HIWORD(at), HIWORD(before)) << c.what << ", line " << line;
    }
    DestroyWindow(edit);
  }
}

// Keys on several lines: a line break is one step, Home and End keep to the
// line (with Control, to the text), up and down change lines, Shift stretches
// the selection, and the caret's line is kept in view.
TEST_F(EditTest, KeysMoveByLines) {
  // selection is packed as EM_GETSEL answers it, start low and end high; first_visible is the top
  // line expected afterwards.
  struct Case {
    const char* what;
    int from;
    std::vector<UINT> keys;
    LRESULT selection;
    LRESULT first_visible;
  };
  const Case cases[] = {
      {"right over a line break", 5, {VK_RIGHT}, MAKELONG(7, 7), 0},
      {"left over a line break", 7, {VK_LEFT}, MAKELONG(5, 5), 0},
      {"home of the line", 9, {VK_HOME}, MAKELONG(7, 7), 0},
      {"end of the line", 9, {VK_END}, MAKELONG(13, 13), 0},
      {"control end", 9, {VK_CONTROL, VK_END}, MAKELONG(28, 28), 1},
      {"down from the start", 0, {VK_DOWN}, MAKELONG(7, 7), 0},
      {"down onto the empty line", 13, {VK_DOWN}, MAKELONG(15, 15), 0},
      {"up from the last line's start, shown by setting the caret", 17, {VK_UP}, MAKELONG(15, 15), 1},
      {"down past the lines shown", 0, {VK_DOWN, VK_DOWN, VK_DOWN}, MAKELONG(17, 17), 1},
      {"shift right selects", 0, {VK_SHIFT, VK_RIGHT}, MAKELONG(0, 1), 0},
      {"shift down selects a line", 0, {VK_SHIFT, VK_DOWN}, MAKELONG(0, 7), 0},
  };
  for (const Case& c : cases) {
    const HWND edit =
        Make(L"Edit", kFourLines, WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, {10, 40, 110, 90}, kId);
    SetFocus(edit);
    Send(edit, EM_SETSEL, static_cast<WPARAM>(c.from), c.from);
    // A case whose first key is Shift or Control holds that key down across the rest and releases
    // it after. Every other key is pressed and released on its own.
    const bool held = c.keys.size() > 1 && (c.keys.front() == VK_SHIFT || c.keys.front() == VK_CONTROL);
    if (held) user::KeyDown(c.keys.front());
    for (size_t i = held ? 1 : 0; i < c.keys.size(); ++i) Press(c.keys[i]);
    if (held) user::KeyUp(c.keys.front());
    Pump();
    EXPECT_EQ(Send(edit, EM_GETSEL), c.selection) << c.what;
    EXPECT_EQ(Send(edit, EM_GETFIRSTVISIBLELINE), c.first_visible) << c.what;
    DestroyWindow(edit);
  }
}

// A tap on a lower line puts the caret there.
TEST_F(EditTest, TapsPlaceTheCaretOnTheirLine) {
  const HWND edit = Make(L"Edit", kFourLines, WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL, {10, 40, 110, 90}, kId);
  const LRESULT second = Send(edit, EM_POSFROMCHAR, 7);
  Tap(edit, {static_cast<SHORT>(LOWORD(second)), static_cast<SHORT>(HIWORD(second) + 2)});
  EXPECT_EQ(Send(edit, EM_GETSEL), MAKELONG(7, 7));
  Tap(edit, {95, static_cast<SHORT>(HIWORD(second) + 2)});  // right of "second"
  EXPECT_EQ(Send(edit, EM_GETSEL), MAKELONG(13, 13));
}

// WS_VSCROLL on several lines: the field's own bar along its right edge,
// read by GetScrollInfo; its arrows and thumb scroll the lines and tell EN_VSCROLL.
TEST_F(EditTest, ItsVerticalBarScrollsTheLines) {
  const HWND edit =
      Make(L"Edit", kFourLines, WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOHSCROLL, {10, 40, 110, 90}, kId);
  RECT client{};
  GetClientRect(edit, &client);
  // Five pixels in from the client's right edge, where the test expects the bar.
  const int bar_x = client.right - 5;
  const auto bar = [edit] {
    // Fields the call does not write keep -1 or 0, so a missing write shows in the comparison.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, -1, -1, 0, -1, 0};
    GetScrollInfo(edit, SB_VERT, &info);
    return std::vector<int>{info.nMin, info.nMax, static_cast<int>(info.nPage), info.nPos};
  };
  const std::vector<Command> scrolled{{kId, EN_VSCROLL}};
  struct Step {
    const char* what;
    std::function<void()> act;
    LRESULT first_visible;
    std::vector<int> bar;
    std::vector<Command> sent;
  };
  // The steps run in order on one field. Four lines at three per page give range 0 to 3, page 3.
  // The down arrow at the end leaves the position at 1 but still sends EN_VSCROLL. Scrolling by
  // EM_LINESCROLL sends nothing.
  const Step steps[] = {
      {"at creation", [] {}, 0, {0, 3, 3, 0}, {}},
      {"the down arrow", [&] { Tap(edit, {bar_x, client.bottom - 5}); }, 1, {0, 3, 3, 1}, scrolled},
      {"the down arrow at the end", [&] { Tap(edit, {bar_x, client.bottom - 5}); }, 1, {0, 3, 3, 1}, scrolled},
      {"the up arrow", [&] { Tap(edit, {bar_x, 4}); }, 0, {0, 3, 3, 0}, scrolled},
      {"the thumb dragged down", [&] { Drag(edit, {bar_x, 16}, {bar_x, 60}); }, 1, {0, 3, 3, 1}, scrolled},
      {"a program's scrolling", [&] { Send(edit, EM_LINESCROLL, 0, -1); }, 0, {0, 3, 3, 0}, {}},
  };
  for (const Step& step : steps) {
    // Each step's notifications are counted from an empty record.
    Taken();
    step.act();
    EXPECT_EQ(Send(edit, EM_GETFIRSTVISIBLELINE), step.first_visible) << step.what;
    EXPECT_EQ(bar(), step.bar) << step.what;
    EXPECT_EQ(TakenWithout({EN_SETFOCUS, EN_KILLFOCUS}), step.sent) << step.what;
  }
  // The taps on the bar left the caret where creation put it.
  EXPECT_EQ(Send(edit, EM_GETSEL), MAKELONG(0, 0)) << "taps on the bar leave the caret";
}

std::wstring ClipboardText() {
  // Marker strings in place of text show that opening failed or that no text was there.
  if (!OpenClipboard(nullptr)) return L"(not open)";
  const auto* text = static_cast<const wchar_t*>(GetClipboardData(CF_UNICODETEXT));
  // The text is copied before CloseClipboard.
  std::wstring copied = text ? text : L"(none)";
  CloseClipboard();
  return copied;
}

void PutOnClipboard(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // LPTR zero-fills, so the character after the copy terminates the text. The memory is handed to
  // the clipboard and not freed here.
  auto* memory = static_cast<wchar_t*>(LocalAlloc(LPTR, (text.size() + 1) * sizeof(wchar_t)));
  text.copy(memory, text.size());
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// Nothing is pumped here; the caller pumps the queued keys.
void PressWith(UINT modifier, UINT key) {
  user::KeyDown(modifier);
  user::KeyDown(key);
  user::KeyUp(key);
  user::KeyUp(modifier);
}

// Cut, copy, paste and clear, as messages, as Control+X, C and V and as
// Shift+Delete, Control+Insert and Shift+Insert: the field's text, the
// clipboard's and the notifications after each.
TEST_F(EditTest, ClipboardMessagesAndKeys) {
  // Every case starts with "Hello", characters 1 to 4 ("ell") selected, and "before" on the
  // clipboard.
  struct Case {
    const char* what;
    DWORD style;
    std::function<void(HWND)> act;
    std::wstring text;
    std::wstring clipboard;
    std::vector<Command> sent;
  };
  // Builds an act that sends one message with zero parameters.
  const auto message = [](UINT m) { return [m](HWND e) { SendMessageW(e, m, 0, 0); }; };
  // Builds an act that presses a key with a modifier, Control unless another is given.
  const auto keys = [](UINT key, UINT modifier = VK_CONTROL) { return [=](HWND) { PressWith(modifier, key); }; };
  // Pasting "before" over "ell" gives "Hbeforeo". With a limit of 5, only three of its characters
  // fit, giving "Hbefo" after an EN_MAXTEXT. Clearing leaves the clipboard as it was, and a number
  // field takes pasted letters.
  const Case cases[] = {
      {"copy", ES_AUTOHSCROLL, message(WM_COPY), L"Hello", L"ell", {}},
      {"control C", ES_AUTOHSCROLL, keys('C'), L"Hello", L"ell", {}},
      {"cut", ES_AUTOHSCROLL, message(WM_CUT), L"Ho", L"ell", changed},
      {"control X", ES_AUTOHSCROLL, keys('X'), L"Ho", L"ell", changed},
      {"clear", ES_AUTOHSCROLL, message(WM_CLEAR), L"Ho", L"before", changed},
      {"paste", ES_AUTOHSCROLL, message(WM_PASTE), L"Hbeforeo", L"before", changed},
      {"control V", ES_AUTOHSCROLL, keys('V'), L"Hbeforeo", L"before", changed},
      {"shift delete", ES_AUTOHSCROLL, keys(VK_DELETE, VK_SHIFT), L"Ho", L"ell", changed},
      {"control insert", ES_AUTOHSCROLL, keys(VK_INSERT), L"Hello", L"ell", {}},
      {"shift insert", ES_AUTOHSCROLL, keys(VK_INSERT, VK_SHIFT), L"Hbeforeo", L"before", changed},
      {"cut from a read-only field copies only", ES_AUTOHSCROLL | ES_READONLY, message(WM_CUT), L"Hello", L"ell", {}},
      {"paste into a read-only field", ES_AUTOHSCROLL | ES_READONLY, message(WM_PASTE), L"Hello", L"before", {}},
      {"a password is never copied", ES_AUTOHSCROLL | ES_PASSWORD, message(WM_COPY), L"Hello", L"before", {}},
      {"paste to the limit", ES_AUTOHSCROLL,
       [](HWND e) {
         SendMessageW(e, EM_LIMITTEXT, 5, 0);
         SendMessageW(e, WM_PASTE, 0, 0);
       },
       L"Hbefo", L"before", {{kId, EN_MAXTEXT}, {kId, EN_UPDATE}, {kId, EN_CHANGE}}},
      {"paste into a number field", ES_AUTOHSCROLL | ES_NUMBER, message(WM_PASTE), L"Hbeforeo", L"before", changed},
      {"one line takes the first line", ES_AUTOHSCROLL,
       [](HWND e) {
         PutOnClipboard(L"up\r\ndown");
         SendMessageW(e, WM_PASTE, 0, 0);
       },
       L"Hupo", L"up\r\ndown", changed},
      {"several lines take all", ES_MULTILINE | ES_AUTOHSCROLL,
       [](HWND e) {
         PutOnClipboard(L"up\r\ndown");
         SendMessageW(e, WM_PASTE, 0, 0);
       },
       L"Hup\r\ndowno", L"up\r\ndown", changed},
  };
  for (const Case& c : cases) {
    PutOnClipboard(L"before");
    // 50 pixels tall, so the multi-line paste has room for its second line.
    const HWND edit = Make(L"Edit", L"Hello", WS_BORDER | c.style, {10, 10, 110, 60}, kId);
    SetFocus(edit);
    Send(edit, EM_SETSEL, 1, 4);
    Taken();
    c.act(edit);
    // Runs the keys the act queued.
    Pump();
    EXPECT_EQ(TextOf(edit), c.text) << c.what;
    EXPECT_EQ(ClipboardText(), c.clipboard) << c.what;
    EXPECT_EQ(TakenWithout({EN_SETFOCUS, EN_KILLFOCUS}), c.sent) << c.what;
    DestroyWindow(edit);
  }
}

// One level of undo: the last change, or the last run of typing, comes
// back; undoing again redoes it; WM_SETTEXT, EM_EMPTYUNDOBUFFER and a
// replacement that may not be undone forget it.
TEST_F(EditTest, UndoAnswersAsDocumented) {
  struct Case {
    const char* what;
    DWORD style;
    std::function<LRESULT(HWND)> act;  // answers what its last message answered
    LRESULT answer;
    std::wstring text;
    BOOL can_undo;  // EM_CANUNDO afterwards
  };
  // Builds an act that sends one message and answers with what it returned.
  const auto undo = [](UINT message) { return [message](HWND e) { return Send(e, message); }; };
  // Builds an act that types text and then sends one message.
  const auto typed_then = [](const wchar_t* typed, UINT message) {
    return [=](HWND e) {
      Type(typed);
      return Send(e, message);
    };
  };
  // Each case starts from "12" with the caret at the end. With nothing to undo, EM_UNDO on one
  // line answers TRUE while several lines and WM_UNDO answer FALSE. After "a", Left and "b", only
  // "b" is undone. EM_REPLACESEL with FALSE forgets the typing before it.
  const Case cases[] = {
      {"nothing to undo on one line", ES_AUTOHSCROLL, undo(EM_UNDO), TRUE, L"12", FALSE},
      {"nothing to undo on several lines", ES_MULTILINE, undo(EM_UNDO), FALSE, L"12", FALSE},
      {"nothing to undo by WM_UNDO", ES_AUTOHSCROLL, undo(WM_UNDO), FALSE, L"12", FALSE},
      {"typing can be undone", ES_AUTOHSCROLL, [](HWND e) { Type(L"ab"); return Send(e, EM_CANUNDO); }, TRUE,
       L"12ab", TRUE},
      {"a run of typing undone whole", ES_AUTOHSCROLL, typed_then(L"ab", EM_UNDO), TRUE, L"12", TRUE},
      {"several lines undone", ES_MULTILINE | ES_AUTOVSCROLL, typed_then(L"a\rb", EM_UNDO), TRUE, L"12", TRUE},
      {"WM_UNDO", ES_AUTOHSCROLL, typed_then(L"ab", WM_UNDO), TRUE, L"12", TRUE},
      {"undoing the undo", ES_AUTOHSCROLL,
       [](HWND e) {
         Type(L"ab");
         Send(e, EM_UNDO);
         return Send(e, EM_UNDO);
       },
       TRUE, L"12ab", TRUE},
      {"control Z", ES_AUTOHSCROLL, [](HWND) { Type(L"ab"); PressWith(VK_CONTROL, 'Z'); return LRESULT{0}; }, 0, L"12",
       TRUE},
      {"a moved caret starts a new change", ES_AUTOHSCROLL,
       [](HWND e) {
         Type(L"a");
         Press(VK_LEFT);
         Type(L"b");
         return Send(e, EM_UNDO);
       },
       TRUE, L"12a", TRUE},
      {"backspace undone", ES_AUTOHSCROLL, typed_then(L"\b", EM_UNDO), TRUE, L"12", TRUE},
      {"paste undone", ES_AUTOHSCROLL,
       [](HWND e) {
         PutOnClipboard(L"xy");
         Send(e, WM_PASTE);
         return Send(e, EM_UNDO);
       },
       TRUE, L"12", TRUE},
      {"replacement that may be undone", ES_AUTOHSCROLL,
       [](HWND e) {
         Send(e, EM_REPLACESEL, TRUE, Text(L"z"));
         return Send(e, EM_UNDO);
       },
       TRUE, L"12", TRUE},
      {"replacement that may not be undone", ES_AUTOHSCROLL,
       [](HWND e) {
         Type(L"a");
         Send(e, EM_REPLACESEL, FALSE, Text(L"z"));
         return Send(e, WM_UNDO);
       },
       FALSE, L"12az", FALSE},
      {"emptied buffer", ES_AUTOHSCROLL,
       [](HWND e) {
         Type(L"a");
         Send(e, EM_EMPTYUNDOBUFFER);
         return Send(e, WM_UNDO);
       },
       FALSE, L"12a", FALSE},
      {"new text forgets", ES_AUTOHSCROLL,
       [](HWND e) {
         Type(L"a");
         SetWindowTextW(e, L"x");
         return Send(e, WM_UNDO);
       },
       FALSE, L"x", FALSE},
      {"read-only refuses", ES_AUTOHSCROLL,
       [](HWND e) {
         Type(L"a");
         Send(e, EM_SETREADONLY, TRUE);
         return Send(e, WM_UNDO);
       },
       FALSE, L"12a", FALSE},
  };
  for (const Case& c : cases) {
    const HWND edit = Make(L"Edit", L"12", WS_BORDER | c.style, {10, 10, 110, 60}, kId);
    SetFocus(edit);
    Send(edit, EM_SETSEL, 2, 2);
    // The answer is checked before the pump. In the Control+Z case, the act returns 0, so its
    // effect is only seen in the text after the pump.
    EXPECT_EQ(c.act(edit), c.answer) << c.what;
    Pump();
    EXPECT_EQ(TextOf(edit), c.text) << c.what;
    EXPECT_EQ(Send(edit, EM_CANUNDO), c.can_undo) << c.what;
    DestroyWindow(edit);
  }
}

TEST_F(EditTest, UndoNotifiesAChange) {
  const HWND edit = Make(L"Edit", L"12", WS_BORDER | ES_AUTOHSCROLL, {10, 10, 110, 28}, kId);
  SetFocus(edit);
  Send(edit, EM_SETSEL, 2, 2);
  Type(L"a");
  Taken();
  Send(edit, EM_UNDO);
  EXPECT_EQ(TakenWithout({EN_SETFOCUS, EN_KILLFOCUS}), changed);
  // After the undo the caret is back at 2, and the field still counts as modified.
  EXPECT_EQ(Send(edit, EM_GETSEL), MAKELRESULT(2, 2));
  EXPECT_TRUE(Send(edit, EM_GETMODIFY));
}

// A dialog with a default button and a Cancel button, pumped as a modeless
// dialog's loop does (IsDialogMessage first); it records its commands.
std::vector<int> dialog_commands;

// Only button clicks are recorded, by id. TRUE is answered for WM_INITDIALOG alone.
INT_PTR CALLBACK RecordingDialog(HWND, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) dialog_commands.push_back(LOWORD(wparam));
  return message == WM_INITDIALOG;
}

// Four-byte alignment is what dialog templates need. The header has no items (count 0), and the
// three zero WORDs mean no menu, the default class and an empty title.
struct alignas(4) EmptyTemplate {
  DLGTEMPLATE header{WS_POPUP | WS_VISIBLE, 0, 0, 0, 26, 240, 200};
  WORD menu = 0, windowClass = 0, title = 0;
};

// IsDialogMessageW sees each message first; only the ones it does not handle are translated and
// dispatched.
void PumpDialog(HWND dialog) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    if (!IsDialogMessageW(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
}

// Enter and Escape reach a multi-line field in a dialog; it presses the
// default button with Enter unless ES_WANTRETURN makes Enter a new line, and
// Cancel with Escape. A single-line field leaves both keys to the dialog.
TEST_F(EditTest, EnterAndEscapeInADialog) {
  struct Case {
    const char* what;
    DWORD style;
    UINT key;
    std::vector<int> commands;
    std::wstring text;
  };
  // Every case starts from "ab" with the caret at its end. Only ES_WANTRETURN lets Enter add a
  // line break rather than press the default button.
  const Case cases[] = {
      {"enter on one line", ES_AUTOHSCROLL, VK_RETURN, {IDOK}, L"ab"},
      {"enter on several lines", ES_MULTILINE, VK_RETURN, {IDOK}, L"ab"},
      {"enter wanted on several lines", ES_MULTILINE | ES_WANTRETURN, VK_RETURN, {}, L"ab\r\n"},
      {"escape on several lines", ES_MULTILINE, VK_ESCAPE, {IDCANCEL}, L"ab"},
  };
  // One template serves every case's dialog.
  EmptyTemplate empty;
  for (const Case& c : cases) {
    const HWND dialog = CreateDialogIndirectParamW(nullptr, &empty.header, nullptr, RecordingDialog, 0);
    ASSERT_NE(dialog, nullptr);
    // The default push button with IDOK, the command Enter is expected to produce.
    CreateWindowExW(0, L"Button", L"OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 10, 150, 60, 20, dialog,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), nullptr, nullptr);
    const HWND edit = CreateWindowExW(0, L"Edit", L"ab", WS_CHILD | WS_VISIBLE | WS_BORDER | c.style, 10, 10, 200, 60,
                                      dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 2, 2);
    // Runs the messages of setting up before the record is cleared.
    PumpDialog(dialog);
    dialog_commands.clear();
    // The key goes through the device's input path and is run by the dialog loop below.
    user::KeyDown(c.key);
    user::KeyUp(c.key);
    PumpDialog(dialog);
    EXPECT_EQ(dialog_commands, c.commands) << c.what;
    EXPECT_EQ(TextOf(edit), c.text) << c.what;
    // Destroying the dialog also destroys the button and the field.
    DestroyWindow(dialog);
  }
}

}  // namespace
}  // namespace pocket::testing
