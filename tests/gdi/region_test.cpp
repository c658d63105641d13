// Region objects and the clip regions of device contexts, as tables of calls
// and what they answer.
#include <windows.h>

#include <gtest/gtest.h>

#include "screen_dc.h"
#include "support/answers.h"

namespace pocket::testing {
namespace {

// A region's box as one number: left, top, right, bottom in three digits each.
LRESULT Box(HRGN region) {
  // For example, a box of 10,10,50,50 becomes ((10*1000+10)*1000+50)*1000+50 = 10010050050. Each
  // coordinate must be within 0..999 to read back on its own, and leading zeros vanish, so
  // 0,35,40,75 becomes 35040075.
  RECT r{};
  GetRgnBox(region, &r);
  return ((r.left * 1000LL + r.top) * 1000 + r.right) * 1000 + r.bottom;
}

// This is the same number for a rectangle, so an expected box with negative coordinates, such as
// the screen's -100,-100,140,220 below, is encoded the same way as the answer.
LRESULT Box(const RECT& r) { return ((r.left * 1000LL + r.top) * 1000 + r.right) * 1000 + r.bottom; }

TEST(Regions, AnswerAsDocumented) {
  const HRGN a = CreateRectRgn(10, 10, 50, 50);
  const HRGN b = CreateRectRgn(30, 30, 70, 70);
  // Every combination lands in out, and the step after each reads it, so the table's order
  // matters.
  const HRGN out = CreateRectRgn(0, 0, 0, 0);
  // These are the two halves of a, split at x = 30, so their union is a again and their
  // intersection is empty.
  const HRGN left = CreateRectRgn(10, 10, 30, 50);
  const HRGN right = CreateRectRgn(30, 10, 50, 50);
  const RECT reversed{50, 50, 10, 10};
  // Its box comes out normalised, the same as a's.
  const HRGN indirect = CreateRectRgnIndirect(&reversed);
  // A step of the table deletes this region, so it is left out of the cleanup below.
  const HRGN gone = CreateRectRgn(0, 0, 5, 5);
  // This returns a step that runs CombineRgn into out when the table calls it; the handles are
  // copied in when the step is built.
  const auto combine = [&](int mode, HRGN x, HRGN y) { return [=] { return LRESULT(CombineRgn(out, x, y, mode)); }; };
  RECT probe{};
  // Worked boxes: a and b are 40-pixel squares at 10 and at 30, their overlap is 30..50 each way,
  // and b moved by -30,5 is 0,35,40,75.
  const Answer steps[] = {
      {"a rectangle", [&] { return LRESULT(GetRgnBox(a, &probe)); }, SIMPLEREGION},
      {"its box", [&] { return Box(a); }, 10010050050},
      {"made from a reversed rectangle", [&] { return Box(indirect); }, 10010050050},
      {"no rectangle given", [] { return LRESULT(CreateRectRgnIndirect(nullptr) != nullptr); }, 0},
      {"an empty one",
       [] {
         // The width is zero, so the region is empty.
         const HRGN e = CreateRectRgn(5, 5, 5, 20);
         RECT r;
         const int kind = GetRgnBox(e, &r);
         // The region is deleted before returning, so the step leaves nothing behind.
         DeleteObject(e);
         return LRESULT(kind);
       },
       NULLREGION},
      {"its type", [&] { return LRESULT(GetObjectType(a)); }, OBJ_REGION},
      {"no description to read", [&] { return LRESULT(GetObjectW(a, 0, nullptr)); }, 0},
      {"union of overlapping squares", combine(RGN_OR, a, b), COMPLEXREGION},
      {"its box holds both", [&] { return Box(out); }, 10010070070},
      {"union of two halves is one rectangle", combine(RGN_OR, left, right), SIMPLEREGION},
      {"which is the whole", [&] { return LRESULT(EqualRgn(out, a)); }, TRUE},
      {"intersection", combine(RGN_AND, a, b), SIMPLEREGION},
      {"its box", [&] { return Box(out); }, 30030050050},
      {"intersection of halves", combine(RGN_AND, left, right), NULLREGION},
      {"difference cutting a corner", combine(RGN_DIFF, a, b), COMPLEXREGION},
      {"a corner point is gone", [&] { return LRESULT(PtInRegion(out, 40, 40)); }, FALSE},
      {"the rest stays", [&] { return LRESULT(PtInRegion(out, 40, 20)); }, TRUE},
      {"difference cutting a side", combine(RGN_DIFF, a, right), SIMPLEREGION},
      {"leaves the left half", [&] { return LRESULT(EqualRgn(out, left)); }, TRUE},
      {"exclusive or of overlapping squares", combine(RGN_XOR, a, b), COMPLEXREGION},
      {"loses the overlap", [&] { return LRESULT(PtInRegion(out, 40, 40)); }, FALSE},
      {"keeps either's own part", [&] { return LRESULT(PtInRegion(out, 60, 60) + PtInRegion(out, 15, 15)); }, 2},
      {"exclusive or with itself", combine(RGN_XOR, a, a), NULLREGION},
      {"copy", combine(RGN_COPY, b, nullptr), SIMPLEREGION},
      {"equals its source", [&] { return LRESULT(EqualRgn(out, b)); }, TRUE},
      {"the destination may be a source", [&] { return LRESULT(CombineRgn(out, out, a, RGN_OR)); }, COMPLEXREGION},
      {"an unknown mode", combine(9, a, b), ERROR},
      {"a source that is no region", [&] { return LRESULT(CombineRgn(out, a, reinterpret_cast<HRGN>(0x18), RGN_OR)); },
       ERROR},
      {"right and bottom edges are outside", [&] { return LRESULT(PtInRegion(a, 50, 20) + PtInRegion(a, 20, 50)); }, 0},
      {"the top left corner is inside", [&] { return LRESULT(PtInRegion(a, 10, 10)); }, TRUE},
      {"a rectangle reaching in", [&] { probe = {45, 45, 90, 90}; return LRESULT(RectInRegion(a, &probe)); }, TRUE},
      {"a rectangle touching the right edge", [&] { probe = {50, 10, 60, 20}; return LRESULT(RectInRegion(a, &probe)); },
       FALSE},
      {"moved", [&] { return LRESULT(OffsetRgn(b, -30, 5)); }, SIMPLEREGION},
      {"moved box", [&] { return Box(b); }, 35040075},
      {"set anew", [&] { return LRESULT(SetRectRgn(b, 1, 2, 3, 4)); }, TRUE},
      {"set box", [&] { return Box(b); }, 1002003004},
      {"set empty", [&] { SetRectRgn(b, 7, 7, 7, 7); return LRESULT(GetRgnBox(b, &probe)); }, NULLREGION},
      {"deleted", [&] { return LRESULT(DeleteObject(gone)); }, TRUE},
      {"a deleted region answers nothing", [&] { return LRESULT(GetRgnBox(gone, &probe)); }, ERROR},
      {"nor is it set", [&] { return LRESULT(SetRectRgn(gone, 0, 0, 1, 1)); }, FALSE},
      {"nor compared", [&] { return LRESULT(EqualRgn(gone, a)); }, ERROR},
  };
  ExpectAnswers(steps);
  // gone is absent here because the table already deleted it.
  for (HRGN r : {a, b, out, left, right, indirect}) EXPECT_TRUE(DeleteObject(r));
}

// Drawing lands where the visible region and the clip region meet; the clip
// region is in the DC's own coordinates and is a copy. IntersectClipRect and
// ExcludeClipRect start from all that shows when there is none.
TEST(Regions, ClipTheDrawingOfADeviceContext) {
  // The DC's origin sits at screen point 100,100, so DC point 15,15 is screen pixel 115,115, and
  // the screen spans -100,-100 to 140,220 in DC coordinates.
  ScreenDC dc({100, 100});
  const HBRUSH red = CreateSolidBrush(kRed);
  const HBRUSH blue = CreateSolidBrush(kBlue);
  // This covers the whole screen in DC coordinates, so a fill shows exactly where the clip lets it
  // through.
  const RECT all{-100, -100, 140, 220};
  // Combined with second below, this makes two 10 by 10 squares side by side with a gap from x =
  // 20 to 30, which is a complex clip region.
  const HRGN clip = CreateRectRgn(10, 10, 20, 20);
  // This receives copies of the clip region from GetClipRgn, so its starting shape does not
  // matter.
  const HRGN read = CreateRectRgn(0, 0, 0, 0);
  // This region is used again later: it is reset to 0,0,5,5 and selected through SelectObject.
  const HRGN second = CreateRectRgn(30, 10, 40, 20);
  CombineRgn(clip, clip, second, RGN_OR);
  RECT box{};
  const Answer steps[] = {
      {"no clip region at first", [&] { return LRESULT(GetClipRgn(dc, read)); }, 0},
      {"the clip box is what shows", [&] { return LRESULT(GetClipBox(dc, &box)); }, SIMPLEREGION},
      {"the screen, from the origin", [&] { return Box(box); }, Box(RECT{-100, -100, 140, 220})},
      {"selected", [&] { return LRESULT(SelectClipRgn(dc, clip)); }, COMPLEXREGION},
      {"the program's region may go at once", [&] { return LRESULT(DeleteObject(clip)); }, TRUE},
      {"read back", [&] { return LRESULT(GetClipRgn(dc, read)); }, 1},
      {"as it was given", [&] { return Box(read); }, 10010040020},
      {"the clip box", [&] { GetClipBox(dc, &box); return Box(box); }, 10010040020},
      {"drawing inside lands", [&] { FillRect(dc, &all, red); return LRESULT(At(115, 115) == kRed); }, 1},
      {"in the second part too", [&] { return LRESULT(At(135, 115) == kRed); }, 1},
      {"between them nothing", [&] { return LRESULT(At(125, 115) == kWhite); }, 1},
      {"nor outside", [&] { return LRESULT(At(50, 50) == kWhite); }, 1},
      {"a region through SelectObject", [&] {
         // SelectObject with a region sets the clip and answers the region's kind, here
         // SIMPLEREGION, instead of returning an old object.
         SetRectRgn(second, 0, 0, 5, 5);
         return LRESULT(reinterpret_cast<intptr_t>(SelectObject(dc, second))); }, SIMPLEREGION},
      {"removed", [&] { return LRESULT(SelectClipRgn(dc, nullptr)); }, SIMPLEREGION},
      {"none to read", [&] { return LRESULT(GetClipRgn(dc, read)); }, 0},
      {"a rectangle cut out", [&] { return LRESULT(ExcludeClipRect(dc, 10, 10, 20, 20)); }, COMPLEXREGION},
      {"drawing misses it", [&] { FillRect(dc, &all, blue); return LRESULT(At(115, 115) == kRed); }, 1},
      {"and lands around it", [&] { return LRESULT(At(95, 95) == kBlue); }, 1},
      {"the cut is the clip region", [&] { return LRESULT(GetClipRgn(dc, read)); }, 1},
      {"kept to a rectangle", [&] { return LRESULT(IntersectClipRect(dc, 0, 0, 30, 30)); }, COMPLEXREGION},
      {"its box", [&] { GetClipBox(dc, &box); return Box(box); }, 30030},
      {"narrowed to nothing", [&] { return LRESULT(IntersectClipRect(dc, 12, 12, 18, 18)); }, NULLREGION},
      {"removed again", [&] { return LRESULT(SelectClipRgn(dc, nullptr)); }, SIMPLEREGION},
      {"a rectangle alone", [&] { return LRESULT(IntersectClipRect(dc, 5, 5, 8, 9)); }, SIMPLEREGION},
      {"is the clip box", [&] { GetClipBox(dc, &box); return Box(box); }, 5005008009},
      {"an unknown region", [&] { return LRESULT(SelectClipRgn(dc, reinterpret_cast<HRGN>(0x18))); }, ERROR},
      {"an unknown DC to cut", [&] { return LRESULT(ExcludeClipRect(reinterpret_cast<HDC>(0x18), 0, 0, 1, 1)); }, ERROR},
      {"an unknown DC", [&] { return LRESULT(GetClipRgn(reinterpret_cast<HDC>(0x18), read)); }, -1},
  };
  // Each step relies on the clip left by the one before; for example, the exclusion keeps the red
  // square while blue fills around it.
  ExpectAnswers(steps);
  // clip is absent here because a step deleted it once it was selected, since the DC holds its own
  // copy.
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(red), static_cast<HGDIOBJ>(blue), static_cast<HGDIOBJ>(read),
                    static_cast<HGDIOBJ>(second)})
    EXPECT_TRUE(DeleteObject(o));
}

}  // namespace
}  // namespace pocket::testing
