// The window calls controls and programs lean on: redrawing, the rectangle a
// wanted client area needs, the standard scroll bars and the caret.
#include <windows.h>

#include <functional>

#include "recorder.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

using testing::Pump;
using testing::Recorder;
using testing::Seen;

class WindowCalls : public testing::DeviceTest {};

// One checked call: a label shown on failure, a call that returns its answer as an LRESULT, and
// the expected answer. Several results are often packed into one number so that a single step
// checks them together.
struct Step {
  const char* what;
  std::function<LRESULT()> ask;
  LRESULT answer;
};

// Steps run in order and their lambdas capture by reference, so each step sees the state that the
// earlier ones left.
void Check(const std::vector<Step>& steps) {
  for (const Step& step : steps) EXPECT_EQ(step.ask(), step.answer) << step.what;
}

TEST_F(WindowCalls, RedrawWindowInvalidatesValidatesAndPaintsAsFlagged) {
  Recorder r({WM_PAINT, WM_ERASEBKGND, WM_NCPAINT});
  const HWND main = r.Create(L"main", WS_VISIBLE | WS_BORDER, 0, 26, 240, 200);
  const HWND child = r.Create(L"child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, main);
  Pump();
  struct Case {
    const char* what;
    UINT flags;
    std::vector<Seen> seen;
  };
  // Main's WM_PAINT is recorded before its WM_NCPAINT and WM_ERASEBKGND, since Proc records a
  // message on entry and only its default handling then brings the frame and erase. With
  // RDW_ERASENOW and no RDW_UPDATENOW only the erases come, and RDW_UPDATENOW alone finds nothing
  // invalid after the pump.
  const Case cases[] = {
      {"invalidate, paint now", RDW_INVALIDATE | RDW_UPDATENOW,
       {{L"main", WM_PAINT}, {L"child", WM_PAINT}}},
      {"with the frame and erasing", RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW,
       {{L"main", WM_PAINT}, {L"main", WM_NCPAINT}, {L"main", WM_ERASEBKGND}, {L"child", WM_PAINT},
        {L"child", WM_ERASEBKGND}}},
      {"without the children", RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW, {{L"main", WM_PAINT}}},
      {"erase now", RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW, {{L"main", WM_ERASEBKGND}, {L"child", WM_ERASEBKGND}}},
      {"nothing to do", RDW_UPDATENOW, {}},
  };
  for (const Case& c : cases) {
    // Pumps and clears first, so nothing left over from the previous case is counted.
    Pump();
    r.Clear();
    EXPECT_TRUE(RedrawWindow(main, nullptr, nullptr, c.flags));
    EXPECT_EQ(r.seen(), c.seen) << c.what;
  }
  // Validating takes back what was invalidated: nothing is painted after.
  InvalidateRect(main, nullptr, TRUE);
  // RDW_ALLCHILDREN takes the validation into the child as well, so neither window has anything
  // left to paint.
  EXPECT_TRUE(RedrawWindow(main, nullptr, nullptr, RDW_VALIDATE | RDW_NOERASE | RDW_NOFRAME | RDW_ALLCHILDREN));
  r.Clear();
  Pump();
  EXPECT_EQ(r.seen(), std::vector<Seen>{});
  // A handle that names no window makes RedrawWindow fail.
  EXPECT_FALSE(RedrawWindow(reinterpret_cast<HWND>(0x10), nullptr, nullptr, RDW_INVALIDATE));
  (void)child;
}

// A region's box as one number: left, top, right, bottom in three digits each.
LRESULT Box(const RECT& r) { return ((r.left * 1000LL + r.top) * 1000 + r.right) * 1000 + r.bottom; }

// With no update region the rectangle is left empty, so the answer is 0.
LRESULT UpdateBox(HWND window) {
  RECT r{};
  GetUpdateRect(window, &r, FALSE);
  return Box(r);
}

// The update region is a region: two separate areas stay two, validating a
// part takes just that part, and painting draws only through it.
TEST_F(WindowCalls, UpdateRegionsAreRegions) {
  Recorder r({});
  const HWND main = r.Create(L"main", WS_VISIBLE, 0, 26, 240, 200);
  const HWND child = r.Create(L"child", WS_CHILD | WS_VISIBLE, 100, 100, 50, 50, main);
  Pump();
  // Two 10x10 squares at (0,0) and (50,50) joined with RGN_OR; the result is not a rectangle, so
  // it is a COMPLEXREGION.
  const HRGN two = CreateRectRgn(0, 0, 10, 10);
  const HRGN part = CreateRectRgn(50, 50, 60, 60);
  CombineRgn(two, two, part, RGN_OR);
  // An empty region that GetUpdateRgn copies the update region into.
  const HRGN read = CreateRectRgn(0, 0, 0, 0);
  // In screen coordinates; main's client area starts at (0,26), so this is the client square (0,0)
  // to (20,20).
  const HRGN screen_part = CreateRectRgn(0, 26, 20, 46);
  // RedrawWindow gets both this rectangle and a region below, and only the region may count.
  const RECT ignored{0, 0, 240, 200};
  const RECT left_half{50, 50, 55, 60};
  PAINTSTRUCT paint{};
  RECT clip{};
  // The update region carries over from step to step, so the labels read as one story and their
  // order matters.
  Check({
      {"nothing to paint", [&] { return LRESULT(GetUpdateRgn(main, read, FALSE)); }, NULLREGION},
      {"a region invalidated", [&] { return LRESULT(InvalidateRgn(main, two, FALSE)); }, TRUE},
      {"it is the update region", [&] { return LRESULT(GetUpdateRgn(main, read, FALSE)); }, COMPLEXREGION},
      {"the very same", [&] { return LRESULT(EqualRgn(read, two)); }, TRUE},
      {"the update rectangle bounds it", [&] { return UpdateBox(main); }, Box({0, 0, 60, 60})},
      {"the child is not under it", [&] { return LRESULT(GetUpdateRect(child, nullptr, FALSE)); }, FALSE},
      {"a part validated", [&] { return LRESULT(ValidateRgn(main, part)); }, TRUE},
      {"the rest is left", [&] { return LRESULT(GetUpdateRgn(main, read, FALSE)); }, SIMPLEREGION},
      {"where it was", [&] { return UpdateBox(main); }, Box({0, 0, 10, 10})},
      {"all validated", [&] { return LRESULT(ValidateRgn(main, nullptr)); }, TRUE},
      {"nothing left", [&] { return LRESULT(GetUpdateRect(main, nullptr, FALSE)); }, FALSE},
      {"a region wins over the rectangle", [&] { return LRESULT(RedrawWindow(main, &ignored, part, RDW_INVALIDATE)); },
       TRUE},
      {"only the region is invalid", [&] { return UpdateBox(main); }, Box({50, 50, 60, 60})},
      {"a rectangle validates a part", [&] { return LRESULT(ValidateRect(main, &left_half)); }, TRUE},
      {"the other half stays", [&] { return UpdateBox(main); }, Box({55, 50, 60, 60})},
      {"validating reaches the child under the area", [&] {
         // The child sits at (100,100) to (150,150) in main's client area. The rectangle over the
         // corner covers the child's (0,0) to (10,10), so validating through main takes that
         // corner from the child, while its bounds stay at the whole child.
         InvalidateRect(child, nullptr, FALSE);
         const RECT over{90, 90, 110, 110};
         RedrawWindow(main, &over, nullptr, RDW_VALIDATE);
         return UpdateBox(child); }, Box({0, 0, 50, 50})},
      {"and only there", [&] {
         // What is left in the child is the whole child minus the corner square, an L shape, so it
         // is a COMPLEXREGION.
         HRGN left = CreateRectRgn(0, 0, 10, 50);
         const int kind = GetUpdateRgn(child, left, FALSE);
         DeleteObject(left);
         return LRESULT(kind); }, COMPLEXREGION},
      {"the region reaches a child under it", [&] {
         ValidateRgn(child, nullptr);
         // part is reused for the same corner area, so invalidating main through it reaches the
         // child only at its (0,0) to (10,10).
         SetRectRgn(part, 90, 90, 110, 110);
         InvalidateRgn(main, part, FALSE);
         RECT inChild{};
         GetUpdateRect(child, &inChild, FALSE);
         return Box(inChild); }, Box({0, 0, 10, 10})},
      {"painting clips to the region", [&] {
         // Both windows are cleared first so that BeginPaint sees nothing but the two squares.
         ValidateRgn(child, nullptr);
         ValidateRgn(main, nullptr);
         InvalidateRgn(main, two, FALSE);
         const HDC dc = BeginPaint(main, &paint);
         // The paint DC clips through the two-square region itself, so the kind is complex and its
         // box bounds both squares.
         const int kind = GetClipBox(dc, &clip);
         EndPaint(main, &paint);
         return LRESULT(kind); }, COMPLEXREGION},
      {"through its bounds", [&] { return Box(clip); }, Box({0, 0, 60, 60})},
      {"which the paint rectangle is", [&] { return Box(paint.rcPaint); }, Box({0, 0, 60, 60})},
      {"no region, no invalidation", [&] { return LRESULT(InvalidateRgn(main, reinterpret_cast<HRGN>(0x18), FALSE)); },
       FALSE},
      {"a DC within a region of the screen", [&] {
         const HDC dc = GetDCEx(main, screen_part, DCX_INTERSECTRGN);
         const int kind = GetClipBox(dc, &clip);
         ReleaseDC(main, dc);
         // Multiplying the kind by 10^12 lifts it above Box's twelve digits, so one value checks
         // both. Worked: Box({0, 0, 20, 20}) is 20020, and the answer is SIMPLEREGION*10^12 +
         // 20020.
         return LRESULT(kind * 1000000000000 + Box(clip)); }, SIMPLEREGION * 1000000000000 + Box({0, 0, 20, 20})},
      {"the region stays the caller's", [&] { return LRESULT(GetObjectType(screen_part)); }, OBJ_REGION},
      {"a DC without it", [&] {
         const HDC dc = GetDCEx(main, screen_part, DCX_EXCLUDERGN);
         const int kind = GetClipBox(dc, &clip);
         ReleaseDC(main, dc);
         // Cutting the 20x20 corner out of the client area leaves a non-rectangular clip.
         return LRESULT(kind); }, COMPLEXREGION},
  });
  // Each delete succeeding shows that all four handles were still regions at the end, screen_part
  // included.
  for (HRGN region : {two, part, read, screen_part}) EXPECT_TRUE(DeleteObject(region));
}

TEST_F(WindowCalls, RectanglesAndDeviceContexts) {
  Recorder r({});
  const HWND framed = r.Create(L"framed", WS_VISIBLE | WS_BORDER, 0, 26, 240, 200);
  RECT rect{};
  Check({
      {"a frameless window is its client area", [&] { rect = {10, 20, 110, 70}; AdjustWindowRect(&rect, WS_POPUP, FALSE);
                                                      return LRESULT(rect.left * 1000 + rect.bottom); }, 10070},
      {"a border widens it by one", [&] { rect = {10, 20, 110, 70}; AdjustWindowRectEx(&rect, WS_POPUP | WS_BORDER, FALSE, 0);
                                          // The border moves each side out by one: left 9 and
                                          // bottom 71, giving 9071.
                                          return LRESULT(rect.left * 1000 + rect.bottom); }, 9071},
      {"so does a client edge", [&] { rect = {10, 20, 110, 70}; AdjustWindowRectEx(&rect, WS_POPUP, FALSE, WS_EX_CLIENTEDGE);
                                      return LRESULT(rect.right); }, 111},
      {"no menu in the frame", [&] { rect = {10, 20, 110, 70}; AdjustWindowRect(&rect, WS_POPUP, TRUE); return LRESULT(rect.top); },
       20},
      {"no rectangle", [] { return LRESULT(AdjustWindowRect(nullptr, 0, FALSE)); }, FALSE},
      {"the window's DC starts at its frame", [&] {
         // A DCX_WINDOW DC's (0,0) is the window's own corner, on the border, and a pixel written
         // there reads back.
         const HDC dc = GetDCEx(framed, nullptr, DCX_WINDOW | DCX_CACHE);
         SetPixel(dc, 0, 0, RGB(255, 0, 0));
         const COLORREF pixel = GetPixel(dc, 0, 0);
         ReleaseDC(framed, dc);
         return LRESULT(pixel == RGB(255, 0, 0)); }, 1},
      {"the client DC", [&] { const HDC dc = GetDCEx(framed, nullptr, DCX_CACHE); const bool made = dc != nullptr;
                              ReleaseDC(framed, dc); return LRESULT(made); }, 1},
  });
}

TEST_F(WindowCalls, StandardScrollBarsKeepRangePageAndPosition) {
  Recorder r({});
  const HWND bars = r.Create(L"bars", WS_VISIBLE | WS_VSCROLL, 0, 26, 240, 200);
  const HWND none = r.Create(L"none", WS_VISIBLE, 0, 26, 240, 200);
  SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
  // Sets only the fields named by mask on the vertical bar; the fields the mask leaves out are
  // passed as 0 and ignored.
  auto set = [&](UINT mask, int min, int max, UINT page, int pos) {
    const SCROLLINFO wanted{sizeof(wanted), mask, min, max, page, pos, 0};
    return LRESULT(SetScrollInfo(bars, SB_VERT, &wanted, FALSE));
  };
  auto read = [&] {
    info.fMask = SIF_ALL;
    GetScrollInfo(bars, SB_VERT, &info);
    // Packs min*10^6 + max*10^4 + page*100 + pos. Worked: max 50, page 10, pos 41 gives 500000 +
    // 1000 + 41 = 501041. Max, page and pos must each stay under 100 to keep their digits.
    return LRESULT(info.nMin * 1000000 + info.nMax * 10000 + static_cast<int>(info.nPage) * 100 + info.nPos);
  };
  int low = -1, high = -1;
  // With range 0 to 50 and page 10, the last position is 50 - 10 + 1 = 41, so 60 is held to 41. A
  // page of 90 is held to the 51 positions of the range and moves pos to 0, which reads 505100.
  Check({
      {"the default range", [&] { return read(); }, 1000000},
      {"range and page", [&] { return set(SIF_RANGE | SIF_PAGE, 0, 50, 10, 0); }, 0},
      {"a position past the last page stops there", [&] { return set(SIF_POS, 0, 0, 0, 60); }, 41},
      {"all of it", [&] { return read(); }, 501041},
      {"a page larger than the range", [&] { set(SIF_PAGE, 0, 0, 90, 0); return read(); }, 505100},
      {"position", [&] { set(SIF_PAGE, 0, 0, 1, 0); return LRESULT(SetScrollPos(bars, SB_VERT, 12, FALSE)); }, 0},
      {"read back", [&] { return LRESULT(GetScrollPos(bars, SB_VERT)); }, 12},
      {"range", [&] { return LRESULT(SetScrollRange(bars, SB_VERT, 5, 8, FALSE)); }, TRUE},
      {"its position held to it", [&] { return LRESULT(GetScrollPos(bars, SB_VERT)); }, 8},
      {"range read back", [&] { GetScrollRange(bars, SB_VERT, &low, &high); return LRESULT(low * 100 + high); }, 508},
      {"no horizontal bar", [&] { info.fMask = SIF_ALL; return LRESULT(GetScrollInfo(bars, SB_HORZ, &info)); }, FALSE},
      {"a window without bars", [&] { info.fMask = SIF_ALL; return LRESULT(GetScrollInfo(none, SB_VERT, &info)); }, FALSE},
      {"reads an empty range", [&] { GetScrollRange(none, SB_VERT, &low, &high); return LRESULT(low * 100 + high); }, 0},
      {"no such bar", [&] { return LRESULT(GetScrollInfo(bars, 7, &info)); }, FALSE},
  });
}

TEST_F(WindowCalls, TheCaretBelongsToTheWindowThatMadeIt) {
  Recorder r({});
  const HWND owner = r.Create(L"owner", WS_VISIBLE, 0, 26, 240, 200);
  const HWND other = r.Create(L"other", WS_VISIBLE, 0, 26, 240, 200);
  POINT at{};
  // A new caret is hidden, so the first ShowCaret succeeds and a second fails. Hides are counted:
  // after two hides, the first show still leaves the caret hidden and the second shows it, and
  // each of those calls returns TRUE. Destroying the owning window takes the caret with it.
  Check({
      {"none to destroy", [] { return LRESULT(DestroyCaret()); }, FALSE},
      {"none to place", [] { return LRESULT(SetCaretPos(3, 4)); }, FALSE},
      {"made", [&] { return LRESULT(CreateCaret(owner, nullptr, 2, 12)); }, TRUE},
      {"hidden at first: shown once", [&] { return LRESULT(ShowCaret(owner)); }, TRUE},
      {"not shown twice", [&] { return LRESULT(ShowCaret(owner)); }, FALSE},
      {"not another's to hide", [&] { return LRESULT(HideCaret(other)); }, FALSE},
      {"placed", [] { return LRESULT(SetCaretPos(30, 40)); }, TRUE},
      {"where it was placed", [&] { GetCaretPos(&at); return LRESULT(at.x * 100 + at.y); }, 3040},
      {"hidden twice", [&] { return LRESULT(HideCaret(owner) + HideCaret(nullptr)); }, 2},
      {"shown once: still hidden, so shown again", [&] { return LRESULT(ShowCaret(owner) + ShowCaret(owner)); }, 2},
      {"blink time", [] { SetCaretBlinkTime(300); return LRESULT(GetCaretBlinkTime()); }, 300},
      {"destroyed", [] { return LRESULT(DestroyCaret()); }, TRUE},
      {"gone", [&] { return LRESULT(GetCaretPos(&at)); }, FALSE},
      {"goes with its window", [&] { CreateCaret(other, nullptr, 1, 10); DestroyWindow(other); return LRESULT(SetCaretPos(1, 1)); },
       FALSE},
  });
}

// Waits on the loop for a timer `ms` ahead: under virtual time the clock
// jumps there, and the caret catches up before the timer comes.
void WaitOnTheLoop(HWND window, UINT ms) {
  // Timer 77 on the window; the loop stops at the first WM_TIMER, or at a quit.
  SetTimer(window, 77, ms, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) && msg.message != WM_TIMER) DispatchMessageW(&msg);
  // Killed so the timer cannot come again during the next wait.
  KillTimer(window, 77);
}

TEST_F(WindowCalls, AShowingCaretBlinksByTheDeviceClock) {
  setenv("POCKET_VIRTUAL_TIME", "1", 1);
  Recorder r({});
  const HWND owner = r.Create(L"owner", WS_VISIBLE, 0, 26, 240, 200);
  Pump();
  const HDC dc = GetDC(owner);
  const COLORREF plain = GetPixel(dc, 31, 41);
  // The screen inside the caret's area before any caret exists: (31,41) and (61,41) fall in the
  // 2x12 caret placed at (30,40) and later at (60,40).
  const COLORREF moved_plain = GetPixel(dc, 61, 41);
  // 1 when the pixel differs from the plain screen, that is, when the caret is drawn there.
  const auto caret_at = [&](int x) { return LRESULT(GetPixel(dc, x, 41) != (x == 31 ? plain : moved_plain)); };
  // The waits add up: 199 ms is still inside the first 200 ms, one more ms reaches it (off), and
  // 200 more turn it on. Another 200 turn it off, and moving it then draws it at once at the new
  // place only, giving 1*10 + 0 = 10. 150 ms later it is still on, because its cycle began again
  // at the move.
  Check({
      {"a blink time of 0 is refused", [] { return LRESULT(SetCaretBlinkTime(0)); }, FALSE},
      {"the blink time", [] { SetCaretBlinkTime(200); return LRESULT(GetCaretBlinkTime()); }, 200},
      {"shown, it is on", [&] {
         CreateCaret(owner, nullptr, 2, 12);
         SetCaretPos(30, 40);
         ShowCaret(owner);
         return caret_at(31); }, 1},
      {"still on before its time", [&] { WaitOnTheLoop(owner, 199); return caret_at(31); }, 1},
      {"off after one blink time", [&] { WaitOnTheLoop(owner, 1); return caret_at(31); }, 0},
      {"on after the next", [&] { WaitOnTheLoop(owner, 200); return caret_at(31); }, 1},
      {"moved, it shows at once where it went", [&] {
         WaitOnTheLoop(owner, 200);
         SetCaretPos(60, 40);
         return caret_at(61) * 10 + caret_at(31); }, 10},
      {"its cycle starts again there", [&] { WaitOnTheLoop(owner, 150); return caret_at(61); }, 1},
      {"hidden, it stays off", [&] { HideCaret(owner); WaitOnTheLoop(owner, 200); return caret_at(61); }, 0},
      {"a longer blink time", [&] {
         SetCaretBlinkTime(1000);
         ShowCaret(owner);
         WaitOnTheLoop(owner, 600);
         return caret_at(61); }, 1},
      {"destroyed, nothing is left", [&] { DestroyCaret(); WaitOnTheLoop(owner, 1000); return caret_at(61); }, 0},
  });
  ReleaseDC(owner, dc);
  // The blink time stays set for the process, so it is put back to 500 instead of the 1000 used
  // above.
  SetCaretBlinkTime(500);
}

}  // namespace
}  // namespace pocket
