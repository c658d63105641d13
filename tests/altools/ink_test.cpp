// Ink: its stored form, and the ink control that shows and writes it.
#include <ALTools.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/device_fixture.h"

namespace {

// Two strokes, one of three points reaching x 4095 and one of a single point, so the round trip
// checks both the stroke boundaries and the coordinates.
const std::vector<InkStroke> kStrokes = {{{{20, 30}, {60, 40}, {4095, 0}}}, {{{7, 8}}}};

// Compares stroke by stroke and then point by point; a difference in the counts fails before any
// coordinate is compared.
bool SamePoints(const std::vector<InkStroke>& a, const std::vector<InkStroke>& b) {
  if (a.size() != b.size()) return false;
  for (size_t s = 0; s < a.size(); ++s) {
    if (a[s].points.size() != b[s].points.size()) return false;
    for (size_t p = 0; p < a[s].points.size(); ++p)
      if (a[s].points[p].x != b[s].points[p].x || a[s].points[p].y != b[s].points[p].y) return false;
  }
  return true;
}

TEST(InkFormat, ReadsBackWhatItWrote) {
  std::vector<BYTE> bytes = InkEncode(kStrokes);
  std::vector<InkStroke> read;
  ASSERT_TRUE(InkDecode(bytes.data(), static_cast<DWORD>(bytes.size()), read));
  EXPECT_TRUE(SamePoints(read, kStrokes));
  // Out of range is kept in range on writing.
  bytes = InkEncode({{{{-5, 5000}}}});
  // -5 comes back as 0 and 5000 as INK_MAX_COORD, so clamping happens in InkEncode and not in the
  // decoder.
  ASSERT_TRUE(InkDecode(bytes.data(), static_cast<DWORD>(bytes.size()), read));
  EXPECT_EQ(read[0].points[0].x, 0);
  EXPECT_EQ(read[0].points[0].y, INK_MAX_COORD);
}

// Each case damages a valid encoding in one way. InkDecode must return false and leave the output
// vector exactly as it was passed in, here holding one stroke.
TEST(InkFormat, RefusesDamagedInkAndLeavesTheStrokes) {
  const std::vector<BYTE> good = InkEncode(kStrokes);
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"empty", {}},
      {"truncated", std::vector<BYTE>(good.begin(), good.end() - 1)},
      {"one byte more", [&] { auto b = good; b.push_back(0); return b; }()},
      {"another version", [&] { auto b = good; b[3] = 2; return b; }()},
      {"a changed point", [&] { auto b = good; b[10] ^= 1; return b; }()},
      {"a wrong sum", [&] { auto b = good; b.back() ^= 0x80; return b; }()},
      {"a point count beyond the bytes", [&] {
         // Starts from a one-point stroke so that a count of 0xFF at byte 6 asks for far more
         // points than follow. The last four bytes, holding the old sum, are dropped, and a new
         // 32-bit FNV-1a sum over the rest is appended low byte first. The checksum therefore
         // passes and only the count check can refuse the data.
         auto b = InkEncode({{{{1, 1}}}});
         b[6] = 0xFF;  // the stroke's count, sum made right again below
         b.resize(b.size() - 4);
         DWORD sum = 2166136261u;
         for (BYTE x : b) sum = (sum ^ x) * 16777619u;
         for (int shift = 0; shift < 32; shift += 8) b.push_back(static_cast<BYTE>(sum >> shift));
         return b;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pre-filled so that a decoder which cleared or partly filled the output before failing would
    // change its size.
    std::vector<InkStroke> read = {{{{1, 2}}}};
    EXPECT_FALSE(InkDecode(c.bytes.data(), static_cast<DWORD>(c.bytes.size()), read));
    EXPECT_EQ(read.size(), 1u);
  }
}

// Hosts a 200 by 100 pixel CeInkCtrl with id 1074 and a vertical scroll bar inside a top-level
// parent. The parent's procedure records the control id of each WM_COMMAND it receives.
class InkControl : public pocket::testing::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = L"INKTESTPARENT";
    RegisterClassW(&wc);
    parent_ = CreateWindowExW(0, L"INKTESTPARENT", L"", WS_VISIBLE, 0, 26, 240, 268, NULL, NULL, NULL, NULL);
    RECT area = {0, 0, 200, 100};
    ASSERT_TRUE(ink_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, area, parent_, 1074, GetModuleHandleW(NULL)));
  }
  void TearDown() override {
    ink_.Destroy();
    DestroyWindow(parent_);
    DeviceTest::TearDown();
  }
  static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) commands_.push_back(LOWORD(wParam));
    return DefWindowProcW(window, message, wParam, lParam);
  }
  // Sends the press at the first point, one move for every point including the first, and the lift
  // at the last point, so N points give N plus two stored points.
  void Stroke(std::initializer_list<POINT> points) {
    HWND window = ink_.GetHwnd();
    auto at = [](POINT p) { return MAKELPARAM(p.x, p.y); };
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(*points.begin()));
    for (POINT p : points) SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, at(p));
    SendMessageW(window, WM_LBUTTONUP, 0, at(*(points.end() - 1)));
  }
  // Static because ParentProc is a plain window procedure with no pointer to the fixture; tests
  // clear it before counting.
  static inline std::vector<WORD> commands_;
  HWND parent_ = NULL;
  CeInkCtrl ink_;
};

TEST_F(InkControl, ATapTellsTheParentAndWritingNeedsThePen) {
  commands_.clear();
  // In select mode a tap notifies the parent with the control id and stores no ink.
  ink_.SetPenMode_Select();
  Stroke({{10, 10}});
  EXPECT_EQ(commands_, std::vector<WORD>{1074});
  EXPECT_TRUE(ink_.IsEmpty());

  ink_.SetPenMode_Write();
  Stroke({{10, 10}, {20, 15}, {30, 10}});
  // Writing does not notify the parent, so the count stays at the one tap made in select mode.
  EXPECT_EQ(commands_.size(), 1u);
  std::vector<BYTE> bytes = ink_.GetData();
  std::vector<InkStroke> read;
  ASSERT_TRUE(InkDecode(bytes.data(), static_cast<DWORD>(bytes.size()), read));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].points.size(), 5u);  // the press, the three moves and the lift
}

// Seen on screen, the way a user sees that the note is not empty.
TEST_F(InkControl, ATapWhileWritingLeavesADot) {
  ink_.SetPenMode_Write();
  Stroke({{50, 50}});
  EXPECT_FALSE(ink_.IsEmpty());
  UpdateWindow(ink_.GetHwnd());
  HDC dc = GetDC(ink_.GetHwnd());
  // A point 30 pixels to the right of the dot, clear of any ink, gives the paper colour to compare
  // against.
  const COLORREF paper = GetPixel(dc, 80, 50);
  EXPECT_NE(GetPixel(dc, 50, 50), paper);
  ReleaseDC(ink_.GetHwnd(), dc);
}

TEST_F(InkControl, DamagedInkShowsNothingAndTallInkScrolls) {
  const BYTE damaged[] = {'I', 'N', 'K', 1, 0xFF};
  // SetData refuses bytes that fail to decode and leaves the control empty.
  EXPECT_FALSE(ink_.SetData(sizeof(damaged), damaged));
  EXPECT_TRUE(ink_.IsEmpty());
  UpdateWindow(ink_.GetHwnd());  // paints nothing but paper, without fault

  std::vector<BYTE> tall = InkEncode({{{{10, 10}, {10, 400}}}});
  ASSERT_TRUE(ink_.SetData(static_cast<DWORD>(tall.size()), tall.data()));
  // A stroke reaching y 400 in a control 100 pixels high makes the content taller than the view,
  // so paging down moves the scroll position.
  SendMessageW(ink_.GetHwnd(), WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_GT(ink_.GetScrollPos(), 0);
  SendMessageW(ink_.GetHwnd(), WM_VSCROLL, SB_BOTTOM, 0);
  // At the bottom the position is 420 less the 100-pixel page, which is 320.
  EXPECT_EQ(ink_.GetScrollPos(), 420 - 100);
  ink_.ClearAll();
  EXPECT_EQ(ink_.GetScrollPos(), 0);
}

}  // namespace
