/*
 * Tests windows from creation to destruction: the messages CreateWindowExW and DestroyWindow send
 * and their order, class names matched without case, window text, longs and dialog-item numbers,
 * class backgrounds painted through visible regions, stylus hit testing, and z-order with topmost
 * and owned windows. Each test makes its windows through a Recorder and compares r.seen(), screen
 * pixels or the window order with a table. Order() walks the z-order and keeps only Recorder
 * windows, so windows of other classes left in the process don't disturb the tables.
 */
#include <windows.h>

#include "gdi/surface.h"
#include "recorder.h"
#include "support/device_fixture.h"
#include "user/input.h"

namespace pocket {
namespace {

using testing::Pump;
using testing::Recorder;
using testing::Seen;

class Windows : public testing::DeviceTest {};

TEST_F(Windows, CreationSendsItsMessagesInsideCreateWindow) {
  Recorder r({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS});
  HWND child = nullptr;
  r.handler = [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT*) {
    // The style check creates the child only from main's WM_CREATE, so the child's own WM_CREATE
    // does not make another child. The table shows the child's whole creation nested between
    // main's WM_CREATE and main's WM_SIZE.
    if (message == WM_CREATE && !(GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) child = r.Create(L"child", WS_CHILD | WS_VISIBLE, 5, 6, 50, 40, window, 7);
    return false;
  };
  // The default position and size come out as (0,26) to (240,320), checked below.
  HWND main = r.Create(L"main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  ASSERT_NE(main, nullptr);
  const std::vector<Seen> expected = {
      {L"main", WM_NCCREATE}, {L"main", WM_CREATE},     {L"child", WM_NCCREATE}, {L"child", WM_CREATE},
      {L"child", WM_SIZE},    {L"child", WM_MOVE},      {L"child", WM_SHOWWINDOW}, {L"main", WM_SIZE},
      {L"main", WM_MOVE},     {L"main", WM_SHOWWINDOW}, {L"main", WM_ACTIVATE},  {L"main", WM_SETFOCUS},
  };
  EXPECT_EQ(r.seen(), expected);

  RECT rect;
  GetWindowRect(main, &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 26);
  EXPECT_EQ(rect.right, 240);
  EXPECT_EQ(rect.bottom, 320);
  GetWindowRect(child, &rect);
  EXPECT_EQ(rect.left, 5);
  // Main has no frame, so the child's top is main's 26 plus its own 6, giving 32.
  EXPECT_EQ(rect.top, 32);
  EXPECT_EQ(GetDlgItem(main, 7), child);
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  EXPECT_EQ(GetParent(child), main);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), main);
}

TEST_F(Windows, DestroySendsDestroyParentFirstAndNcDestroyChildrenFirst) {
  Recorder r({WM_DESTROY, WM_NCDESTROY});
  HWND main = r.Create(L"main", 0, 0, 26, 240, 294);
  HWND a = r.Create(L"a", WS_CHILD, 0, 0, 10, 10, main, 1);
  r.Create(L"a1", WS_CHILD, 0, 0, 10, 10, a, 2);
  r.Create(L"b", WS_CHILD, 0, 0, 10, 10, main, 3);
  // A popup with main as parent is owned by main, not its child.
  HWND owned = r.Create(L"owned", WS_POPUP, 0, 26, 50, 50, main);
  ASSERT_TRUE(DestroyWindow(main));
  // The owned popup is destroyed first and completely. After that, main and its children go depth
  // first: each gets WM_DESTROY before its children and WM_NCDESTROY after them, and main's
  // WM_NCDESTROY comes last.
  const std::vector<Seen> expected = {
      {L"owned", WM_DESTROY}, {L"owned", WM_NCDESTROY}, {L"main", WM_DESTROY}, {L"a", WM_DESTROY},
      {L"a1", WM_DESTROY},    {L"a1", WM_NCDESTROY},    {L"a", WM_NCDESTROY},  {L"b", WM_DESTROY},
      {L"b", WM_NCDESTROY},   {L"main", WM_NCDESTROY},
  };
  EXPECT_EQ(r.seen(), expected);
  EXPECT_FALSE(IsWindow(main));
  EXPECT_FALSE(IsWindow(owned));
  EXPECT_FALSE(IsWindow(a));
}

TEST_F(Windows, ClassesMatchWithoutCaseAndKeepTheirBackground) {
  Recorder r({});
  EXPECT_EQ(RegisterClassW(nullptr), 0);
  WNDCLASSW again{};
  again.lpfnWndProc = DefWindowProcW;
  // Differs from kClass only in case, so registering it is refused as an existing class.
  again.lpszClassName = L"recorderWINDOW";
  EXPECT_EQ(RegisterClassW(&again), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  HWND w = CreateWindowExW(0, L"RECORDERWINDOW", L"x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  WCHAR name[32];
  GetClassNameW(w, name, 32);
  // The class name reads back as it was registered, not in the case that was used to create the
  // window.
  EXPECT_STREQ(name, Recorder::kClass);
  // The title "x" is found with "X", so titles are matched without case too.
  EXPECT_EQ(FindWindowW(L"recorderwindow", L"X"), w);
  EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

TEST_F(Windows, TextLongsAndDialogItems) {
  Recorder r({});
  HWND main = r.Create(L"main", 0, 0, 26, 240, 294);
  HWND edit = r.Create(L"", WS_CHILD, 0, 0, 10, 10, main, 1001);
  // -42 passed as UINT with signed TRUE is written as the text "-42".
  EXPECT_TRUE(SetDlgItemInt(main, 1001, static_cast<UINT>(-42), TRUE));
  WCHAR text[16];
  EXPECT_EQ(GetDlgItemTextW(main, 1001, text, 16), 3u);
  EXPECT_STREQ(text, L"-42");
  BOOL ok = FALSE;
  EXPECT_EQ(static_cast<int>(GetDlgItemInt(main, 1001, &ok, TRUE)), -42);
  EXPECT_TRUE(ok);
  // Read as unsigned, "-42" fails and ok is set to FALSE.
  GetDlgItemInt(main, 1001, &ok, FALSE);
  EXPECT_FALSE(ok);
  SetWindowTextW(edit, L"  17x");
  // The leading spaces are skipped and reading stops at the 'x', giving 17.
  EXPECT_EQ(GetDlgItemInt(main, 1001, &ok, FALSE), 17u);
  EXPECT_EQ(GetWindowTextLengthW(edit), 5);
  // A buffer of 3 holds two characters and the terminator, so the count is 2.
  EXPECT_EQ(GetWindowTextW(edit, text, 3), 2);
  EXPECT_STREQ(text, L"  ");

  SetWindowLongW(main, GWL_USERDATA, 1234);
  EXPECT_EQ(GetWindowLongW(main, GWL_USERDATA), 1234);
  EXPECT_EQ(GetWindowLongW(edit, GWL_ID), 1001);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(edit, GWL_STYLE)) & WS_CHILD, static_cast<DWORD>(WS_CHILD));
}

TEST_F(Windows, PaintsClassBackgroundsThroughVisibleRegions) {
  Recorder r({}, CreateSolidBrush(RGB(255, 0, 0)));
  WNDCLASSW blue{};
  blue.lpfnWndProc = DefWindowProcW;
  blue.hbrBackground = CreateSolidBrush(RGB(0, 0, 255));
  blue.lpszClassName = L"Blue";
  RegisterClassW(&blue);
  HWND main = r.Create(L"main", WS_VISIBLE | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                       CW_USEDEFAULT);
  // "blue" finds the class registered as "Blue".
  CreateWindowExW(0, L"blue", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 50, 30, main, nullptr, nullptr,
                  nullptr);
  Pump();
  auto at = [](int x, int y) { return gdi::Screen().Pixel(x, y); };
  // Worked: main's client area starts at screen y 26, so the child's (10,10) is (10,36), its
  // one-pixel border is black, and its last pixel is (10+49, 36+29) = (59,65). (60,66) lies
  // outside the child and shows main's red again.
  EXPECT_EQ(at(5, 30), 0xFF0000u);    // main's client area
  EXPECT_EQ(at(10, 36), 0x000000u);   // the child's border
  EXPECT_EQ(at(20, 46), 0x0000FFu);   // the child's client area
  EXPECT_EQ(at(59, 65), 0x000000u);   // its bottom-right border pixel
  EXPECT_EQ(at(60, 66), 0xFF0000u);

  // A popup above covers part of main; moving it away repaints what it left.
  HWND popup = CreateWindowExW(0, L"blue", L"", WS_POPUP | WS_VISIBLE, 0, 100, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
  Pump();
  EXPECT_EQ(at(50, 150), 0x0000FFu);
  // The popup covered (0,100) to (100,200); once it moves to x 140, main repaints (50,150) red and
  // the popup now shows at (150,150).
  MoveWindow(popup, 140, 100, 100, 100, TRUE);
  Pump();
  EXPECT_EQ(at(50, 150), 0xFF0000u);
  EXPECT_EQ(at(150, 150), 0x0000FFu);
}

TEST_F(Windows, StylusGoesToTheDeepestEnabledChildInClientCoordinates) {
  Recorder r({WM_LBUTTONDOWN, WM_LBUTTONUP});
  std::vector<LPARAM> where;
  r.handler = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT*) {
    if (message == WM_LBUTTONDOWN) where.push_back(lParam);
    return false;
  };
  HWND main = r.Create(L"main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  HWND panel = r.Create(L"panel", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, main);
  HWND disabled = r.Create(L"off", WS_CHILD | WS_VISIBLE | WS_DISABLED, 10, 60, 20, 20, panel);
  ASSERT_NE(disabled, nullptr);
  user::StylusDown({20, 40});  // panel (10,36)+(10,4)
  user::StylusUp({20, 40});
  // (25,100) is panel's (15,64), inside the disabled child at (10,60) to (30,80), so panel gets
  // the press in its own coordinates.
  user::StylusDown({25, 100});  // on the disabled child: its parent gets it
  Pump();
  const std::vector<Seen> expected = {{L"panel", WM_LBUTTONDOWN}, {L"panel", WM_LBUTTONUP},
                                      {L"panel", WM_LBUTTONDOWN}};
  EXPECT_EQ(r.seen(), expected);
  ASSERT_EQ(where.size(), 2u);
  EXPECT_EQ(where[0], MAKELPARAM(10, 4));
  EXPECT_EQ(where[1], MAKELPARAM(15, 64));
}

}  // namespace
}  // namespace pocket

namespace pocket {
namespace {

// The z-order of the test's own windows: a task bar an earlier test's
// message loop made stays out of it.
std::vector<std::wstring> Order() {
  std::vector<std::wstring> names;
  // With no foreground window the walk has no start and the list is empty.
  for (HWND h = GetForegroundWindow() ? GetWindow(GetForegroundWindow(), GW_HWNDFIRST) : nullptr; h;
       h = GetWindow(h, GW_HWNDNEXT)) {
    WCHAR text[16], window_class[32];
    GetClassNameW(h, window_class, 32);
    // Windows of other classes are skipped; names longer than 15 characters would be cut off by
    // the 16-character buffer.
    if (std::wstring(window_class) != Recorder::kClass) continue;
    GetWindowTextW(h, text, 16);
    names.push_back(text);
  }
  return names;
}

TEST_F(Windows, ZOrderKeepsTopmostWindowsAndOwnedWindowsAbove) {
  Recorder r({});
  r.Create(L"bar", WS_POPUP | WS_VISIBLE, 0, 0, 240, 26, nullptr, 0, WS_EX_TOPMOST);
  HWND a = r.Create(L"a", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  HWND owned = r.Create(L"a-owned", WS_POPUP | WS_VISIBLE, 20, 60, 100, 100, a);
  HWND b = r.Create(L"b", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  // The topmost bar stays first, b was made last and is above a, and the owned popup sits directly
  // above its owner.
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"bar", L"b", L"a-owned", L"a"}));
  EXPECT_EQ(GetForegroundWindow(), b);
  // Raising a brings a-owned along above it.
  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"bar", L"a-owned", L"a", L"b"}));
  // Made topmost, b goes above bar as well.
  SetWindowPos(b, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"b", L"bar", L"a-owned", L"a"}));
  // No longer topmost, b returns to the top of the non-topmost windows, just below bar.
  SetWindowPos(b, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"bar", L"b", L"a-owned", L"a"}));
  // Bit 0 of the handle brings the windows it owns along, and activates the top one.
  SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(a) | 1));
  EXPECT_EQ(Order(), (std::vector<std::wstring>{L"bar", L"a-owned", L"a", L"b"}));
  EXPECT_EQ(GetForegroundWindow(), owned);
}

}  // namespace
}  // namespace pocket
