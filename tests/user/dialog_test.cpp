/*
 * Checks dialogs made from templates. One comes from the program's resources; its two Swatch
 * controls are placed in dialog units of the template's font and painted red and blue on the
 * screen surface. The other is an empty template in memory, run as a modal dialog. SwatchesProc
 * and ModalProc record what they see in the shared g_log, which each test resets before making a
 * dialog, so the log holds only that dialog's messages.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "dialog_test_ids.h"
#include "gdi/surface.h"
#include "recorder.h"
#include "support/device_fixture.h"
#include "user/input.h"
#include "user/message_loop.h"

namespace pocket {
namespace {

using testing::Pump;

// SetUp registers the Swatch class that the resource template's controls use.
class Dialogs : public testing::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    WNDCLASSW swatch{};
    swatch.lpfnWndProc = SwatchProc;
    swatch.lpszClassName = L"Swatch";
    RegisterClassW(&swatch);
  }

  // Fills itself red or blue by its identifier.
  static LRESULT CALLBACK SwatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only painting is handled here; every other message goes to the default procedure.
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    // The control with IDC_RED paints red; any other identifier paints blue.
    HBRUSH brush = CreateSolidBrush(GetDlgCtrlID(window) == IDC_RED ? RGB(255, 0, 0) : RGB(0, 0, 255));
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
    return 0;
  }
};

struct Log {
  std::vector<std::wstring> lines;
} g_log;

INT_PTR CALLBACK SwatchesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Returning FALSE leaves the font handling to the dialog manager. The test expects this
    // message before WM_INITDIALOG.
    case WM_SETFONT: g_log.lines.push_back(L"setfont"); return FALSE;
    case WM_INITDIALOG:
      // lParam is the value passed to CreateDialogParamW (1234). Both controls already exist at
      // this point, and wParam is the control due to get focus, expected to be the blue one.
      // Returning TRUE lets the dialog give it that focus, which the test checks with GetFocus.
      g_log.lines.push_back(L"initdialog " + std::to_wstring(lParam) + (GetDlgItem(dialog, IDC_RED) ? L" red" : L"") +
                            (GetDlgItem(dialog, IDC_BLUE) ? L" blue" : L"") +
                            (reinterpret_cast<HWND>(wParam) == GetDlgItem(dialog, IDC_BLUE) ? L" focus-blue" : L""));
      return TRUE;
    case WM_NOTIFY:
      // Refuses notifications from the red swatch through DWL_MSGRESULT.
      if (reinterpret_cast<NMHDR*>(lParam)->idFrom != IDC_RED) return FALSE;
      // For WM_NOTIFY the sender receives the value stored in DWL_MSGRESULT, so the red swatch's
      // notification answers TRUE.
      SetWindowLongW(dialog, DWL_MSGRESULT, TRUE);
      return TRUE;
    // For WM_CTLCOLORSTATIC the returned brush is itself the answer.
    case WM_CTLCOLORSTATIC: return reinterpret_cast<INT_PTR>(GetStockObject(BLACK_BRUSH));
    default: return FALSE;
  }
}

TEST_F(Dialogs, TemplateFromResourcesIsLaidOutInDialogUnitsOfItsFont) {
  g_log = {};
  HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCE(IDD_SWATCHES), nullptr,
                                   SwatchesProc, 1234);
  ASSERT_NE(dialog, nullptr);
  const std::vector<std::wstring> expected = {L"setfont", L"initdialog 1234 red blue focus-blue"};
  EXPECT_EQ(g_log.lines, expected);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_BLUE));

  // The template's font is the stock font's face and size, so its units are
  // the system's; 8-point text gives letters 5 to 7 pixels wide on average.
  const LONG units = GetDialogBaseUnits();
  EXPECT_GE(LOWORD(units), 5);
  EXPECT_LE(LOWORD(units), 7);
  // Rectangles in dialog units; `whole` is the size of the whole dialog, 160 by 100.
  RECT red{10, 20, 50, 36}, blue{80, 60, 140, 90}, whole{0, 0, 160, 100};
  ASSERT_TRUE(MapDialogRect(dialog, &red));
  MapDialogRect(dialog, &blue);
  MapDialogRect(dialog, &whole);
  // Dialog units convert with rounding. With a base width of 6, x = 10 gives (60 + 2) / 4 = 15.
  // With a base height of 13, y = 20 gives (260 + 4) / 8 = 33.
  EXPECT_EQ(red.left, (10 * LOWORD(units) + 2) / 4);
  EXPECT_EQ(red.top, (20 * HIWORD(units) + 4) / 8);
  RECT placed;
  GetWindowRect(dialog, &placed);
  EXPECT_EQ(placed.right - placed.left, whole.right);
  EXPECT_EQ(placed.bottom - placed.top, whole.bottom);

  // Handles the pending paint messages before pixels are read.
  Pump();
  auto at = [](LONG x, LONG y) { return gdi::Screen().Pixel(x, y); };
  // Pixels read as 0xRRGGBB. Right and bottom edges are exclusive, so right - 1 is still inside a
  // swatch and right is outside it.
  EXPECT_EQ(at(red.left, red.top), 0xFF0000u);
  EXPECT_EQ(at(red.right - 1, red.bottom - 1), 0xFF0000u);
  EXPECT_EQ(at(red.right, red.bottom), 0xFFFFFFu);  // the dialog's own white
  EXPECT_EQ(at(red.left - 1, red.top), 0xFFFFFFu);
  EXPECT_EQ(at(blue.left, blue.top), 0x0000FFu);
  EXPECT_EQ(at(blue.right - 1, blue.bottom - 1), 0x0000FFu);
  EXPECT_EQ(at(blue.right, blue.top), 0xFFFFFFu);

  // The dialog procedure's answers: DWL_MSGRESULT for WM_NOTIFY, the return
  // value itself for WM_CTLCOLOR*.
  NMHDR fromRed{GetDlgItem(dialog, IDC_RED), IDC_RED, 0}, fromBlue{GetDlgItem(dialog, IDC_BLUE), IDC_BLUE, 0};
  EXPECT_EQ(SendMessageW(dialog, WM_NOTIFY, IDC_RED, reinterpret_cast<LPARAM>(&fromRed)), TRUE);
  // SwatchesProc returns FALSE for the blue swatch, so the message answers 0.
  EXPECT_EQ(SendMessageW(dialog, WM_NOTIFY, IDC_BLUE, reinterpret_cast<LPARAM>(&fromBlue)), 0);
  EXPECT_EQ(SendMessageW(dialog, WM_CTLCOLORSTATIC, 0, 0), reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH)));
  DestroyWindow(dialog);
}

// An empty pop-up template, built in memory as DialogBoxIndirectParamW takes it.
struct alignas(4) EmptyTemplate {
  // The fields are style, extended style, number of controls (0), x, y, and a size of 100 by 80.
  // The three zero words after it mean no menu, the default class and an empty title. DLGTEMPLATE
  // must be DWORD-aligned, hence the alignas.
  DLGTEMPLATE header{WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 100, 80};
  WORD menu = 0, windowClass = 0, title = 0;
};

// With endInInit set, the dialog gets lParam 1 and ends itself during WM_INITDIALOG with 5.
struct ModalCase {
  bool endInInit;
  INT_PTR expected;
};

INT_PTR CALLBACK ModalProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG && lParam == 1) {
    EndDialog(dialog, 5);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    // Logs whether the owner is enabled while the modal dialog is up; the test expects it
    // disabled.
    g_log.lines.push_back(IsWindowEnabled(GetWindow(dialog, GW_OWNER)) ? L"owner enabled" : L"owner disabled");
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

TEST_F(Dialogs, ModalDialogsRunTheirOwnLoopWithTheOwnerDisabled) {
  testing::Recorder r({});
  HWND main = r.Create(L"main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  EmptyTemplate empty;
  const ModalCase cases[] = {{true, 5}, {false, IDCANCEL}};
  for (const ModalCase& c : cases) {
    g_log = {};
    // Escape, typed while the dialog waits, comes back as IDCANCEL.
    user::SetIdleHook([] { user::KeyDown(VK_ESCAPE); });
    const INT_PTR result = DialogBoxIndirectParamW(nullptr, &empty.header, main, ModalProc, c.endInInit ? 1 : 0);
    // Removed so that no later message loop receives Escapes.
    user::SetIdleHook(nullptr);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(g_log.lines, c.endInInit ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"owner disabled"});
    // After the dialog returns, the owner must be enabled and active again.
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(GetActiveWindow(), main);
    // No dialog left above it; only the task bar, which stays on top.
    HWND above = GetWindow(main, GW_HWNDPREV);
    WCHAR above_class[32] = {};
    if (above) GetClassNameW(above, above_class, 32);
    // The window just above main may only be the task bar.
    EXPECT_TRUE(!above || std::wstring(above_class) == L"HHTaskBar") << above_class;
  }
}

}  // namespace
}  // namespace pocket
