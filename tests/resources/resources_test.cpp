// Every kind of resource in fixture.rc, read through the public calls.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "../gdi/screen_dc.h"
#include "fixture_ids.h"
#include "resources/accelerators.h"
#include "resources/icon_image.h"
#include "resources/res_image.h"
#include "support/device_fixture.h"

namespace {

// One lookup to try; size is what SizeofResource must report when the resource is found.
struct Lookup {
  LPCWSTR type;
  LPCWSTR name;
  DWORD size;  // 0: not found
};

// "#203" reaches the same 6-byte entry as the ordinal, names match regardless of case but never by
// prefix ("Tool"), and a known id under the wrong type fails; the group icon is a 6-byte header
// plus a 14-byte directory entry for each of its three images.
TEST(ResourceLookup, OrdinalsHashNumbersAndNamesWithoutCase) {
  const Lookup lookups[] = {
      {RT_RCDATA, MAKEINTRESOURCE(IDR_BAR), 6},
      {RT_RCDATA, L"#203", 6},
      {RT_RCDATA, L"toolbar", 2},
      {RT_RCDATA, L"TOOLBAR", 2},
      {RT_GROUP_ICON, MAKEINTRESOURCE(IDI_FIXTURE), 6 + 3 * 14},
      {RT_RCDATA, MAKEINTRESOURCE(IDR_MENU), 0},
      {RT_MENU, MAKEINTRESOURCE(IDR_BAR), 0},
      {RT_RCDATA, L"Tool", 0},
  };
  for (size_t i = 0; i < std::size(lookups); ++i) {
    SCOPED_TRACE(i);
    const Lookup& lookup = lookups[i];
    HRSRC found = FindResourceW(nullptr, lookup.name, lookup.type);
    // Rows with size 0 must fail, and must fail specifically with ERROR_RESOURCE_NAME_NOT_FOUND.
    if (!lookup.size) {
      EXPECT_FALSE(found);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(SizeofResource(nullptr, found), lookup.size);
    // A found resource must also load and lock to a non-null pointer.
    EXPECT_TRUE(LockResource(LoadResource(nullptr, found)));
  }
}

// GetModuleHandleW(nullptr) and a null module resolve to the same HRSRC, and the locked pointer
// reads the data directly.
TEST(ResourceLookup, RcDataIsReadInPlaceAndTheProgramIsTheNullModule) {
  HMODULE program = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(program, MAKEINTRESOURCE(IDR_BAR), RT_RCDATA);
  ASSERT_TRUE(found);
  EXPECT_EQ(found, FindResourceW(nullptr, MAKEINTRESOURCE(IDR_BAR), RT_RCDATA));
  auto* words = static_cast<const WORD*>(LockResource(LoadResource(program, found)));
  EXPECT_EQ((std::vector<WORD>(words, words + 3)), (std::vector<WORD>{IDR_BAR, 2, 0xFFFE}));
}

// The expected text; an empty string means LoadStringW must return 0.
struct StringRow {
  UINT id;
  std::wstring text;  // empty: missing
};

// One .res entry: sizes, the type and name as words (an ordinal is 0xFFFF
// then its value, a name its characters and a zero), the fixed fields, data.
std::vector<uint8_t> ResEntry(std::vector<WORD> names, std::vector<uint8_t> data, DWORD header_size = 0) {
  // The first 8 bytes are reserved for the data size and the header size, which are filled in once
  // the header length is known.
  std::vector<uint8_t> header(8);
  // Appends each word low byte first.
  auto word = [&](WORD w) { header.push_back(w & 0xFF), header.push_back(w >> 8); };
  for (WORD w : names) word(w);
  while (header.size() % 4) header.push_back(0);
  for (int i = 0; i < 16; ++i) header.push_back(i == 6 ? 0x09 : 0);  // version, flags, language 9, version, traits
  // header_size lets a case declare a header length that does not match the bytes built. Example:
  // names {0xFFFF,10,0xFFFF,7} give 8+8=16 bytes, plus 16 fixed bytes for a 32-byte header, and 3
  // data bytes padded to 4 for a 36-byte entry.
  const DWORD sizes[2] = {static_cast<DWORD>(data.size()), header_size ? header_size : static_cast<DWORD>(header.size())};
  std::memcpy(header.data(), sizes, sizeof sizes);
  header.insert(header.end(), data.begin(), data.end());
  while (header.size() % 4) header.push_back(0);
  return header;
}

// The walk keeps to each entry's header: a damaged one ends it, never
// having its data or the bytes beyond the image read as names.
TEST(ResourceImage, WalksEntriesAndStopsAtADamagedHeader) {
  const std::vector<uint8_t> rcdata = ResEntry({0xFFFF, 10, 0xFFFF, 7}, {1, 2, 3});
  struct Case {
    const char* image;
    std::vector<uint8_t> bytes;
    size_t entries;
  } const cases[] = {
      {"one entry", rcdata, 1},
      {"a named entry", ResEntry({0xFFFF, 10, 'A', 'B', 0}, {4}), 1},
      // The name "AB" runs to the end of its 12-byte header and into the data.
      {"name past its header", ResEntry({0xFFFF, 10, 'A', 'B', 'C', 'D'}, {'E', 0, 0, 0}, 12), 0},
      {"header shorter than its sizes", ResEntry({0xFFFF, 10, 0xFFFF, 7}, {}, 4), 0},
      {"cut in its name", std::vector<uint8_t>(rcdata.begin(), rcdata.begin() + 14), 0},
  };
  for (const Case& c : cases) {
    // A valid entry is appended past the span handed to Walk; the span's length is c.bytes.size(),
    // so a walk that strays would have to read outside it.
    std::vector<uint8_t> image = c.bytes;
    image.insert(image.end(), rcdata.begin(), rcdata.end());  // never reached after damage
    const std::vector<pocket::resources::Entry> entries =
        pocket::resources::Walk(std::span<const uint8_t>(image.data(), c.bytes.size()));
    EXPECT_EQ(entries.size(), c.entries) << c.image;
    for (const pocket::resources::Entry& entry : entries) {
      EXPECT_EQ(entry.type.ordinal, 10) << c.image;
      EXPECT_EQ(entry.language, 9) << c.image;
      // Every entry's data must end within the span, not in the appended bytes.
      EXPECT_LE(entry.data.data() + entry.data.size(), image.data() + c.bytes.size()) << c.image;
    }
  }
}

// Strings are grouped sixteen to a block, so 15, 16 and a far id exercise both the block and the
// index within it; unknown ids, 0 and 65535 all return 0. The accented string ends in a character
// outside the BMP, which counts as two wchar_t.
TEST(StringTable, BlocksOfSixteenAndMissingStrings) {
  const StringRow rows[] = {
      {IDS_FIRST, L"First"},          {IDS_SECOND, L"Second string"}, {IDS_LAST_OF_BLOCK, L"Fifteen"},
      {IDS_NEXT_BLOCK, L"Sixteen"},   {IDS_FAR, L"Far away"},         {IDS_ACCENTED, L"Caf\u00e9 \U0001D11E"},
      {3, L""},                       {0, L""},                       {17, L""},
      {40052, L""},                   {65535, L""},
  };
  for (const StringRow& row : rows) {
    SCOPED_TRACE(row.id);
    wchar_t buffer[64];
    // Prefilling with 'x' makes a missing terminator or stray write show up in the comparison.
    std::wmemset(buffer, L'x', 64);
    int length = LoadStringW(nullptr, row.id, buffer, 64);
    EXPECT_EQ(length, static_cast<int>(row.text.size()));
    if (length) {
      // The buffer is read as a string only when a length came back, since nothing promises a
      // terminator otherwise.
      EXPECT_EQ(std::wstring(buffer), row.text);
    }
  }
}

TEST(StringTable, TruncatesToTheBufferAndLendsAPointerForZeroLength) {
  wchar_t small[4];
  // Four slots hold three characters and the terminator, so 13 characters become "Sec".
  EXPECT_EQ(LoadStringW(nullptr, IDS_SECOND, small, 4), 3);
  EXPECT_EQ(std::wstring(small), L"Sec");

  const wchar_t* text = nullptr;
  // With a length of 0 the buffer receives a pointer to the stored text, and the returned length
  // bounds it, since that text need not be terminated.
  int length = LoadStringW(nullptr, IDS_SECOND, reinterpret_cast<LPWSTR>(&text), 0);
  ASSERT_EQ(length, 13);
  EXPECT_EQ(std::wstring(text, length), L"Second string");
  const wchar_t* again = nullptr;
  LoadStringW(nullptr, IDS_SECOND, reinterpret_cast<LPWSTR>(&again), 0);
  EXPECT_EQ(again, text) << "the same read-only string each time";
}

struct MenuRow {
  std::wstring text;
  // kNone, the all-ones UINT, for a pop-up.
  UINT id;     // GetMenuItemID: -1 for a pop-up
  UINT state;  // GetMenuState, without a pop-up's item count
  // The pop-up's item count; -1 when the item has no pop-up.
  int submenu_items = -1;
};

// Reads each item by position and compares its text, id, pop-up size and state.
void ExpectMenu(HMENU menu, const std::vector<MenuRow>& rows) {
  ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const auto position = static_cast<UINT>(i);
    wchar_t text[32] = L"";
    GetMenuStringW(menu, position, text, 32, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), rows[i].text);
    EXPECT_EQ(GetMenuItemID(menu, static_cast<int>(i)), rows[i].id);
    UINT state = GetMenuState(menu, position, MF_BYPOSITION);
    HMENU sub = GetSubMenu(menu, static_cast<int>(i));
    EXPECT_EQ(sub ? GetMenuItemCount(sub) : -1, rows[i].submenu_items);
    // A pop-up's state carries its item count in the high byte.
    if (sub) {
      // For a pop-up with 5 items the state is (5 << 8) | MF_POPUP, so the high part must equal
      // the row's count.
      EXPECT_EQ(state >> 8, static_cast<UINT>(rows[i].submenu_items));
    }
    // Only a pop-up's state is masked to its low byte; other items must match exactly.
    EXPECT_EQ(sub ? state & 0xFF : state, rows[i].state);
  }
}

// -1 as UINT: the id reported for a pop-up and the result of changing an item that does not exist.
constexpr UINT kNone = static_cast<UINT>(-1);

TEST(MenuResource, ClassicMenuWithPopupsSeparatorAndStates) {
  HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCE(IDR_MENU));
  ASSERT_TRUE(menu);
  ExpectMenu(menu, {{L"&File", kNone, MF_POPUP, 5}, {L"About", IDM_ABOUT, 0}});
  HMENU file = GetSubMenu(menu, 0);
  ExpectMenu(file, {{L"&Open", IDM_OPEN, 0},
                    {L"&Save", IDM_SAVE, MF_GRAYED},
                    {L"", 0, MF_SEPARATOR},
                    {L"Zoom", kNone, MF_POPUP, 2},
                    {L"Quit", IDM_QUIT, 0}});
  ExpectMenu(GetSubMenu(file, 3), {{L"In", IDM_ZOOM_IN, MF_CHECKED}, {L"Out", IDM_ZOOM_OUT, 0}});
  EXPECT_TRUE(DestroyMenu(menu));
  // Destroying the bar also destroys its pop-ups, so the old submenu handle no longer counts its
  // items.
  EXPECT_EQ(GetMenuItemCount(file), -1) << "pop-ups go with their menu";
  // IDR_BAR exists only as RCDATA, so it is not a menu.
  EXPECT_FALSE(LoadMenuW(nullptr, MAKEINTRESOURCE(IDR_BAR)));
}

TEST(MenuResource, ExtendedMenuWithTypesAndStates) {
  HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCE(IDR_MENUEX));
  ASSERT_TRUE(menu);
  ExpectMenu(menu, {{L"Edit", kNone, MF_POPUP, 3}, {L"About", IDM_ABOUT, 0}});
  // In the extended form an item can be both grayed and disabled, and a checked state is kept.
  ExpectMenu(GetSubMenu(menu, 0), {{L"Open", IDM_OPEN, MF_GRAYED | MF_DISABLED},
                                   {L"", 0, MF_SEPARATOR},
                                   {L"Save", IDM_SAVE, MF_CHECKED}});
}

TEST(Menus, BuiltMenusChangeByPositionAndByCommandThroughPopups) {
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuW(popup, MF_STRING, IDM_OPEN, L"Open"));
  ASSERT_TRUE(AppendMenuW(popup, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenuW(popup, MF_STRING | MF_GRAYED, IDM_QUIT, L"Quit"));
  ASSERT_TRUE(AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"File"));
  ASSERT_TRUE(AppendMenuW(bar, MF_STRING | MF_CHECKED, IDM_ABOUT, L"About"));
  // Before Quit, found by command inside the pop-up; and first of the bar.
  ASSERT_TRUE(InsertMenuW(bar, IDM_QUIT, MF_BYCOMMAND | MF_STRING, IDM_SAVE, L"Save"));
  // Zoom becomes position 0 of the bar, which pushes File to 1 and About to 2.
  ASSERT_TRUE(InsertMenuW(bar, 0, MF_BYPOSITION | MF_STRING, IDM_ZOOM_IN, L"Zoom"));
  // An id that no item of the bar or its pop-ups holds makes insertion fail.
  EXPECT_FALSE(InsertMenuW(bar, 12345, MF_BYCOMMAND | MF_STRING, 1, L"Nowhere"));

  struct Change {
    const char* call;
    UINT item, flags;
    DWORD previous;
  };
  // Each change returns the previous state. Position 2 is About after Zoom's insertion, so About
  // ends up disabled; ids 99 and position 7 exist nowhere and return kNone.
  const Change changes[] = {
      {"enable", IDM_QUIT, MF_BYCOMMAND | MF_ENABLED, MF_GRAYED},
      {"enable", IDM_OPEN, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED},
      {"enable", 2, MF_BYPOSITION | MF_DISABLED, MF_ENABLED},
      {"enable", 99, MF_BYCOMMAND | MF_GRAYED, kNone},
      {"check", IDM_ABOUT, MF_BYCOMMAND | MF_UNCHECKED, MF_CHECKED},
      {"check", IDM_SAVE, MF_BYCOMMAND | MF_CHECKED, MF_UNCHECKED},
      {"check", 7, MF_BYPOSITION | MF_CHECKED, kNone},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(::testing::Message() << change.call << " " << change.item);
    // The call name chooses between CheckMenuItem and EnableMenuItem.
    DWORD previous = std::strcmp(change.call, "check") == 0
                         ? CheckMenuItem(bar, change.item, change.flags)
                         : static_cast<DWORD>(EnableMenuItem(bar, change.item, change.flags));
    EXPECT_EQ(previous, change.previous);
  }
  ExpectMenu(bar, {{L"Zoom", IDM_ZOOM_IN, 0}, {L"File", kNone, MF_POPUP, 4}, {L"About", IDM_ABOUT, MF_DISABLED}});
  ExpectMenu(popup, {{L"Open", IDM_OPEN, MF_GRAYED},
                     {L"", 0, MF_SEPARATOR},
                     {L"Save", IDM_SAVE, MF_CHECKED},
                     {L"Quit", IDM_QUIT, 0}});
  EXPECT_TRUE(DestroyMenu(bar));
  // The pop-up was destroyed together with the bar, so destroying it again fails.
  EXPECT_FALSE(DestroyMenu(popup));
}

TEST(AcceleratorTable, EntriesKeepFlagsKeysAndCommands) {
  HACCEL table = LoadAcceleratorsW(nullptr, MAKEINTRESOURCE(IDR_ACCELERATORS));
  ASSERT_TRUE(table);
  // Exposes the table's entries through the handle; after DestroyAcceleratorTable the same handle
  // resolves to null.
  const auto* entries = pocket::resources::AcceleratorsFromHandle(table);
  ASSERT_TRUE(entries);
  struct Row {
    BYTE flags;
    WORD key, command;
  };
  const Row rows[] = {
      {FVIRTKEY | FCONTROL | FNOINVERT, 'Q', IDM_QUIT},
      {FVIRTKEY | FCONTROL | FSHIFT, 'S', IDM_SAVE},
      {FVIRTKEY | FALT, FIXTURE_VK_F1, IDM_ABOUT},
      {0, 'o', IDM_OPEN},
  };
  ASSERT_EQ(entries->size(), std::size(rows));
  for (size_t i = 0; i < entries->size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*entries)[i].fVirt, rows[i].flags);
    EXPECT_EQ((*entries)[i].key, rows[i].key);
    EXPECT_EQ((*entries)[i].cmd, rows[i].command);
  }
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  EXPECT_FALSE(pocket::resources::AcceleratorsFromHandle(table));
  EXPECT_FALSE(LoadAcceleratorsW(nullptr, MAKEINTRESOURCE(IDR_MENU)));
}

// 32-bit values with alpha in the top byte.
constexpr uint32_t kOpaqueRed = 0xFFFF0000, kOpaqueBlue = 0xFF0000FF, kOpaqueGreen = 0xFF00FF00,
                   kOpaqueYellow = 0xFFFFFF00;

struct IconRow {
  int cx, cy;
  UINT load;
  // The icon is square, so this value is checked against both width and height.
  int width;                 // of the loaded icon (square)
  std::vector<POINT> points;  // pixels checked
  std::vector<uint32_t> argb;
};

// The fixture icon holds a 16-px 32-bit image, a 32-px 4-bit image with a
// mask and a 24-px PNG.
TEST(IconResource, PicksTheClosestImageAndDecodesEachForm) {
  const IconRow rows[] = {
      {16, 16, 0, 16, {{0, 0}, {7, 15}, {8, 0}}, {kOpaqueRed, kOpaqueRed, 0}},
      {32, 32, 0, 32, {{0, 0}, {15, 16}, {16, 0}, {31, 31}}, {kOpaqueBlue, kOpaqueGreen, 0, 0}},
      {24, 24, 0, 24, {{0, 0}, {23, 22}, {0, 23}}, {kOpaqueYellow, kOpaqueYellow, 0}},
      {20, 20, 0, 20, {{0, 0}, {19, 18}}, {kOpaqueYellow, kOpaqueYellow}},
      {0, 0, LR_DEFAULTSIZE, 32, {{0, 0}}, {kOpaqueBlue}},
      {0, 0, 0, 32, {{0, 0}}, {kOpaqueBlue}},
      {64, 64, 0, 64, {{0, 0}, {31, 32}, {32, 0}}, {kOpaqueBlue, kOpaqueGreen, 0}},
  };
  for (const IconRow& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.cx << " x " << row.cy);
    auto icon = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCE(IDI_FIXTURE), IMAGE_ICON, row.cx, row.cy, row.load));
    ASSERT_TRUE(icon);
    const auto* image = pocket::resources::IconFromHandle(icon);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, row.width);
    EXPECT_EQ(image->height, row.width);
    for (size_t i = 0; i < row.points.size(); ++i) {
      const POINT& p = row.points[i];
      uint32_t pixel = image->pixels[static_cast<size_t>(p.y) * image->width + p.x];
      // A pixel with alpha 0 compares as 0, so the colour stored under a transparent pixel is
      // ignored.
      EXPECT_EQ(pixel >> 24 ? pixel : 0, row.argb[i]) << p.x << ", " << p.y;
    }
    EXPECT_TRUE(DestroyIcon(icon));
  }
}

// A second load by the string form "#204" returns the same handle, so the icon is shared and still
// resolves after DestroyIcon; an RCDATA id yields no icon.
TEST(SharedIcon, IsTheSharedSystemSizeIcon) {
  HICON icon = LoadIconW(nullptr, MAKEINTRESOURCE(IDI_FIXTURE));
  ASSERT_TRUE(icon);
  EXPECT_EQ(LoadIconW(nullptr, L"#204"), icon);
  EXPECT_EQ(pocket::resources::IconFromHandle(icon)->width, 32);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_TRUE(pocket::resources::IconFromHandle(icon)) << "a shared icon outlives DestroyIcon";
  EXPECT_FALSE(LoadIconW(nullptr, MAKEINTRESOURCE(IDR_BAR)));
}

class DrawIconTest : public pocket::testing::DeviceTest {};

TEST_F(DrawIconTest, DrawsThroughTheMaskAtTheSizeAsked) {
  using pocket::testing::At;
  pocket::testing::ScreenDC dc;
  HICON small = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCE(IDI_FIXTURE), IMAGE_ICON, 16, 16, 0));
  HICON large = LoadIconW(nullptr, MAKEINTRESOURCE(IDI_FIXTURE));
  ASSERT_TRUE(DrawIconEx(dc, 10, 10, small, 0, 0, 0, nullptr, DI_NORMAL));
  ASSERT_TRUE(DrawIcon(dc, 100, 100, large));
  ASSERT_TRUE(DrawIconEx(dc, 50, 50, small, 32, 32, 0, nullptr, DI_NORMAL));
  ASSERT_TRUE(DrawIconEx(dc, 150, 10, small, 0, 0, 0, nullptr, DI_IMAGE));
  struct Pixel {
    int x, y;
    COLORREF color;
  };
  // Transparent pixels show the white screen: (18,10) is local (8,0) of the 16-px icon; the 32-px
  // drawing of it at 50,50 halves coordinates, so (65,81) reads local (7,15), which is red, and
  // (66,50) reads (8,0), which is transparent.
  const Pixel pixels[] = {
      {10, 10, RGB(255, 0, 0)},  {17, 25, RGB(255, 0, 0)},   {18, 10, RGB(255, 255, 255)},
      {100, 100, RGB(0, 0, 255)}, {115, 131, RGB(0, 255, 0)}, {116, 100, RGB(255, 255, 255)},
      {65, 81, RGB(255, 0, 0)},  {66, 50, RGB(255, 255, 255)}, {9, 9, RGB(255, 255, 255)},
      {165, 10, RGB(0, 0, 0)},  // without the mask the transparent half shows its colour
  };
  for (const Pixel& p : pixels) EXPECT_EQ(At(p.x, p.y), p.color) << p.x << ", " << p.y;
  // Only the loaded small icon is destroyed; large came from LoadIconW and is shared.
  EXPECT_FALSE(DrawIcon(dc, 0, 0, nullptr));
  DestroyIcon(small);
}

}  // namespace
