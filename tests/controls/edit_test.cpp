#include <functional>

#include "control_harness.h"
#include "support/answers.h"
#include "user/input.h"

namespace pocket::testing {
namespace {

class EditTest : public ControlTest {};

constexpr int kId = 1096;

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
      {"tab and return typed on several lines", ES_MULTILINE | ES_AUTOHSCROLL, [](HWND) { Type(L"\t\r"); },
       L"12\t\r\n", {{kId, EN_UPDATE}, {kId, EN_CHANGE}, {kId, EN_UPDATE}, {kId, EN_CHANGE}}},
      {"program text on several lines", ES_MULTILINE, [](HWND e) { SetWindowTextW(e, L"a\r\nb"); }, L"a\r\nb",
       {{kId, EN_UPDATE}}},
      {"limit leaves program text alone", ES_AUTOHSCROLL,
       [](HWND e) { SendMessageW(e, EM_LIMITTEXT, 1, 0); SetWindowTextW(e, L"long"); }, L"long", changed},
      {"read-only", ES_AUTOHSCROLL | ES_READONLY, [](HWND) { Type(L"z\b"); }, L"12", {}},
      {"set to the same text", ES_AUTOHSCROLL, [](HWND e) { SetWindowTextW(e, L"12"); }, L"12", changed},
  };
  for (const Case& c : cases) {
    const HWND edit = Make(L"Edit", L"12", WS_BORDER | c.style, {10, 10, 110, 28}, kId);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 2, 2);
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
    SetWindowTextW(edit, text);  // nothing pumped: the notification came inside the call
    EXPECT_EQ(Taken(), changed);
    EXPECT_EQ(text_at_last_notice, text);
  }
}

TEST_F(EditTest, SelectionAnswersAndTapsPlaceTheCaret) {
  const HWND edit = Make(L"Edit", L"Hello", WS_BORDER | ES_AUTOHSCROLL, {10, 10, 110, 28}, kId);
  DWORD start = 7, end = 7;
  SendMessageW(edit, EM_SETSEL, 1, 3);
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(1u, 3u));
  EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(1, 3));
  SendMessageW(edit, EM_SETSEL, 0, -1);
  EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(0, 5));
  Tap(edit, {95, 9});  // right of the text: the caret goes to the end
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(5, 5));
  Tap(edit, {1, 9});
  EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(0, 0));
}

TEST_F(EditTest, AnswersAsDocumented) {
  const HWND one = Make(L"Edit", L"Hello", WS_BORDER | ES_AUTOHSCROLL, {10, 10, 110, 28}, kId);
  const HWND several = Make(L"Edit", L"", WS_BORDER | ES_MULTILINE, {10, 40, 110, 90}, kId + 1);
  const LRESULT first_x = LOWORD(Send(one, EM_POSFROMCHAR, 0));
  const LRESULT second_x = LOWORD(Send(one, EM_POSFROMCHAR, 1));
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

// A dialog with a default button and a Cancel button, pumped as a modeless
// dialog's loop does (IsDialogMessage first); it records its commands.
std::vector<int> dialog_commands;

INT_PTR CALLBACK RecordingDialog(HWND, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) dialog_commands.push_back(LOWORD(wparam));
  return message == WM_INITDIALOG;
}

struct alignas(4) EmptyTemplate {
  DLGTEMPLATE header{WS_POPUP | WS_VISIBLE, 0, 0, 0, 26, 240, 200};
  WORD menu = 0, windowClass = 0, title = 0;
};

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
  const Case cases[] = {
      {"enter on one line", ES_AUTOHSCROLL, VK_RETURN, {IDOK}, L"ab"},
      {"enter on several lines", ES_MULTILINE, VK_RETURN, {IDOK}, L"ab"},
      {"enter wanted on several lines", ES_MULTILINE | ES_WANTRETURN, VK_RETURN, {}, L"ab\r\n"},
      {"escape on several lines", ES_MULTILINE, VK_ESCAPE, {IDCANCEL}, L"ab"},
  };
  EmptyTemplate empty;
  for (const Case& c : cases) {
    const HWND dialog = CreateDialogIndirectParamW(nullptr, &empty.header, nullptr, RecordingDialog, 0);
    ASSERT_NE(dialog, nullptr);
    CreateWindowExW(0, L"Button", L"OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 10, 150, 60, 20, dialog,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), nullptr, nullptr);
    const HWND edit = CreateWindowExW(0, L"Edit", L"ab", WS_CHILD | WS_VISIBLE | WS_BORDER | c.style, 10, 10, 200, 60,
                                      dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 2, 2);
    PumpDialog(dialog);
    dialog_commands.clear();
    user::KeyDown(c.key);
    user::KeyUp(c.key);
    PumpDialog(dialog);
    EXPECT_EQ(dialog_commands, c.commands) << c.what;
    EXPECT_EQ(TextOf(edit), c.text) << c.what;
    DestroyWindow(dialog);
  }
}

}  // namespace
}  // namespace pocket::testing
