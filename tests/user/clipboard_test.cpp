/*
 * Checks the device's clipboard in three ways: a fixed sequence of calls on two popup windows with
 * the answer each must give, sharing between processes, and a limit of one process holding it open
 * at a time. Copy and Pasted do the open, use and close steps as a program would. They return a
 * result instead of failing the test, so child processes can use them too.
 */
#include <signal.h>
#include <windows.h>

#include <functional>
#include <string>

#include "support/answers.h"
#include "support/child_process.h"
#include "support/device_fixture.h"

namespace pocket::testing {
namespace {

// Registers a class with the default window procedure and makes two 10 by 10 popup windows to
// serve as clipboard openers and owners. TearDown destroys them before the device's own tear-down.
class ClipboardTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"CLIPBOARDTEST";
    RegisterClassW(&wc);
    for (HWND& window : windows_)
      window = CreateWindowExW(0, L"CLIPBOARDTEST", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    for (HWND window : windows_) DestroyWindow(window);
    DeviceTest::TearDown();
  }
  HWND windows_[2] = {};
};

HANDLE TextHandle(const std::wstring& text) {
  // LPTR zeroes the memory. The extra wchar_t is therefore the terminator, which copy does not
  // write.
  auto* memory = static_cast<wchar_t*>(LocalAlloc(LPTR, (text.size() + 1) * sizeof(wchar_t)));
  text.copy(memory, text.size());
  return memory;
}

bool Copy(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return false;
  // If EmptyClipboard fails, && skips the allocation and SetClipboardData.
  const bool set = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, TextHandle(text));
  // CloseClipboard is evaluated first, so the clipboard is closed even when setting failed.
  return CloseClipboard() && set;
}

std::wstring Pasted(HWND reader) {
  // The two marker strings tell a failed open apart from a clipboard with no text.
  if (!OpenClipboard(reader)) return L"(not open)";
  const auto* text = static_cast<const wchar_t*>(GetClipboardData(CF_UNICODETEXT));
  // The text is copied into the string before the clipboard is closed.
  std::wstring pasted = text ? text : L"(none)";
  CloseClipboard();
  return pasted;
}

// The calls as documented, one sequence per row: what each answers.
TEST_F(ClipboardTest, CallsAnswerAsDocumented) {
  const HWND first = windows_[0], second = windows_[1];
  // The rows run in order, and each answer depends on the open, empty and owner state left by the
  // rows before it.
  const Answer steps[] = {
      {"nothing to read at first", [] { return static_cast<LRESULT>(IsClipboardFormatAvailable(CF_UNICODETEXT)); },
       FALSE},
      {"reading unopened", [] { return reinterpret_cast<LRESULT>(GetClipboardData(CF_UNICODETEXT)); }, 0},
      {"closing unopened", [] { return static_cast<LRESULT>(CloseClipboard()); }, FALSE},
      {"why closing failed", [] { return static_cast<LRESULT>(GetLastError()); }, ERROR_CLIPBOARD_NOT_OPEN},
      {"emptying unopened", [] { return static_cast<LRESULT>(EmptyClipboard()); }, FALSE},
      {"setting unopened",
       [] {
         HANDLE text = TextHandle(L"x");
         const HANDLE set = SetClipboardData(CF_UNICODETEXT, text);
         if (!set) LocalFree(text);  // refused, so still the caller's
         return reinterpret_cast<LRESULT>(set);
       },
       0},
      {"opening", [&] { return static_cast<LRESULT>(OpenClipboard(first)); }, TRUE},
      {"opening again by the same window", [&] { return static_cast<LRESULT>(OpenClipboard(first)); }, TRUE},
      {"opening by another window meanwhile", [&] { return static_cast<LRESULT>(OpenClipboard(second)); }, FALSE},
      {"emptying", [] { return static_cast<LRESULT>(EmptyClipboard()); }, TRUE},
      {"the opener owns it", [] { return reinterpret_cast<LRESULT>(GetClipboardOwner()); },
       reinterpret_cast<LRESULT>(first)},
      {"setting no data", [] { return reinterpret_cast<LRESULT>(SetClipboardData(CF_UNICODETEXT, nullptr)); }, 0},
      {"setting text answers its handle",
       [] {
         HANDLE text = TextHandle(L"copied");
         // On success the clipboard keeps the handle, so it is not freed here.
         return static_cast<LRESULT>(SetClipboardData(CF_UNICODETEXT, text) == text);
       },
       TRUE},
      {"a format not set", [] { return reinterpret_cast<LRESULT>(GetClipboardData(CF_TEXT)); }, 0},
      {"closing", [] { return static_cast<LRESULT>(CloseClipboard()); }, TRUE},
      {"text is there", [] { return static_cast<LRESULT>(IsClipboardFormatAvailable(CF_UNICODETEXT)); }, TRUE},
      {"another window reads it", [&] { return static_cast<LRESULT>(Pasted(second) == L"copied"); }, TRUE},
      {"the owner stays", [] { return reinterpret_cast<LRESULT>(GetClipboardOwner()); },
       reinterpret_cast<LRESULT>(first)},
      {"emptied by another window", [&] { return static_cast<LRESULT>(OpenClipboard(second) && EmptyClipboard()); },
       TRUE},
      {"which owns it now", [] { return reinterpret_cast<LRESULT>(GetClipboardOwner()); },
       reinterpret_cast<LRESULT>(second)},
      {"nothing left", [] { return reinterpret_cast<LRESULT>(GetClipboardData(CF_UNICODETEXT)); }, 0},
      {"closed", [] { return static_cast<LRESULT>(CloseClipboard()); }, TRUE},
      {"an owner gone owns nothing",
       [&] {
         // The second window is the owner at this point. Destroying it leaves the clipboard with
         // no owner.
         DestroyWindow(second);
         return reinterpret_cast<LRESULT>(GetClipboardOwner());
       },
       0},
  };
  ExpectAnswers(steps);
}

// One clipboard for the device: what one process copies another pastes.
TEST_F(ClipboardTest, SharedBetweenTheDevicesProcesses) {
  // A child with no window copies, and the parent pastes; then the parent copies and a second
  // child pastes.
  const pid_t child = StartChild([] { return Copy(nullptr, L"from another program"); });
  ASSERT_EQ(WaitChild(child), 0);
  EXPECT_EQ(Pasted(windows_[0]), L"from another program");
  ASSERT_TRUE(Copy(windows_[0], L"back"));
  const pid_t reader = StartChild([] { return Pasted(nullptr) == L"back"; });
  EXPECT_EQ(WaitChild(reader), 0);
}

// While another process has it open no one else may open it; a process that
// ended holding it open no longer counts.
TEST_F(ClipboardTest, OpenToOneProcessAtATime) {
  // The parent waits on this until the child holds the clipboard, so the refusal checked next does
  // not race the child's open.
  Signal opened;
  const pid_t holder = StartChild([&] {
    if (!OpenClipboard(nullptr)) return false;
    opened.Raise();
    // Keeps the clipboard open until the parent kills this child.
    for (;;) pause();
  });
  ASSERT_TRUE(opened.Wait());
  EXPECT_FALSE(OpenClipboard(windows_[0]));
  // Refusal by another process gives ERROR_ACCESS_DENIED. This differs from the
  // ERROR_CLIPBOARD_NOT_OPEN returned for closing an unopened clipboard.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  kill(holder, SIGKILL);
  EXPECT_EQ(WaitChild(holder), -SIGKILL);
  // Once its holder has died, the open that child held no longer blocks.
  EXPECT_TRUE(OpenClipboard(windows_[0]));
  EXPECT_TRUE(CloseClipboard());
}

}  // namespace
}  // namespace pocket::testing
