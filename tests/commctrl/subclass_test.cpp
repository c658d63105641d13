// Window subclassing: the newest procedure first, each handing on with
// DefSubclassProc down to the window's own procedure.
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "recorder.h"
#include "support/device_fixture.h"

namespace pocket::testing {
namespace {

// Each procedure appends an entry here only when it sees kProbe. Every step clears it first and
// then compares it with that step's expected list, so each list holds one step's calls in the
// order they ran.
std::vector<std::string> calls;
// A message in the WM_APP range that only this file's procedures act on; every other message
// passes through them unchanged.
constexpr UINT kProbe = WM_APP + 3;

// The class procedure, at the bottom of every chain. It answers kProbe with 1, so each result the
// test expects is built up from 1.
LRESULT CALLBACK Own(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kProbe) {
    calls.push_back("own");
    return 1;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Records its id and data, hands the message on, then turns the answer from below into below * 10
// + id. With id 2 installed after id 1, Own gives 1, outer 1 gives 11 and outer 2 gives 112, so
// the digits of the answer show the order the chain ran in.
LRESULT CALLBACK Outer(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
  if (message == kProbe) calls.push_back("outer " + std::to_string(id) + "/" + std::to_string(data));
  // Every message is handed on, not just kProbe, so the window keeps its usual behaviour under the
  // subclass.
  const LRESULT below = DefSubclassProc(window, message, wParam, lParam);
  return message == kProbe ? below * 10 + static_cast<LRESULT>(id) : below;
}

// Takes itself out of the chain while it runs, then still hands on.
LRESULT CALLBACK Leaving(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  if (message == kProbe) {
    calls.push_back("leaving");
    // The removal happens before DefSubclassProc is called, yet the "hands on all the same" step
    // still expects outer 1 and own to run and the answer to stay 11. Leaving returns the answer
    // from below unchanged.
    RemoveWindowSubclass(window, Leaving, id);
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

class SubclassTest : public DeviceTest {};

TEST_F(SubclassTest, ChainsRunNewestFirst) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = Own;
  window_class.lpszClassName = L"SUBCLASSED";
  RegisterClassW(&window_class);
  const HWND window = CreateWindowExW(0, L"SUBCLASSED", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Filled in by GetWindowSubclass in the "its data" step.
  DWORD_PTR data = 0;
  struct Step {
    const char* what;
    std::function<LRESULT()> act;
    LRESULT answer;
    std::vector<std::string> calls;
  };
  // SendMessageW runs the whole chain before it returns, so the answer and the calls are both
  // complete when the step checks them.
  auto probe = [window] { return SendMessageW(window, kProbe, 0, 0); };
  // The steps run in order and share one window, so each step starts from the chain the steps
  // before it left. In "its data" the BOOL is folded in as 1 * 1000 + 101 = 1101. Setting id 1
  // again replaces only its data, and the probe still answers 112.
  const Step steps[] = {
      {"first", [&] { return LRESULT(SetWindowSubclass(window, Outer, 1, 100)); }, TRUE, {}},
      {"second", [&] { return LRESULT(SetWindowSubclass(window, Outer, 2, 200)); }, TRUE, {}},
      {"newest first", probe, 112, {"outer 2/200", "outer 1/100", "own"}},
      {"again with new data", [&] { return LRESULT(SetWindowSubclass(window, Outer, 1, 101)); }, TRUE, {}},
      {"keeps its place", probe, 112, {"outer 2/200", "outer 1/101", "own"}},
      {"its data", [&] { return LRESULT(GetWindowSubclass(window, Outer, 1, &data)) * 1000 + LRESULT(data); }, 1101, {}},
      {"not in the chain", [&] { return LRESULT(GetWindowSubclass(window, Outer, 9, &data)); }, FALSE, {}},
      {"one leaves", [&] { return LRESULT(RemoveWindowSubclass(window, Outer, 2)); }, TRUE, {}},
      {"the other stays", probe, 11, {"outer 1/101", "own"}},
      {"not there to leave", [&] { return LRESULT(RemoveWindowSubclass(window, Outer, 2)); }, FALSE, {}},
      {"one leaving while it runs", [&] { return LRESULT(SetWindowSubclass(window, Leaving, 5, 0)); }, TRUE, {}},
      {"hands on all the same", probe, 11, {"leaving", "outer 1/101", "own"}},
      {"gone after", probe, 11, {"outer 1/101", "own"}},
      {"the last leaves", [&] { return LRESULT(RemoveWindowSubclass(window, Outer, 1)); }, TRUE, {}},
      {"the window's own procedure back",
       [&] { return LRESULT(GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(Own)); }, 1, {}},
  };
  // Each act is compared with its answer and then with the calls it caused; step.what names the
  // failing step in either message.
  for (const Step& step : steps) {
    calls.clear();
    EXPECT_EQ(step.act(), step.answer) << step.what;
    EXPECT_EQ(calls, step.calls) << step.what;
  }
  DestroyWindow(window);
}

}  // namespace
}  // namespace pocket::testing
