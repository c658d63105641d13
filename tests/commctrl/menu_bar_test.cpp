// The shell's menu bar from the menu-bar resource, and the shell's calls on
// windows.
#include <aygshell.h>
#include <commctrl.h>

#include "recorder.h"
#include "user/window_look.h"
#include "support/device_fixture.h"

namespace pocket::testing {
namespace {

// Bar wraps a Recorder as owner and a menu bar built from resource id 115 by default, or from a
// plain menu with SHCMBF_HMENU. Taps go through the stylus path, so the toolbar sends WM_COMMAND
// to the owner, where the Recorder logs it. The tests check the bar's placement and buttons
// through toolbar messages and its drop-down popups through SHCMBM_GETSUBMENU. Separately, they
// check the shell calls that size dialogs and show or hide the Done and input-panel buttons, read
// back through user::LookOf.
struct Bar {
  Recorder owner;
  HWND window = nullptr;
  explicit Bar(UINT id = 115, DWORD flags = 0) {
    SHMENUBARINFO info{};
    info.cbSize = sizeof(info);
    info.hwndParent = owner.window();
    info.dwFlags = flags;
    info.nToolBarId = id;
    info.hInstRes = GetModuleHandleW(nullptr);
    // window stays null if creation fails, which the tests assert before using it. Pump then
    // handles whatever creating the bar queued.
    if (SHCreateMenuBar(&info)) window = info.hwndMB;
    Pump();
  }
  RECT ButtonRect(UINT command) const {
    RECT rect{};
    // The rect is in the bar's client coordinates, which is what TapButton hands to Tap.
    SendMessageW(window, TB_GETRECT, command, reinterpret_cast<LPARAM>(&rect));
    return rect;
  }
  void TapButton(UINT command) {
    const RECT rect = ButtonRect(command);
    Tap(window, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  }
};

class MenuBarTest : public DeviceTest {};

TEST_F(MenuBarTest, ButtonsFromTheResourceAlongTheBottom) {
  Bar bar;
  ASSERT_NE(bar.window, nullptr);
  RECT rect;
  GetWindowRect(bar.window, &rect);
  // The owner Recorder spans y 26 to 294, so the bar fills the 26 pixels below it, from 294 to
  // 320.
  EXPECT_EQ(rect.top, 294);
  EXPECT_EQ(rect.bottom, 320);
  EXPECT_EQ(rect.right - rect.left, 240);
  EXPECT_EQ(SHFindMenuBar(bar.owner.window()), bar.window);
  EXPECT_EQ(SendMessageW(bar.window, TB_BUTTONCOUNT, 0, 0), 6);
  WCHAR text[32];
  // TB_GETBUTTONTEXTW answers the text's length, 6 for "Finish".
  EXPECT_EQ(SendMessageW(bar.window, TB_GETBUTTONTEXTW, 40013, reinterpret_cast<LPARAM>(text)), 6);
  EXPECT_STREQ(text, L"Finish");
  EXPECT_EQ(bar.ButtonRect(40015).left, 0);
}

TEST_F(MenuBarTest, TappedButtonsSendTheirCommandToTheOwner) {
  Bar bar;
  bar.TapButton(40013);
  bar.TapButton(2);
  // Recorder logs WM_COMMAND as message, notification code, then id, so a button tap shows code 0
  // with the command as a.
  const std::vector<Heard> expected = {{WM_COMMAND, 0, 40013}, {WM_COMMAND, 0, 2}};
  EXPECT_EQ(bar.owner.heard, expected);
}

TEST_F(MenuBarTest, HiddenButtonsLeaveTheirRoomAndDisabledOnesStaySilent) {
  Bar bar;
  EXPECT_TRUE(SendMessageW(bar.window, TB_HIDEBUTTON, 40015, TRUE));
  EXPECT_TRUE(SendMessageW(bar.window, TB_ISBUTTONHIDDEN, 40015, 0));
  // Hiding the leftmost button moves the next one to x 0, so a hidden button keeps no room.
  EXPECT_EQ(bar.ButtonRect(40014).left, 0);
  EXPECT_TRUE(SendMessageW(bar.window, TB_HIDEBUTTON, 40015, FALSE));
  EXPECT_GT(bar.ButtonRect(40014).left, 0);
  SendMessageW(bar.window, TB_ENABLEBUTTON, 40013, FALSE);
  bar.TapButton(40013);
  // A disabled button sends nothing when tapped, so the owner records nothing.
  EXPECT_TRUE(bar.owner.heard.empty());
}

TEST_F(MenuBarTest, DropDownButtonsHandOutTheirPopUp) {
  Bar bar;
  HMENU pages = reinterpret_cast<HMENU>(SendMessageW(bar.window, SHCMBM_GETSUBMENU, 0, 40100));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(GetMenuItemCount(pages), 1);
  EXPECT_EQ(GetMenuItemID(pages, 0), 40103u);
  AppendMenuW(pages, MF_STRING, 0x8000, L"Calendar");
  // Appending to the returned menu shows up on the next fetch, so the bar hands out its own popup
  // rather than a copy.
  EXPECT_EQ(GetMenuItemCount(reinterpret_cast<HMENU>(SendMessageW(bar.window, SHCMBM_GETSUBMENU, 0, 40100))), 2);
  // A button without a popup answers 0.
  EXPECT_EQ(SendMessageW(bar.window, SHCMBM_GETSUBMENU, 0, 40013), 0);
}

// A bar made from a plain menu: every button has its own command, so each is
// found by it, and a caption shows its mnemonic, not the '&'.
TEST_F(MenuBarTest, AMenuMadeABarGivesEachButtonItsOwnCommand) {
  Bar bar(116, SHCMBF_HMENU);
  ASSERT_NE(bar.window, nullptr);
  ASSERT_EQ(SendMessageW(bar.window, TB_BUTTONCOUNT, 0, 0), 3);
  HDC dc = GetDC(bar.window);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  const wchar_t* const shown[] = {L"Edit", L"Done", L"Tools"};
  const wchar_t* const captions[] = {L"&Edit", L"&Done", L"&Tools"};
  LONG right = 0;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TBBUTTON button{};
    ASSERT_TRUE(SendMessageW(bar.window, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)));
    const UINT command = static_cast<UINT>(button.idCommand);
    EXPECT_EQ(SendMessageW(bar.window, TB_COMMANDTOINDEX, command, 0), i);
    WCHAR text[32] = L"";
    SendMessageW(bar.window, TB_GETBUTTONTEXTW, command, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, captions[i]);
    const RECT rect = bar.ButtonRect(command);
    EXPECT_EQ(rect.left, right);
    SIZE size{};
    GetTextExtentPoint32W(dc, shown[i], static_cast<int>(wcslen(shown[i])), &size);
    // The width is the caption's extent in the system font, without the '&', plus 12 pixels.
    // Buttons abut: each left edge sits at the previous right edge, and the first at 0.
    EXPECT_EQ(rect.right - rect.left, size.cx + 12);
    right = rect.right;
    const bool dropDown = button.fsStyle & TBSTYLE_DROPDOWN;
    // Only drop-down buttons hand out a popup.
    EXPECT_EQ(SendMessageW(bar.window, SHCMBM_GETSUBMENU, 0, command) != 0, dropDown);
  }
  ReleaseDC(bar.window, dc);
  // The command 40202 belongs to the second button, index 1.
  EXPECT_EQ(SendMessageW(bar.window, TB_COMMANDTOINDEX, 40202, 0), 1);
}

class ShellTest : public DeviceTest {};

TEST_F(ShellTest, InitDialogSizesAndAsksForTheDoneButton) {
  Recorder dialog;
  SHINITDLGINFO info{SHIDIM_FLAGS, dialog.window(),
                     SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
  ASSERT_TRUE(SHInitDialog(&info));
  RECT rect;
  GetWindowRect(dialog.window(), &rect);
  EXPECT_EQ(rect.left, 0);
  // Full screen here runs from x 0 to 240 and y 26 to 320, with the same top edge as a Recorder
  // window.
  EXPECT_EQ(rect.top, 26);
  EXPECT_EQ(rect.right, 240);
  EXPECT_EQ(rect.bottom, 320);
  EXPECT_TRUE(user::LookOf(dialog.window()).done_button);
  SHDoneButton(dialog.window(), SHDB_HIDE);
  EXPECT_FALSE(user::LookOf(dialog.window()).done_button);
}

TEST_F(ShellTest, FullScreenHidesAndShowsTheInputPanelButton) {
  Recorder window;
  // A new window shows the input-panel button until SHFullScreen hides it.
  EXPECT_TRUE(user::LookOf(window.window()).sip_button);
  SHFullScreen(window.window(), SHFS_HIDESIPBUTTON);
  EXPECT_FALSE(user::LookOf(window.window()).sip_button);
  SHFullScreen(window.window(), SHFS_SHOWSIPBUTTON | SHFS_SHOWTASKBAR | SHFS_SHOWSTARTICON);
  EXPECT_TRUE(user::LookOf(window.window()).sip_button);
  // Showing the task bar in the same call is reflected in the window's look as well.
  EXPECT_TRUE(user::LookOf(window.window()).task_bar);
}

}  // namespace
}  // namespace pocket::testing
