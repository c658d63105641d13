// The colour chooser driven through the device's input while it waits, as a
// user would: each case gives its flags and starting colour, what the user
// does, and what comes back (the answer, rgbResult, the custom colours, the
// journal) with what the chooser showed on the way (its fields and its
// preview on screen).
#include <commdlg.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "commdlg/color_controls.h"
#include "gdi/surface.h"
#include "kernel/journal.h"
#include "support/device_fixture.h"
#include "support/stylus.h"
#include "user/input.h"
#include "user/message_loop.h"
#include "user/messages.h"

namespace pocket::testing {
namespace {

// Drives the colour chooser from an idle hook. Choose queues one closure per scripted act. Each
// time the chooser's loop goes idle, the hook runs closures until one leaves a message for the
// chooser to handle, and posts IDCANCEL if the queue has run dry. Chooser finds the dialog by its
// caption, so every closure looks it up afresh rather than holding a handle. Shown reads the three
// fields and samples the preview's centre pixel from the screen. The table test then compares the
// return value, rgbResult, the sixteen custom colours, the recorded looks and the journal's last
// entry.
HWND Chooser() { return FindWindowW(nullptr, L"Color"); }

// A palette cell by index: the palettes are rows of kPaletteColumns cells
// filling the control.
void TapCell(HWND palette, int index, int rows) {
  // Cells are sized by integer division, so leftover pixels on the right and bottom belong to no
  // cell and are never tapped. Each tap lands at the centre of column index % kPaletteColumns and
  // row index / kPaletteColumns.
  RECT client;
  GetClientRect(palette, &client);
  const int width = client.right / commdlg::kPaletteColumns, height = client.bottom / rows;
  TapAt(palette, {(index % commdlg::kPaletteColumns) * width + width / 2,
                  (index / commdlg::kPaletteColumns) * height + height / 2});
}

// Formats red, green, then blue as #RRGGBB, so RGB(255, 128, 0) gives "#FF8000". Eight bytes hold
// the '#', the six digits and the terminator.
std::string Code(COLORREF colour) {
  char code[8];
  std::snprintf(code, sizeof code, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return code;
}

// "R G B #RRGGBB": the fields' texts and the preview's colour on screen, or
// "closed" while the fields are hidden.
std::string Shown() {
  HWND dialog = Chooser();
  HWND preview = GetDlgItem(dialog, commdlg::kPreview);
  // The preview stays hidden until the fields are opened, either by CC_FULLOPEN or by the Define
  // button, as the last case shows.
  if (!IsWindowVisible(preview)) return "closed";
  std::string shown;
  for (int id : {commdlg::kRedEdit, commdlg::kGreenEdit, commdlg::kBlueEdit}) {
    wchar_t text[8] = {};
    GetDlgItemTextW(dialog, id, text, 8);
    // Each wide character is narrowed to one byte, which keeps the fields' digits as they are.
    for (wchar_t c : std::wstring(text)) shown += static_cast<char>(c);
    shown += ' ';
  }
  RECT rect;
  GetWindowRect(preview, &rect);
  char colour[16];
  // Sampling the screen checks what was actually painted rather than what the control holds. The
  // cases expect "#0A141E" beside the fields 10 20 30.
  std::snprintf(colour, sizeof colour, "#%06X",
                gdi::Screen().Pixel((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
  return shown + colour;
}

enum class Do { kTap, kBasicCell, kCustomCell, kType, kLook };
struct Act {
  Do what;
  int id = 0;  // the control tapped or typed into; the cell for the palettes
  const wchar_t* text = L"";
};

constexpr int kBasicRows = 6, kCustomRows = 2;
constexpr int kRedCell = 16;  // third row, first hue

// Runs the chooser, giving the next input each time it waits for the user.
BOOL Choose(CHOOSECOLORW& request, const std::vector<Act>& acts, std::vector<std::string>& looks) {
  std::deque<std::function<void()>> inputs;
  for (const Act& act : acts) {
    switch (act.what) {
      case Do::kTap:
        inputs.push_back([id = act.id] { TapCentre(GetDlgItem(Chooser(), id)); });
        break;
      case Do::kBasicCell:
        inputs.push_back([cell = act.id] { TapCell(GetDlgItem(Chooser(), commdlg::kBasicPalette), cell, kBasicRows); });
        break;
      case Do::kCustomCell:
        inputs.push_back(
            [cell = act.id] { TapCell(GetDlgItem(Chooser(), commdlg::kCustomPalette), cell, kCustomRows); });
        break;
      case Do::kType:
        // A typed field takes two inputs. The tap posts stylus messages, so the hook stops there
        // and lets the chooser move focus before the next closure reads GetFocus().
        inputs.push_back([id = act.id] { TapCentre(GetDlgItem(Chooser(), id)); });
        inputs.push_back([text = std::wstring(act.text)] {
          user::KeyDown(VK_END);
          user::KeyUp(VK_END);
          // End puts the caret after the text, then one backspace per character empties the field
          // before the new text goes in.
          for (int n = GetWindowTextLengthW(GetFocus()); n > 0; --n) user::Char(L'\b');
          for (wchar_t c : text) user::Char(c);
        });
        break;
      case Do::kLook:
        // A look posts nothing, so the hook goes straight on to the next input in the same idle
        // pass, and the look sees everything the earlier inputs caused.
        inputs.push_back([&looks] { looks.push_back(Shown()); });
        break;
    }
  }
  // Set only when the hook had to close the chooser itself, meaning the script ended with the
  // chooser still open.
  bool left_open = false;
  user::SetIdleHook([&] {
    // Inputs until one gives the chooser something to handle.
    while (!inputs.empty() && !user::HasMessage()) {
      auto next = std::move(inputs.front());
      inputs.pop_front();
      next();
    }
    if (!user::HasMessage()) {
      // Waiting with nothing left to do: close it rather than wait for ever.
      left_open = true;
      PostMessageW(Chooser(), WM_COMMAND, IDCANCEL, 0);
    }
  });
  // Runs the chooser's own loop, and all scripted input is delivered by the hook during this call.
  const BOOL chosen = ChooseColorW(&request);
  // Cleared at once so that later code runs without the hook.
  user::SetIdleHook(nullptr);
  EXPECT_TRUE(inputs.empty()) << "the chooser closed early";
  EXPECT_FALSE(left_open) << "the chooser stayed open after the last input";
  return chosen;
}

class ChooseColorTest : public DeviceTest {};

TEST_F(ChooseColorTest, AnswersWhatTheUserChose) {
  using namespace commdlg;
  constexpr COLORREF kStart = RGB(10, 20, 30);
  constexpr COLORREF kRed = RGB(255, 0, 0);
  struct Case {
    const char* what;
    DWORD flags;
    std::vector<Act> acts;
    BOOL chosen;
    COLORREF result;
    std::vector<std::pair<int, COLORREF>> custom_changes;
    std::vector<std::string> looks;
  };
  const Case cases[] = {
      {"CC_RGBINIT preselects the caller's colour", CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR,
       {{Do::kLook}, {Do::kTap, IDOK}}, TRUE, kStart, {}, {"10 20 30 #0A141E"}},
      {"without CC_RGBINIT the chooser starts at black", CC_FULLOPEN, {{Do::kLook}, {Do::kTap, IDOK}}, TRUE,
       RGB(0, 0, 0), {}, {"0 0 0 #000000"}},
      {"typing into the fields updates the preview; OK returns it", CC_RGBINIT | CC_FULLOPEN,
       {{Do::kType, kRedEdit, L"255"}, {Do::kLook}, {Do::kType, kGreenEdit, L"128"}, {Do::kType, kBlueEdit, L"0"},
        {Do::kLook}, {Do::kTap, IDOK}},
       TRUE, RGB(255, 128, 0), {}, {"255 20 30 #FF141E", "255 128 0 #FF8000"}},
      {"a palette cell added as a custom colour comes back on OK", CC_RGBINIT | CC_FULLOPEN,
       {{Do::kBasicCell, kRedCell}, {Do::kLook}, {Do::kCustomCell, 3}, {Do::kBasicCell, kRedCell},
        {Do::kTap, kAddButton}, {Do::kTap, IDOK}},
       TRUE, kRed, {{3, kRed}}, {"255 0 0 #FF0000"}},
      {"a custom colour tapped becomes the colour", CC_FULLOPEN, {{Do::kCustomCell, 5}, {Do::kLook}, {Do::kTap, IDOK}},
       TRUE, RGB(5, 5, 5), {}, {"5 5 5 #050505"}},
      {"Cancel leaves rgbResult and the custom colours alone", CC_RGBINIT | CC_FULLOPEN,
       {{Do::kBasicCell, kRedCell}, {Do::kTap, kAddButton}, {Do::kType, kGreenEdit, L"99"}, {Do::kTap, IDCANCEL}},
       FALSE, kStart, {}, {}},
      {"closed, the chooser opens its fields on Define Custom Colors", CC_RGBINIT,
       {{Do::kLook}, {Do::kTap, kDefineButton}, {Do::kLook}, {Do::kType, kBlueEdit, L"200"}, {Do::kTap, IDOK}},
       TRUE, RGB(10, 20, 200), {}, {"closed", "10 20 30 #0A141E"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    COLORREF custom[16], expected_custom[16];
    // Each slot i starts as RGB(i, i, i), which is why tapping custom cell 5 gives RGB(5, 5, 5).
    // In the Add case, tapping custom cell 3 makes that slot the selected one and its grey the
    // current colour, so red is tapped again before Add stores it in slot 3.
    for (int i = 0; i < 16; ++i) custom[i] = expected_custom[i] = RGB(i, i, i);
    for (auto [index, colour] : c.custom_changes) expected_custom[index] = colour;
    // Zeroed first so that fields the test doesn't set, such as the owner and the hook, are null.
    CHOOSECOLORW request{};
    request.lStructSize = sizeof(request);
    // kStart is passed in every case, but the chooser starts from it only with CC_RGBINIT. Without
    // that flag the cases expect black.
    request.rgbResult = kStart;
    request.lpCustColors = custom;
    request.Flags = c.flags;
    std::vector<std::string> looks;
    EXPECT_EQ(Choose(request, c.acts, looks), c.chosen);
    EXPECT_EQ(request.rgbResult, c.result);
    EXPECT_EQ(std::vector<COLORREF>(custom, custom + 16), std::vector<COLORREF>(expected_custom, expected_custom + 16));
    EXPECT_EQ(looks, c.looks);
    // Chooser() finds windows by caption, so a dialog left behind would also confuse the next
    // case.
    EXPECT_EQ(Chooser(), nullptr) << "the chooser is destroyed when it returns";
    const auto entries = journal::Read();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().event, "choosecolor");
    const nlohmann::json answer =
        c.chosen ? nlohmann::json{{"answer", "ok"}, {"color", Code(c.result)}} : nlohmann::json{{"answer", "cancel"}};
    EXPECT_EQ(entries.back().fields, answer);
  }
}

TEST_F(ChooseColorTest, TakesTheHandheldsRecordSizeAndRefusesOthers) {
  const struct {
    DWORD size;
    DWORD error;
  } cases[] = {{sizeof(CHOOSECOLORW), 0}, {36, 0}, {12, CDERR_STRUCTSIZE}, {0, CDERR_STRUCTSIZE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    CHOOSECOLORW request{};
    request.lStructSize = c.size;
    std::vector<std::string> looks;
    // Refused sizes get no input, since the chooser never waits. Accepted sizes are cancelled at
    // once, so every case answers FALSE and only the error code tells them apart.
    EXPECT_FALSE(Choose(request, c.error ? std::vector<Act>{} : std::vector<Act>{{Do::kTap, IDCANCEL}}, looks));
    EXPECT_EQ(CommDlgExtendedError(), c.error);
  }
}

}  // namespace
}  // namespace pocket::testing
