/*
 * Drives BUTTON and STATIC controls made with Make under the parent_ window and checks what comes
 * back: the commands gathered by Taken(), the check state, the dialog codes, radio group exclusion
 * and painted pixels. Each case makes its own control and destroys it, so no state carries over
 * between cases. The painting tests read screen pixels at offsets from the parent's client origin,
 * so they rely on the coordinates given to Make.
 */
#include <functional>

#include "control_harness.h"
#include "gdi/screen_dc.h"

namespace pocket::testing {
namespace {

class ButtonTest : public ControlTest {};

constexpr int kId = 1004;
constexpr RECT kRect{10, 10, 130, 30};

TEST_F(ButtonTest, ClicksNotifyAndAutomaticKindsSwitchThemselves) {
  // A single BN_CLICKED from the button with kId.
  const std::vector<Command> clicked{{kId, BN_CLICKED}};
  struct Case {
    const char* what;
    DWORD style;
    std::function<void(HWND)> act;
    UINT check;
    std::vector<Command> sent;
  };
  // Only taps, the space key and BM_CLICK send BN_CLICKED, and a drag that leaves the button
  // before lifting sends nothing. BM_SETCHECK sends nothing, and on a push button it leaves the
  // state unchecked. A plain BS_CHECKBOX reports the click but does not check itself. A second tap
  // on an automatic radio button leaves it checked. BS_NOTIFY adds BN_SETFOCUS and BN_KILLFOCUS.
  const Case cases[] = {
      {"push tapped", BS_PUSHBUTTON, [](HWND b) { Tap(b, {5, 5}); }, BST_UNCHECKED, clicked},
      {"push left before lifting", BS_PUSHBUTTON, [](HWND b) { Drag(b, {5, 5}, {200, 100}); }, BST_UNCHECKED, {}},
      {"check box tapped", BS_AUTOCHECKBOX, [](HWND b) { Tap(b, {5, 5}); }, BST_CHECKED, clicked},
      {"check box tapped twice", BS_AUTOCHECKBOX, [](HWND b) { Tap(b, {5, 5}); Tap(b, {5, 5}); }, BST_UNCHECKED,
       {{kId, BN_CLICKED}, {kId, BN_CLICKED}}},
      {"check box space", BS_AUTOCHECKBOX, [](HWND b) { SetFocus(b); Press(VK_SPACE); }, BST_CHECKED, clicked},
      {"check box BM_CLICK", BS_AUTOCHECKBOX, [](HWND b) { SendMessageW(b, BM_CLICK, 0, 0); }, BST_CHECKED, clicked},
      {"check box BM_SETCHECK", BS_AUTOCHECKBOX, [](HWND b) { SendMessageW(b, BM_SETCHECK, BST_CHECKED, 0); },
       BST_CHECKED, {}},
      {"plain check box tapped", BS_CHECKBOX, [](HWND b) { Tap(b, {5, 5}); }, BST_UNCHECKED, clicked},
      {"radio tapped twice", BS_AUTORADIOBUTTON, [](HWND b) { Tap(b, {5, 5}); Tap(b, {5, 5}); }, BST_CHECKED,
       {{kId, BN_CLICKED}, {kId, BN_CLICKED}}},
      {"push BM_SETCHECK", BS_PUSHBUTTON, [](HWND b) { SendMessageW(b, BM_SETCHECK, BST_CHECKED, 0); },
       BST_UNCHECKED, {}},
      {"BS_NOTIFY push tapped", BS_PUSHBUTTON | BS_NOTIFY, [](HWND b) { Tap(b, {5, 5}); }, BST_UNCHECKED,
       {{kId, BN_SETFOCUS}, {kId, BN_CLICKED}}},
      {"BS_NOTIFY focus taken and lost", BS_AUTOCHECKBOX | BS_NOTIFY, [](HWND b) { SetFocus(b); SetFocus(nullptr); },
       BST_UNCHECKED, {{kId, BN_SETFOCUS}, {kId, BN_KILLFOCUS}}},
      {"focus without BS_NOTIFY", BS_AUTOCHECKBOX, [](HWND b) { SetFocus(b); SetFocus(nullptr); }, BST_UNCHECKED, {}},
  };
  for (const Case& c : cases) {
    const HWND button = Make(L"BUTTON", L"Label", c.style, kRect, kId);
    // Called once before acting to throw away what creation produced, so only the act's commands
    // are compared.
    Taken();
    c.act(button);
    EXPECT_EQ(Taken(), c.sent) << c.what;
    EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.check)) << c.what;
    DestroyWindow(button);
  }
}

// What each kind of button asks of the dialog keyboard.
TEST_F(ButtonTest, EachKindAnswersItsDialogCode) {
  struct Case {
    DWORD style;
    LRESULT code;
  };
  const Case cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_CHECKBOX, DLGC_BUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},
      {BS_3STATE, DLGC_BUTTON},
      {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
  };
  for (const Case& c : cases) {
    const HWND button = Make(L"BUTTON", L"Label", c.style, kRect, kId);
    // Streaming c.style identifies which kind of button failed.
    EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), c.code) << c.style;
    DestroyWindow(button);
  }
}

TEST_F(ButtonTest, RadioButtonsOfAGroupExcludeEachOther) {
  // Two groups: 1010-1012 and 1013-1014, each starting with WS_GROUP.
  HWND radios[5];
  for (int i = 0; i < 5; ++i)
    radios[i] = Make(L"Button", L"Radio", BS_AUTORADIOBUTTON | (i == 0 || i == 3 ? WS_GROUP : 0),
                     {10, 10 + 20 * i, 130, 28 + 20 * i}, 1010 + i);
  auto states = [&] {
    std::vector<UINT> checked;
    // Reads each button's state through the parent by id, in id order.
    for (int id = 1010; id <= 1014; ++id) checked.push_back(IsDlgButtonChecked(parent_, id));
    return checked;
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<UINT> checked;
  };
  // Tapping the fourth radio clears the fifth, its group partner, but leaves the third.
  // CheckDlgButton checks 1010 without clearing 1012, and then the space key on 1010 clears it.
  const Step steps[] = {
      {"CheckRadioButton", [&] { CheckRadioButton(parent_, 1010, 1012, 1011); }, {0, 1, 0, 0, 0}},
      {"other group", [&] { CheckRadioButton(parent_, 1013, 1014, 1014); }, {0, 1, 0, 0, 1}},
      {"tap third", [&] { Tap(radios[2], {5, 5}); }, {0, 0, 1, 0, 1}},
      {"tap fourth", [&] { Tap(radios[3], {5, 5}); }, {0, 0, 1, 1, 0}},
      {"CheckDlgButton", [&] { CheckDlgButton(parent_, 1010, BST_CHECKED); }, {1, 0, 1, 1, 0}},
      {"space on first", [&] { SetFocus(radios[0]); Press(VK_SPACE); }, {1, 0, 0, 1, 0}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(states(), step.checked) << step.what;
  }
  // Only the two taps and the space key sent BN_CLICKED; CheckRadioButton and CheckDlgButton sent
  // none.
  EXPECT_EQ(Taken(), (std::vector<Command>{{1012, BN_CLICKED}, {1013, BN_CLICKED}, {1010, BN_CLICKED}}));
}

TEST_F(ButtonTest, CheckBoxAndStaticPaintOnTheBrushTheParentGives) {
  // Both controls are expected to paint their backgrounds with this red brush rather than with
  // their own.
  parent_background = CreateSolidBrush(RGB(255, 0, 0));
  const HWND box = Make(L"Button", L"Enabled", BS_AUTOCHECKBOX, {10, 10, 130, 26}, 1316);
  const HWND label = Make(L"Static", L"Value:", SS_LEFT, {10, 40, 130, 56}, 1317);
  SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
  UpdateWindow(box);
  UpdateWindow(label);
  POINT origin{0, 0};
  ClientToScreen(parent_, &origin);
  // Right of the text both show the parent's brush; the box is white with a dark tick.
  EXPECT_EQ(At(origin.x + 125, origin.y + 12), kRed);
  EXPECT_EQ(At(origin.x + 125, origin.y + 50), kRed);
  bool ticked = false;
  // The whole box area is scanned for any black pixel, so the check does not depend on the tick's
  // exact shape.
  for (int x = 12; x < 21; ++x)
    for (int y = 13; y < 23; ++y) ticked |= At(origin.x + x, origin.y + y) == kBlack;
  EXPECT_TRUE(ticked);
  ShowWindow(label, SW_HIDE);
  UpdateWindow(parent_);
  // Once the label is hidden, the same pixel shows the parent's own white, so the red came from
  // the label painting with the parent's brush.
  EXPECT_EQ(At(origin.x + 125, origin.y + 50), kWhite);
}

// A group box comes first in a template, so it lies above what it frames:
// those still show, and taps reach them through it.
TEST_F(ButtonTest, AGroupBoxAboveItsButtonsHidesNoneOfThem) {
  const HWND group = Make(L"Button", L"Scrolling", BS_GROUPBOX, {4, 4, 200, 80}, 1320);
  const HWND radio = Make(L"Button", L"Scroll Bar", BS_AUTORADIOBUTTON, {12, 24, 150, 40}, 1321);
  // Raises the group box above the radio button, as it would lie if it came first in a template.
  SetWindowPos(group, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(GetWindowLongW(group, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
  SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
  UpdateWindow(parent_);
  UpdateWindow(group);
  UpdateWindow(radio);
  POINT origin{0, 0};
  ClientToScreen(parent_, &origin);
  bool marked = false;
  for (int x = 12; x < 24; ++x)
    for (int y = 26; y < 38; ++y) marked |= At(origin.x + x, origin.y + y) == kBlack;
  EXPECT_TRUE(marked) << "the radio button's mark shows through the group box";
  // The point lies inside both windows, yet the click reaches the radio button, and only its
  // BN_CLICKED is heard.
  Tap(parent_, {100, 32});
  EXPECT_EQ(Taken(), (std::vector<Command>{{1321, BN_CLICKED}}));
}

}  // namespace
}  // namespace pocket::testing
