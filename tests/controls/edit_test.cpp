#include <functional>

#include "control_harness.h"

namespace pocket::testing {
namespace {

class EditTest : public ControlTest {};

constexpr int kId = 1096;

std::wstring TextOf(HWND window) {
  wchar_t buffer[64] = {};
  GetWindowTextW(window, buffer, 64);
  return buffer;
}

TEST_F(EditTest, TypingAndSettingTextNotifyChanges) {
  const std::vector<Command> changed{{kId, EN_CHANGE}};
  struct Case {
    const char* what;
    DWORD style;
    std::function<void(HWND)> act;
    std::wstring text;
    std::vector<Command> sent;
  };
  const Case cases[] = {
      {"typed", ES_AUTOHSCROLL, [](HWND) { Type(L"ab"); }, L"12ab", {{kId, EN_CHANGE}, {kId, EN_CHANGE}}},
      {"letters into a number field", ES_AUTOHSCROLL | ES_NUMBER, [](HWND) { Type(L"a-5"); }, L"125", changed},
      {"program text into a number field", ES_NUMBER, [](HWND e) { SetWindowTextW(e, L"-7x"); }, L"-7x", changed},
      {"backspace", ES_AUTOHSCROLL, [](HWND) { Type(L"\b"); }, L"1", changed},
      {"delete at the start", ES_AUTOHSCROLL, [](HWND) { Press(VK_HOME); Press(VK_DELETE); }, L"2", changed},
      {"left then typed", ES_AUTOHSCROLL, [](HWND) { Press(VK_LEFT); Type(L"x"); }, L"1x2", changed},
      {"all selected then typed", ES_AUTOHSCROLL, [](HWND e) { SendMessageW(e, EM_SETSEL, 0, -1); Type(L"9"); },
       L"9", changed},
      {"limited", ES_AUTOHSCROLL, [](HWND e) { SendMessageW(e, EM_LIMITTEXT, 3, 0); Type(L"345"); }, L"123",
       {{kId, EN_CHANGE}, {kId, EN_MAXTEXT}, {kId, EN_MAXTEXT}}},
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
    EXPECT_EQ(Taken(), (std::vector<Command>{{kId, EN_CHANGE}}));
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
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 32767);
}

}  // namespace
}  // namespace pocket::testing
