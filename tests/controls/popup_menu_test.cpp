/*
 * Tests the popup menu by opening it with TrackPopupMenuEx and driving it through the idle hook.
 * Each time the menu's loop waits, Track plays the next queued step, a tap or a key. If the queue
 * is empty while the menu is still open, the hook records a failure and presses Escape so the call
 * can return. SetUp builds the same four entries for every test: a string, a greyed string, a
 * separator and a string. TearDown clears the hook before destroying the menu. The tests check the
 * value returned, the commands the owner took, the WM_INITMENUPOPUP notices an owner gets, and the
 * rectangles the open menu reports.
 */
#include <deque>
#include <functional>

#include "control_harness.h"
#include "user/input.h"
#include "user/message_loop.h"

namespace pocket::testing {
namespace {

// Entries: "< Back", "Choose Directly" (greyed), a separator, "Finish".
constexpr POINT kAt{20, 100};
// kChoose belongs to the greyed entry, and no case expects it to be sent or returned.
constexpr int kBack = 40015, kChoose = 40103, kFinish = 40013;

class PopupMenuTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    menu_ = CreatePopupMenu();
    AppendMenuW(menu_, MF_STRING, kBack, L"< Back");
    AppendMenuW(menu_, MF_STRING | MF_GRAYED, kChoose, L"Choose Directly");
    AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu_, MF_STRING, kFinish, L"Finish");
  }
  void TearDown() override {
    // Clears the hook even when a test stopped with one still set, before the menu its steps
    // captured is destroyed.
    user::SetIdleHook(nullptr);
    DestroyMenu(menu_);
    ControlTest::TearDown();
  }

  // Runs the menu while the idle hook plays `steps`, one each time the menu waits.
  BOOL Track(UINT flags, std::deque<std::function<void()>> steps, HWND owner = nullptr) {
    steps_ = std::move(steps);
    // Steps are popped from the front, so they play in the order given and each plays once.
    user::SetIdleHook([this] {
      if (steps_.empty()) {
        ADD_FAILURE() << "the menu is still open";
        // Escape closes the menu so that TrackPopupMenuEx returns instead of waiting forever.
        user::KeyDown(VK_ESCAPE);
        return;
      }
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
    });
    // Without TPM_RETURNCMD the choice goes to the owner as a command and the call returns TRUE;
    // with it, the chosen id comes back, or 0 when nothing was chosen.
    const BOOL result = TrackPopupMenuEx(menu_, flags, kAt.x, kAt.y, owner ? owner : parent_, nullptr);
    user::SetIdleHook(nullptr);
    // A step left over means the menu closed earlier than the test expected.
    EXPECT_TRUE(steps_.empty()) << "closed before every step was played";
    return result;
  }

  // Taps the middle of entry `index` where the open menu says it is.
  std::function<void()> TapOn(int index, HMENU in = nullptr) const {
    // The menu is chosen when the step is built, so TapOn(0, more) aims at the submenu once that
    // submenu is open.
    return [menu = in ? in : menu_, index] {
      RECT entry{};
      // A null window is accepted while the menu is open; once it is closed the call fails. A
      // failed ASSERT here leaves only this step.
      ASSERT_TRUE(GetMenuItemRect(nullptr, menu, static_cast<UINT>(index), &entry));
      // For example, an entry spanning 2..238 across and 1..21 down is tapped at (120, 11).
      const POINT at{(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2};
      user::StylusDown(at);
      user::StylusUp(at);
    };
  }
  static std::function<void()> Key(UINT key) {
    return [key] {
      user::KeyDown(key);
      user::KeyUp(key);
    };
  }

  HMENU menu_ = nullptr;
  std::deque<std::function<void()>> steps_;
};

TEST_F(PopupMenuTest, ChoicesReachTheOwnerAndGreyedEntriesCannotBeChosen) {
  const auto tap_outside = [] {
    user::StylusDown({200, 300});
    user::StylusUp({200, 300});
  };
  struct Case {
    const char* what;
    UINT flags;
    std::deque<std::function<void()>> steps;
    BOOL result;
    std::vector<Command> sent;
  };
  // The keys move the highlight onto the greyed entry but over the separator. Two downs land on
  // Choose Directly, where Enter does nothing and Escape must close the menu; three downs reach
  // Finish.
  const Case cases[] = {
      {"tap on Finish", 0, {TapOn(3)}, TRUE, {{kFinish, 0}}},
      {"greyed, then outside", 0, {TapOn(1), tap_outside}, TRUE, {}},
      {"keys down twice and enter", 0, {Key(VK_DOWN), Key(VK_DOWN), Key(VK_RETURN), Key(VK_ESCAPE)}, TRUE, {}},
      {"keys past the separator", 0, {Key(VK_DOWN), Key(VK_DOWN), Key(VK_DOWN), Key(VK_RETURN)}, TRUE, {{kFinish, 0}}},
      {"returned, not sent", TPM_RETURNCMD, {TapOn(0)}, kBack, {}},
      {"returned nothing", TPM_RETURNCMD, {tap_outside}, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Track(c.flags, c.steps), c.result) << c.what;
    Pump();
    EXPECT_EQ(Taken(), c.sent) << c.what;
    // A point just inside where the menu opened now hits the parent, which shows the popup window
    // is destroyed.
    EXPECT_EQ(WindowFromPoint({kAt.x + 5, kAt.y + 5}), parent_) << c.what << ": the menu is gone";
  }
}

// The owner readies each menu before it shows (WM_INITMENUPOPUP: the menu, and
// the position of the entry that opened it): an entry it greys cannot be chosen.
std::vector<std::pair<HMENU, LPARAM>> readied;

// Records each menu about to be shown and greys Finish in it by command, so the Finish in the main
// menu and the Finish in the submenu are both greyed before they appear.
LRESULT CALLBACK ReadyingOwner(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITMENUPOPUP) return DefWindowProcW(window, message, wParam, lParam);
  readied.emplace_back(reinterpret_cast<HMENU>(wParam), lParam);
  EnableMenuItem(reinterpret_cast<HMENU>(wParam), kFinish, MF_BYCOMMAND | MF_GRAYED);
  return 0;
}

TEST_F(PopupMenuTest, TheOwnerReadiesEachMenuBeforeItShows) {
  HMENU more = CreatePopupMenu();
  AppendMenuW(more, MF_STRING, kFinish, L"Finish");
  AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(more), L"More");
  WNDCLASSW readying{};
  readying.lpfnWndProc = ReadyingOwner;
  readying.lpszClassName = L"ReadyingOwner";
  RegisterClassW(&readying);
  const HWND owner = CreateWindowExW(0, L"ReadyingOwner", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  readied.clear();

  // Tapping the greyed Finish leaves the menu open. The tap on entry 4 opens More, the entry
  // appended after Finish. The submenu's Finish is greyed too. Escape twice closes the submenu and
  // then the menu, so 0 is returned.
  EXPECT_EQ(Track(TPM_RETURNCMD, {TapOn(3), TapOn(4), TapOn(0, more), Key(VK_ESCAPE), Key(VK_ESCAPE)}, owner), 0);
  // The low word is the position of the entry that opened the menu, 0 for the top menu; the high
  // word is FALSE because neither is a window menu.
  const std::vector<std::pair<HMENU, LPARAM>> expected = {{menu_, MAKELPARAM(0, FALSE)}, {more, MAKELPARAM(4, FALSE)}};
  EXPECT_EQ(readied, expected);
  DestroyWindow(owner);
}

TEST_F(PopupMenuTest, AnOpenMenuTellsWhichMenuItShowsAndWhereItsEntriesAre) {
  HMENU shown = nullptr;
  RECT window{};
  std::vector<RECT> entries;
  Track(0, {[&] {
              // The menu opens at kAt, so a point 5 pixels in lies on its window.
              const HWND popup = WindowFromPoint({kAt.x + 5, kAt.y + 5});
              shown = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
              GetWindowRect(popup, &window);
              RECT entry{};
              // The loop counts entries until the call fails past the last index.
              for (UINT i = 0; GetMenuItemRect(popup, menu_, i, &entry); ++i) entries.push_back(entry);
              // The step inspects the menu and then closes it itself, so a single step is enough.
              Key(VK_ESCAPE)();
            }});
  EXPECT_EQ(shown, menu_);
  // Four entries stacked inside the frame, the separator the thin one.
  ASSERT_EQ(entries.size(), 4u);
  // A one-pixel frame surrounds the entries on every side.
  EXPECT_EQ(entries.front().top, window.top + 1);
  EXPECT_EQ(entries.back().bottom, window.bottom - 1);
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].left, window.left + 1);
    EXPECT_EQ(entries[i].right, window.right - 1);
    if (i > 0) {
      EXPECT_EQ(entries[i].top, entries[i - 1].bottom);
    }
  }
  EXPECT_LT(entries[2].bottom - entries[2].top, entries[0].bottom - entries[0].top);
  RECT entry{};
  EXPECT_FALSE(GetMenuItemRect(nullptr, menu_, 0, &entry)) << "closed, the menu has no entries on screen";
}

}  // namespace
}  // namespace pocket::testing
