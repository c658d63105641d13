// The settings wizard's compiled resources, read through the platform's
// resource calls from the bytes embedded in this test program exactly as they
// are embedded in the wizard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <span>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "resources/accelerators.h"
#include "resources/dialog_template.h"
#include "resources/icon_image.h"
#include "resource.h"
#include "shell/menu_bar_resource.h"
#include "support/device_fixture.h"

namespace {

using pocket::resources::DialogItemTemplate;
using pocket::resources::DialogTemplate;

// Window classes stored as numbers rather than names are matched against these ordinals;
// IsClass(item, ordinal) succeeds only when the template holds an ordinal, so a class given by
// name never matches one of them.
constexpr uint16_t kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kComboBox = 0x85;

// Style bits checked on templates and items; every test masks the style with the bits it cares
// about and compares, so any other bits set in a template are ignored.
constexpr uint32_t kCaption = 0x00C00000, kBorder = 0x00800000, kChild = 0x40000000,
                   kVisible = 0x10000000, kClipChildren = 0x02000000, kVScroll = 0x00200000,
                   kHScroll = 0x00100000, kControlDialog = 0x0400;
// The low four bits of a button style are a type value, not flags: mask with kButtonType and
// compare, e.g. 0x50010003 & 0x0F gives 3, an auto check box. kMultiLine is read only by the
// text-fit test, for check boxes and radio buttons.
constexpr uint32_t kMultiLine = 0x2000, kButtonType = 0x0F, kPushButton = 0, kAutoCheckBox = 3, kAutoRadioButton = 9;
// kDigitsOnly has the same value as kMultiLine, 0x2000, but it is tested only on edit items, so
// the two meanings never meet on one control.
constexpr uint32_t kDigitsOnly = 0x2000, kListNotify = 0x1, kListSort = 0x2;
// The combo type is the low two bits read as a value, 2 for an editable drop-down and 3 for a
// drop-down list; sorting is a separate bit checked on its own.
constexpr uint32_t kComboType = 0x3, kDropDown = 2, kDropDownList = 3, kComboSort = 0x100;
// kUpDownAttached is the set a size-arrow control must carry in full: 0x2 | 0x10 | 0x20 | 0x80 =
// 0xB2. Wrap and horizontal are left out of it because HasKind checks them separately.
constexpr uint32_t kUpDownWrap = 0x1, kUpDownSetBuddyInt = 0x2, kUpDownAutoBuddy = 0x10, kUpDownArrowKeys = 0x20,
                   kUpDownHorizontal = 0x40, kUpDownNoThousands = 0x80, kUpDownAttached = kUpDownSetBuddyInt | kUpDownAutoBuddy |
                                                                              kUpDownArrowKeys | kUpDownNoThousands;
// A slider must have automatic ticks and must not be vertical.
constexpr uint32_t kTrackAutoTicks = 0x1, kTrackVertical = 0x2;

// Page area budget: the lowest page area of both modes holds this much.
constexpr int kPageWidth = 160, kPageBottom = 148, kComboFieldHeight = 12;

// The data of a resource of this program, empty when it is missing.
std::span<const uint8_t> Data(LPCWSTR type, LPCWSTR name) {
  // A null module is the running program itself, so these are the bytes embedded here.
  // FindResourceW takes the name before the type, the reverse of this function's parameter order.
  HRSRC found = FindResourceW(nullptr, name, type);
  // A missing resource gives an empty span, so Page returns an empty template and the tests fail
  // on their assertions rather than reading through a null pointer.
  if (!found) return {};
  // The span points into the loaded image and is neither copied nor freed; its length comes from
  // SizeofResource.
  return {static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, found))), SizeofResource(nullptr, found)};
}

// Copies the bytes into 16-bit words in machine order; an odd trailing byte is dropped, e.g. 7
// bytes give 3 words. Copying also avoids reading words at an unaligned address.
std::vector<uint16_t> Words(std::span<const uint8_t> data) {
  std::vector<uint16_t> words(data.size() / 2);
  std::memcpy(words.data(), data.data(), words.size() * 2);
  return words;
}

// A dialog id with no template yields a default template with no items, which is why the tests
// assert items are present before they index them.
DialogTemplate Page(uint16_t id) {
  std::span<const uint8_t> data = Data(RT_DIALOG, MAKEINTRESOURCE(id));
  if (data.empty()) return {};
  return pocket::resources::ParseDialogTemplate(data.data());
}

// The identifier a template item carries when it has none; it is compared with item ids as a
// DWORD, so it stays 0xFFFF and is never sign-extended to -1.
constexpr DWORD kNoId = 0xFFFF;

// The argument is taken by value, so the caller's string is untouched. towlower runs on each
// wchar_t separately; every class name compared in this file is plain ASCII.
std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

// A class given by name has ordinal 0, and none of the ordinal constants is 0, so this never
// matches a named class.
bool IsClass(const DialogItemTemplate& item, uint16_t ordinal) { return item.window_class.ordinal == ordinal; }
// Window class names are case-insensitive; the compiler upper-cases them.
bool IsClass(const DialogItemTemplate& item, const std::wstring& name) {
  // Checking for ordinal 0 first keeps a predefined class that has a number from matching a name.
  // Both sides are then lowered, so L"msctls_updown32" matches the upper-cased name stored in the
  // template.
  return item.window_class.ordinal == 0 && Lower(item.window_class.name) == Lower(name);
}

// One wizard page: its dialog id, its template height in dialog units, whether it must clip its
// children, and the ids of its bold texts, with the heading first.
struct PageRow {
  uint16_t dialog;
  int16_t height;
  bool clip_children;
  std::vector<int> bold;
};

// Thirteen pages. Every bold list is non-empty, which the heading test relies on when it reads
// bold[0]. Only 1200 and 1202 leave children unclipped.
const PageRow kPages[] = {
    {108, 152, true, {1023, 1089}}, {109, 160, true, {1034}},         {111, 143, true, {1047}},
    {117, 164, true, {1110}},       {112, 143, true, {1064, 1094, 1093}}, {103, 162, true, {1001, 1090, 1091}},
    {106, 143, true, {1077, 1020, 1024}}, {116, 148, true, {1099}},   {1201, 169, true, {1301}},
    {1200, 221, false, {1300}},     {1202, 221, false, {1314}},       {113, 143, true, {1075}},
    {115, 143, true, {1303}},
};

// Each page template must be a borderless, invisible child of the fixed width, laid out in 8-point
// Tahoma, with no caption.
TEST(WizardPages, TemplatesAreBorderlessChildPagesInTahoma8) {
  for (const PageRow& row : kPages) {
    // The trace adds the dialog id to every failure raised in this pass of the loop.
    SCOPED_TRACE(row.dialog);
    DialogTemplate page = Page(row.dialog);
    // An ASSERT returns from the whole test, so one missing page leaves the pages after it
    // unchecked.
    ASSERT_FALSE(page.items.empty());
    EXPECT_EQ(page.cx, kPageWidth);
    EXPECT_EQ(page.cy, row.height);
    // Both bits are required: masking with the pair and comparing with the pair fails if either
    // one is missing.
    EXPECT_EQ(page.style & (kControlDialog | kChild), kControlDialog | kChild);
    // kCaption already contains kBorder's bit (0x00C00000 includes 0x00800000), so this mask
    // rejects a border alone as well.
    EXPECT_EQ(page.style & (kCaption | kBorder), 0u);
    EXPECT_EQ(page.style & kVisible, 0u) << "pages are shown by the wizard";
    // Compares truth values, so any nonzero clip bit counts as true.
    EXPECT_EQ((page.style & kClipChildren) != 0, row.clip_children);
    EXPECT_EQ(page.face, L"Tahoma");
    EXPECT_EQ(page.point_size, 8);
    EXPECT_TRUE(page.caption.empty());
  }
}

// The bold ids must all be static texts, and the first of them must be the page's first item, with
// a separator directly below it.
TEST(WizardPages, BoldControlsAreStaticTextsAndTheFirstIsTheHeadingAtTheTop) {
  for (const PageRow& row : kPages) {
    SCOPED_TRACE(row.dialog);
    DialogTemplate page = Page(row.dialog);
    for (int id : row.bold) {
      // The table holds int ids and the template holds DWORD ids; the cast makes them compare as
      // equals.
      auto it = std::find_if(page.items.begin(), page.items.end(), [&](auto& item) { return item.id == static_cast<DWORD>(id); });
      ASSERT_NE(it, page.items.end()) << id;
      EXPECT_TRUE(IsClass(*it, kStatic)) << id;
    }
    // The heading and the separator are read by index, so at least two items must exist.
    ASSERT_GE(page.items.size(), 2u);
    // The order of a row's bold list matters: only its first id is required to be the page's first
    // item.
    EXPECT_EQ(page.items[0].id, static_cast<DWORD>(row.bold[0]));
    // The separator is a named class, so it is matched by name rather than by ordinal.
    EXPECT_TRUE(IsClass(page.items[1], L"ALSEPARATOR")) << "a separator under the heading";
    // The separator's top must lie at or below the heading's bottom, e.g. heading y 2 and cy 10
    // require a separator y of 12 or more.
    EXPECT_GE(page.items[1].y, page.items[0].y + page.items[0].cy);
  }
}

// Each kind names an expected class and style pattern; HasKind decodes it.
enum class Kind {
  Text,            // static text
  Check,           // auto check box
  Radio,           // auto radio button
  Push,            // push button
  Field,           // edit field
  DigitsField,     // edit field taking digits only
  DropList,        // drop-down list
  EditableList,    // drop-down combo box with an editable field
  SortedDropList,  // sorted drop-down list
  List,            // list, not sorted, reporting selection changes
  SizeArrows,      // up-down attached to the field before it
  // Like SizeArrows, but the wrap bit must be set.
  WrappingSizeArrows,
  MoveArrows,      // vertical up-down attached to nothing, wrapping
  Slider,          // horizontal trackbar with automatic ticks
  // Matched by class name only, with no style check.
  ColorSample,
};

// One addressed control: scroll_bars is the exact set of scroll bits a List must have, and hidden
// means the template lacks the visible bit.
struct ControlRow {
  uint16_t dialog;
  int id;
  Kind kind;
  std::wstring text;
  uint32_t scroll_bars = 0;
  bool hidden = false;
};

// Every control the program addresses, by page, with its identifier.
const ControlRow kControls[] = {
    {103, 1001, Kind::Text, L"Global Preferences"},
    {103, 1090, Kind::Text, L"View Tabs:"},
    {103, 1010, Kind::Radio, L"Icon"},
    {103, 1011, Kind::Radio, L"Text"},
    {103, 1091, Kind::Text, L"Smart Minimize\n(2002 OS only) :"},
    {103, 1013, Kind::Radio, L"Closes App"},
    {103, 1014, Kind::Radio, L"Minimizes App"},
    {103, 1004, Kind::Check, L"Category Filter Menus display only Affiliated Categories"},
    {103, 1006, Kind::Check, L"Use Filtered categories when creating items"},
    {103, 1007, Kind::Check, L"Require Pocket PC Password (if enabled) to view Private Items"},
    {103, 1313, Kind::Check, L"Auto Display Journal Entry Window"},
    {103, 1008, Kind::Check, L"Apply Contacts Birthdays/Anniversaries - do not use with Outlook (affects performance)"},

    {106, 1077, Kind::Text, L"General Preferences"},
    {106, 1018, Kind::DropList, L""},
    {106, 1320, Kind::DropList, L""},
    {106, 1020, Kind::Text, L"Time Editing:"},
    {106, 1021, Kind::Radio, L"Use Time Editors"},
    {106, 1022, Kind::Radio, L"Use Dropdowns"},
    {106, 1024, Kind::Text, L"Category Colors:"},
    {106, 1025, Kind::Radio, L"Apply to Text"},
    {106, 1026, Kind::Radio, L"Apply to Background"},
    {106, 1109, Kind::Check, L"Appointments"},
    {106, 1110, Kind::Check, L"Tasks"},
    {106, 1111, Kind::Check, L"Contacts"},

    {108, 1023, Kind::Text, L"Calendar Preferences"},
    {108, 1035, Kind::DropList, L""},
    {108, 1037, Kind::EditableList, L""},
    {108, 1040, Kind::DropList, L""},
    {108, 1028, Kind::Check, L"Enable ISO Week Numbers"},
    {108, 10340, Kind::Check, L"Use Month First Day on all Date Selectors"},
    {108, 1312, Kind::Check, L"Enable Duration in Agenda View"},
    {108, 1310, Kind::Check, L"Enable Status Bars in Week View"},
    {108, 1311, Kind::Check, L"Enable Category Icons"},
    {108, 1089, Kind::Text, L"Scrolling for  Agenda View:"},
    {108, 1030, Kind::Radio, L"Scroll Bar"},
    {108, 1031, Kind::Radio, L"Scroll Arrow"},

    {109, 1034, Kind::Text, L"Task Preferences"},
    {109, 1039, Kind::Check, L"Enable Completion Checkbox"},
    {109, 1307, Kind::Check, L"Enable Horizontal Grid Lines"},
    {109, 1306, Kind::Check, L"Bold Tasks"},
    {109, 1309, Kind::Check, L"Enable Category Icons"},
    {109, 1310, Kind::Check, L"Task Priority Manager Assigns 1-99 Priorities as well as A-Z"},
    {109, 1311, Kind::Check, L"Use Dashed Lines for Hierarchical Tasks"},

    {111, 1047, Kind::Text, L"Contact Preferences"},
    {111, 1062, Kind::DropList, L""},
    {111, 1061, Kind::Check, L"Search Bar On Startup"},
    {111, 10640, Kind::Check, L"Euro Address"},
    {111, 1308, Kind::Check, L"Enable Horizontal Grid Lines"},
    {111, 1307, Kind::Check, L"Enable Category Icons"},
    {111, 1112, Kind::Check, L"(Grouped) Move Expanded Companies to Top"},
    {111, 1113, Kind::Check, L"(Company View) Format names Last,First"},
    {111, 1114, Kind::Check, L"(Grouped) Show Names under Parent On Search"},

    {112, 1064, Kind::Text, L"Notes Preferences"},
    {112, 1067, Kind::DropList, L""},
    {112, 1094, Kind::Text, L"New Note:"},
    {112, 1069, Kind::Radio, L"Writing"},
    {112, 1070, Kind::Radio, L"Drawing"},
    {112, 1093, Kind::Text, L"View Note:"},
    {112, 1072, Kind::Radio, L"Writing"},
    {112, 1073, Kind::Radio, L"Drawing"},
    {112, 1074, Kind::Check, L"Alarm Note uses New Note Mode"},
    {112, 1304, Kind::Slider, L""},

    {113, 1075, Kind::Text, L"Color Preferences"},
    {113, 1079, Kind::List, L"", kVScroll},
    {113, 1083, Kind::Text, L"HTML Code:"},
    {113, 1081, Kind::Field, L""},
    {113, 1080, Kind::ColorSample, L""},
    {113, 1084, Kind::Push, L"Reset..."},
    {113, 1085, Kind::Push, L"Choose..."},

    {115, 1303, Kind::Text, L"UnSupported or Miscellaneous Options"},
    {115, 1097, Kind::List, L"", kVScroll | kHScroll},
    {115, 1317, Kind::Text, L"Value:"},
    {115, 1096, Kind::DigitsField, L""},
    {115, 1103, Kind::WrappingSizeArrows, L""},
    {115, 1316, Kind::Check, L"Enabled", 0, true},
    {115, 1098, Kind::Push, L"Reset..."},

    {116, 1099, Kind::Text, L"Display Preferences"},
    {116, 1100, Kind::SortedDropList, L""},
    {116, 1101, Kind::SortedDropList, L""},
    {116, 1102, Kind::SortedDropList, L""},
    {116, 1089, Kind::DigitsField, L""},
    {116, 1103, Kind::SizeArrows, L""},
    {116, 1090, Kind::DigitsField, L""},
    {116, 1104, Kind::SizeArrows, L""},
    {116, 1093, Kind::DigitsField, L""},
    {116, 1110, Kind::SizeArrows, L""},
    {116, 1091, Kind::DigitsField, L""},
    {116, 1107, Kind::SizeArrows, L""},
    {116, 1088, Kind::DigitsField, L""},
    {116, 1105, Kind::SizeArrows, L""},
    {116, 1087, Kind::DigitsField, L""},
    {116, 1106, Kind::SizeArrows, L""},
    {116, 1092, Kind::DigitsField, L""},
    {116, 1109, Kind::SizeArrows, L""},
    {116, 1108, Kind::Check, L"Clear Type"},

    {117, 1110, Kind::Text, L"Dialing Preferences"},
    {117, 1050, Kind::Field, L""},
    {117, 1052, Kind::DigitsField, L""},
    {117, 1054, Kind::DigitsField, L""},
    {117, 1056, Kind::Field, L""},
    {117, 1058, Kind::Field, L""},
    {117, 1059, Kind::Check, L"Force Area Codes"},
    {117, 1060, Kind::Check, L"Allow dialing"},

    {1200, 1300, Kind::Text, L"Tab Order"},
    {1200, 1193, Kind::List, L""},
    {1200, 1194, Kind::MoveArrows, L""},
    {1200, 1321, Kind::Text,
     L"You can choose what order of tabs the Almanor screen will have. Just move the tabs up or down."},
    {1200, 1322, Kind::Text, L"The tabs are not currently defined. Please run Almanor first.", 0, true},

    {1201, 1301, Kind::Text, L"Joypad Paging Preferences"},
    {1201, 1302, Kind::SortedDropList, L""},
    {1201, 1306, Kind::SortedDropList, L""},
    {1201, 1307, Kind::SortedDropList, L""},
    {1201, 1303, Kind::SortedDropList, L""},
    {1201, 1304, Kind::SortedDropList, L""},
    {1201, 1305, Kind::SortedDropList, L""},

    {1202, 1314, Kind::Text, L"Contact Data Order"},
    {1202, 1193, Kind::List, L""},
    {1202, 1315, Kind::MoveArrows, L""},
};

// Whether the item is a control of the row's kind; for attached up-downs the
// field must come right before it, as the up-down takes that as its buddy.
::testing::AssertionResult HasKind(const DialogTemplate& page, size_t index, const ControlRow& row) {
  // The index rather than an iterator is passed in so the attached up-down case can look at the
  // item just before this one.
  const DialogItemTemplate& item = page.items[index];
  uint32_t s = item.style;
  bool ok = false;
  // ok starts false, so a kind missing from this switch would always fail.
  switch (row.kind) {
    case Kind::Text: ok = IsClass(item, kStatic); break;
    case Kind::Check: ok = IsClass(item, kButton) && (s & kButtonType) == kAutoCheckBox; break;
    case Kind::Radio: ok = IsClass(item, kButton) && (s & kButtonType) == kAutoRadioButton; break;
    case Kind::Push: ok = IsClass(item, kButton) && (s & kButtonType) == kPushButton; break;
    // A plain field must lack the digits bit, so a digits-only field is never accepted as a Field.
    case Kind::Field: ok = IsClass(item, kEdit) && !(s & kDigitsOnly); break;
    case Kind::DigitsField: ok = IsClass(item, kEdit) && (s & kDigitsOnly); break;
    case Kind::DropList:
      // A drop-down list with the sort bit set is rejected here and accepted only as
      // SortedDropList.
      ok = IsClass(item, kComboBox) && (s & kComboType) == kDropDownList && !(s & kComboSort);
      break;
    case Kind::EditableList:
      ok = IsClass(item, kComboBox) && (s & kComboType) == kDropDown && !(s & kComboSort);
      break;
    case Kind::SortedDropList:
      ok = IsClass(item, kComboBox) && (s & kComboType) == kDropDownList && (s & kComboSort);
      break;
    case Kind::List:
      // The scroll bits must equal the row's set exactly: kVScroll alone means a horizontal bar
      // fails, and the default 0 means no scroll bars at all.
      ok = IsClass(item, kListBox) && (s & kListNotify) && !(s & kListSort) &&
           (s & (kVScroll | kHScroll)) == row.scroll_bars;
      break;
    case Kind::SizeArrows:
    case Kind::WrappingSizeArrows: {
      // Comparing the masked bit with wrap checks both ways: the bit must be set for
      // WrappingSizeArrows and clear for SizeArrows.
      uint32_t wrap = row.kind == Kind::WrappingSizeArrows ? kUpDownWrap : 0;
      // index > 0 is tested before index - 1, so a first item cannot step below zero.
      ok = IsClass(item, L"msctls_updown32") && (s & kUpDownAttached) == kUpDownAttached && (s & kUpDownWrap) == wrap &&
           !(s & kUpDownHorizontal) && index > 0 && IsClass(page.items[index - 1], kEdit);
      break;
    }
    case Kind::MoveArrows:
      // Moving arrows must wrap and be vertical, with neither buddy bit set; unlike size arrows,
      // the item before them is not checked.
      ok = IsClass(item, L"msctls_updown32") && (s & kUpDownWrap) && !(s & (kUpDownAutoBuddy | kUpDownSetBuddyInt | kUpDownHorizontal));
      break;
    case Kind::Slider: ok = IsClass(item, L"msctls_trackbar32") && (s & kTrackAutoTicks) && !(s & kTrackVertical); break;
    case Kind::ColorSample: ok = IsClass(item, L"ALCOLORSAMPLE"); break;
  }
  // The style is printed in hex so the offending bits can be read off directly.
  if (!ok) return ::testing::AssertionFailure() << "wrong class or style, style 0x" << std::hex << s;
  return ::testing::AssertionSuccess();
}

// Every row of kControls must exist on its page with the right kind, text, child bit and
// visibility.
TEST(WizardPages, EveryControlHasItsIdentifierKindTextAndVisibility) {
  for (const ControlRow& row : kControls) {
    SCOPED_TRACE(::testing::Message() << "dialog " << row.dialog << " control " << row.id);
    DialogTemplate page = Page(row.dialog);
    // Only the first item with the id is checked; duplicate ids are caught by the uniqueness test.
    auto it = std::find_if(page.items.begin(), page.items.end(), [&](auto& item) { return item.id == static_cast<DWORD>(row.id); });
    ASSERT_NE(it, page.items.end());
    // The iterator's distance from begin gives the index that HasKind needs.
    EXPECT_TRUE(HasKind(page, it - page.items.begin(), row));
    // An empty row text requires that the item have no text.
    EXPECT_EQ(it->text.name, row.text);
    EXPECT_TRUE(it->style & kChild);
    // A hidden row must lack the visible bit, and any other row must have it.
    EXPECT_EQ((it->style & kVisible) == 0, row.hidden);
  }
}

// Each named id must appear once per page and be listed in kControls for that same page.
TEST(WizardPages, IdentifiersAreUniqueWithinAPageAndAllBelongToTheTable) {
  for (const PageRow& row : kPages) {
    SCOPED_TRACE(row.dialog);
    // The ids seen so far on this page; a linear search is enough for a few dozen items.
    std::vector<DWORD> seen;
    for (const DialogItemTemplate& item : Page(row.dialog).items) {
      // Items without an id are exempt from the uniqueness check but must be texts or separators.
      if (item.id == kNoId) {
        EXPECT_TRUE(IsClass(item, kStatic) || IsClass(item, L"ALSEPARATOR")) << "only texts and rules go unnamed";
        continue;
      }
      // The count is taken before the push, so a first occurrence passes and any repeat fails.
      EXPECT_EQ(std::count(seen.begin(), seen.end(), item.id), 0) << item.id;
      seen.push_back(item.id);
      // The match includes the dialog, so 1193 may appear on both 1200 and 1202 without clashing.
      bool listed = std::any_of(std::begin(kControls), std::end(kControls),
                                [&](const ControlRow& c) { return c.dialog == row.dialog && static_cast<DWORD>(c.id) == item.id; });
      EXPECT_TRUE(listed) << item.id;
    }
  }
}

// A rectangle in dialog units whose right and bottom edges are exclusive.
struct Box {
  int left, top, right, bottom;
};

// Converts a template item into the box it occupies on the page.
Box Bounds(const DialogItemTemplate& item) {
  // A combo box's template height includes its drop-down list.
  int height = IsClass(item, kComboBox) ? kComboFieldHeight : item.cy;
  // E.g. a combo box at x 4, y 20 with cx 80 and cy 60 gives the box 4, 20, 84, 32.
  return {item.x, item.y, item.x + item.cx, item.y + height};
}

// The comparisons are strict, so boxes that only share an edge do not overlap: a bottom of 32
// against a top of 32 gives 32 < 32, false.
bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every control must fit inside the page area, and no two visible controls may overlap.
TEST(WizardPages, ControlsFitThePageAreaWithoutOverlapping) {
  for (const PageRow& row : kPages) {
    SCOPED_TRACE(row.dialog);
    DialogTemplate page = Page(row.dialog);
    // The inner loop starts at i + 1, so each pair is compared once.
    for (size_t i = 0; i < page.items.size(); ++i) {
      const DialogItemTemplate& a = page.items[i];
      Box box = Bounds(a);
      EXPECT_GE(box.left, 0) << a.id;
      EXPECT_GE(box.top, 0) << a.id;
      // The limits are the same on every page, so a page with a taller template (e.g. 221) must
      // still keep its controls above 148.
      EXPECT_LE(box.right, kPageWidth) << a.id;
      EXPECT_LE(box.bottom, kPageBottom) << a.id;
      for (size_t j = i + 1; j < page.items.size(); ++j) {
        const DialogItemTemplate& b = page.items[j];
        // Controls that take turns in one place, and up-downs inside their field.
        bool one_hidden = !(a.style & kVisible) || !(b.style & kVisible);
        // The exemption needs the up-down to come immediately after the control it overlaps; order
        // in the template matters.
        bool buddy = j == i + 1 && IsClass(b, L"msctls_updown32") && (b.style & kUpDownAutoBuddy);
        if (one_hidden || buddy) continue;
        // Both ids and both tops are printed, so the clashing pair can be found.
        EXPECT_FALSE(Overlap(box, Bounds(b))) << a.id << " and " << b.id << " at y " << a.y << ", " << b.y;
      }
    }
  }
}

// Texts measured in the page font, as the pages will lay them out: a static
// text wraps at word breaks, a check box or radio button keeps its box and a
// gap of the font's height plus 5 pixels left of its text and wraps only when
// multi-line, a push button keeps 3 pixels each side.
class PageTexts : public pocket::testing::DeviceTest {};

// Builds the template's font at 96 pixels per inch; the caller owns the font and must delete it.
HFONT TemplateFont(const DialogTemplate& page, int weight) {
  LOGFONTW font{};
  // The pixel height is rounded to the nearest value: 8 pt gives (768 + 36) / 72 = 11. The
  // negative sign requests character height, not cell height.
  font.lfHeight = -(page.point_size * 96 + 36) / 72;
  font.lfWeight = weight;
  // The face is cut to LF_FACESIZE - 1 characters; the zero-initialised LOGFONTW supplies the
  // terminator.
  std::wstring face = page.face.substr(0, LF_FACESIZE - 1);
  std::copy(face.begin(), face.end(), font.lfFaceName);
  return CreateFontIndirectW(&font);
}

TEST_F(PageTexts, EveryTextFitsItsControlInThePageFont) {
  // The memory DC is used only for measuring text.
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(dc);
  for (const PageRow& row : kPages) {
    DialogTemplate page = Page(row.dialog);
    // The fonts are made per page because the face and size come from each template.
    HFONT regular = TemplateFont(page, FW_NORMAL), bold = TemplateFont(page, FW_BOLD);
    // The original font is kept so it can be restored before these fonts are deleted, since a font
    // still selected into a DC must not be deleted.
    HGDIOBJ previous = SelectObject(dc, regular);
    // Dialog base units, as documented: the average width of the 52 letters
    // and the font's height.
    SIZE letters{};
    GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // letters.cx / 26 is twice the average letter width, so adding 1 and halving rounds it: a cx
    // of 312 gives 12, then (12 + 1) / 2 = 6.
    const int base_x = (letters.cx / 26 + 1) / 2, base_y = metrics.tmHeight;
    for (const DialogItemTemplate& item : page.items) {
      const std::wstring& text = item.text.name;
      if (text.empty()) continue;
      SCOPED_TRACE(::testing::Message() << "dialog " << row.dialog << " control " << item.id);
      // Bold is chosen by the page's bold list, compared as int.
      bool is_bold = std::count(row.bold.begin(), row.bold.end(), static_cast<int>(item.id)) > 0;
      SelectObject(dc, is_bold ? bold : regular);
      // Dialog units become pixels with rounding: x is base_x / 4 and y is base_y / 8, e.g. cx 100
      // with base_x 6 gives (600 + 2) / 4 = 150.
      int width = (item.cx * base_x + 2) / 4, height = (item.cy * base_y + 4) / 8;
      // By default the text wraps at word breaks, as a static text does.
      UINT format = DT_CALCRECT | DT_WORDBREAK;
      if (IsClass(item, kButton)) {
        bool push = (item.style & kButtonType) == kPushButton;
        // A push button loses 6 pixels, 3 each side; a check box or radio button loses its box and
        // the gap, tmHeight + 5.
        width -= push ? 6 : metrics.tmHeight + 5;
        // Single-line measuring makes any overflow show in the width rather than in extra lines.
        if (push || !(item.style & kMultiLine)) format = DT_CALCRECT | DT_SINGLELINE;
      }
      // DT_CALCRECT keeps the left edge and width and grows right and bottom to what the text
      // needs.
      RECT needed{0, 0, width, 0};
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, format);
      // With word breaks, right exceeds width only when one word is wider than the line.
      EXPECT_LE(needed.right, width) << "too wide";
      EXPECT_LE(needed.bottom, height) << "too many lines";
    }
    // The original font is restored before the fonts are deleted.
    SelectObject(dc, previous);
    DeleteObject(regular);
    DeleteObject(bold);
  }
  DeleteDC(dc);
}

// The menu bar as a user meets it: what each button shows, whether it can be
// tapped, what a tap sends, and the menu entry it stands for (a drop-down's
// pop-up opens from there).
enum class ButtonKind { Command, DropDown, Gap };

// One bar button as a user meets it, compared as a whole through the defaulted ==.
struct BarButton {
  std::wstring text;
  bool enabled;
  ButtonKind kind;
  UINT command;
  std::wstring entry;
  bool operator==(const BarButton&) const = default;
};

// gtest prints a BarButton with this in failure messages; the kinds array must follow ButtonKind's
// order.
void PrintTo(const BarButton& b, std::ostream* out) {
  const char* kinds[] = {"command", "drop-down", "gap"};
  *out << ::testing::PrintToString(b.text) << (b.enabled ? " enabled " : " disabled ") << kinds[int(b.kind)] << ' '
       << b.command << ' ' << ::testing::PrintToString(b.entry);
}

TEST(WizardResources, MenuBarShowsTheWizardsButtonsAndWhatTheySend) {
  // The loader fills bar.menu, which this test then owns and destroys after the loop.
  pocket::shell::MenuBarContent bar;
  ASSERT_TRUE(pocket::shell::LoadMenuBarResource(nullptr, IDR_MENUBAR, bar));
  ASSERT_TRUE(bar.menu);
  std::vector<BarButton> shown;
  for (const pocket::shell::MenuBarButton& button : bar.buttons) {
    // The separator bit is tested first, so a separator counts as a gap whatever other style bits
    // it has.
    const ButtonKind kind = (button.style & TBSTYLE_SEP)        ? ButtonKind::Gap
                            : (button.style & TBSTYLE_DROPDOWN) ? ButtonKind::DropDown
                                                                : ButtonKind::Command;
    // A button with a negative menu position keeps the empty entry, as the gap's expected row
    // requires.
    wchar_t entry[32] = L"";
    if (button.menu_position >= 0) GetMenuStringW(bar.menu, button.menu_position, entry, 32, MF_BYPOSITION);
    shown.push_back({button.text, (button.state & TBSTATE_ENABLED) != 0, kind, button.command, entry});
  }
  DestroyMenu(bar.menu);
  const std::vector<BarButton> expected = {
      {L"< Back", true, ButtonKind::Command, IDM_BACK, L"< Back"},
      {L"Next >", true, ButtonKind::Command, IDM_NEXT, L"Next >"},
      {L"Pages", true, ButtonKind::DropDown, IDM_PAGES, L"Pages"},
      {L"", true, ButtonKind::Gap, 0, L""},
      {L"Finish", true, ButtonKind::Command, IDM_FINISH, L"Finish"},
      {L"Cancel", true, ButtonKind::Command, IDCANCEL, L"Cancel"},
  };
  // Comparing whole vectors checks the order and the number of buttons as well as their content.
  EXPECT_EQ(shown, expected);
}

// Loads the same menu directly and checks each entry, the pop-up and their states.
TEST(WizardResources, MenuHoldsTheButtonsAndAGreyedPagesPopup) {
  HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCE(IDR_MENUBAR));
  ASSERT_TRUE(menu);
  struct Entry {
    HMENU menu;
    int position;
    std::wstring text;
    // UINT(-1) is what GetMenuItemID returns for a pop-up entry.
    UINT id;     // -1 for the pop-up
    UINT state;  // without a pop-up's item count
  };
  // The Pages pop-up sits at position 2 of the top level.
  HMENU pages = GetSubMenu(menu, 2);
  ASSERT_TRUE(pages);
  const Entry entries[] = {
      {menu, 0, L"< Back", IDM_BACK, 0},
      {menu, 1, L"Next >", IDM_NEXT, 0},
      {menu, 2, L"Pages", UINT(-1), MF_POPUP},
      {menu, 3, L"Finish", IDM_FINISH, 0},
      {menu, 4, L"Cancel", IDCANCEL, 0},
      {pages, 0, L"Choose Directly", IDM_CHOOSE_DIRECTLY, MF_GRAYED},
  };
  // Five top-level entries against six bar buttons: the gap has no menu entry.
  EXPECT_EQ(GetMenuItemCount(menu), 5);
  EXPECT_EQ(GetMenuItemCount(pages), 1);
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.text);
    wchar_t text[32] = L"";
    GetMenuStringW(entry.menu, entry.position, text, 32, MF_BYPOSITION);
    EXPECT_EQ(text, entry.text);
    EXPECT_EQ(GetMenuItemID(entry.menu, entry.position), entry.id);
    // The low byte is kept, because for a pop-up GetMenuState returns the item count in the high
    // byte.
    EXPECT_EQ(GetMenuState(entry.menu, entry.position, MF_BYPOSITION) & 0xFF, entry.state);
  }
  DestroyMenu(menu);
}

TEST(WizardResources, CtrlQIsTheOnlyAccelerator) {
  HACCEL table = LoadAcceleratorsW(nullptr, MAKEINTRESOURCE(3));
  // A null pointer means the handle was not recognised as an accelerator table.
  const auto* entries = pocket::resources::AcceleratorsFromHandle(table);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  // The entry must be a virtual key with Ctrl and no other modifier.
  EXPECT_EQ(entries->front().fVirt, FVIRTKEY | FNOINVERT | FCONTROL);
  EXPECT_EQ(entries->front().key, 'Q');
  EXPECT_EQ(entries->front().cmd, 1) << "IDOK";
}

// Each id must load to exactly its text, and id 9 must load nothing.
TEST(WizardResources, StringTableHoldsEveryString) {
  const std::pair<UINT, std::wstring> strings[] = {
      {1, L"Almanor Settings"},
      {2, L"None"}, {3, L"5 min"}, {4, L"10 min"}, {5, L"15 min"}, {6, L"30 min"}, {7, L"45 min"}, {8, L"1 hr"},
      {23, L"By Company"}, {24, L"By FileAs"}, {25, L"By First/Last"}, {26, L"By Last/First"},
      {27, L"75"}, {28, L"100"}, {29, L"150"}, {30, L"200"}, {31, L"300"},
      {35, L"Are you sure you want to reset all colors to defaults?"},
      {37, L"Are you sure you want to reset all settings to defaults?"},
      {40006, L"< Back"}, {40009, L"Next >"}, {40012, L"Finish"}, {40050, L"Cancel"}, {40102, L"Pages"},
      {40013, L"Globals"}, {40014, L"General"}, {40015, L"Calendar"}, {40016, L"Tasks"},
      {40017, L"Contacts"}, {40018, L"Notes"}, {40019, L"Colors"}, {40020, L"Miscellaneous"},
      {40021, L"Fonts"}, {40022, L"Dialing"}, {40023, L"Contact Order"}, {40051, L"Tabs"}, {40052, L"Paging"},
      {40053, L"Scroll by Page"}, {40054, L"Scroll by Line"}, {40055, L"Scroll by Selection"},
      {40056, L"First Appointment"}, {40057, L"Current Time"},
      {40058, L"Work Telephone"}, {40059, L"Mobile Telephone"}, {40060, L"Pager Number"},
      {40061, L"Home Telephone"}, {40062, L"Email Address"},
      {40063, L"Immediate"}, {40064, L"Short Delay"}, {40065, L"Default Delay"}, {40066, L"Longer Delay"},
      {40067, L"Custom Delay"},
  };
  // LoadStringW returns the length without the terminator; 80 characters holds the longest text
  // here.
  for (const auto& [id, text] : strings) {
    wchar_t buffer[80] = L"";
    EXPECT_EQ(LoadStringW(nullptr, id, buffer, 80), static_cast<int>(text.size())) << id;
    EXPECT_EQ(buffer, text) << id;
  }
  wchar_t buffer[80];
  // Id 9 directly follows the reminder times 2 to 8 and must be absent.
  EXPECT_EQ(LoadStringW(nullptr, 9, buffer, 80), 0) << "no string beyond the reminder times";
}

TEST(WizardResources, NamedIconHasSmallAndLargeImages) {
  for (int size : {16, 32}) {
    // The icon is loaded by name at the requested size.
    auto icon = static_cast<HICON>(LoadImageW(nullptr, L"IDI_ALSETTINGS", IMAGE_ICON, size, size, 0));
    const auto* image = pocket::resources::IconFromHandle(icon);
    ASSERT_TRUE(image) << size;
    EXPECT_EQ(image->width, size);
    // Drawn, not scaled: the corners are transparent, the middle opaque.
    EXPECT_EQ(image->pixels.front() >> 24, 0u) << size;
    // The middle pixel is at (size / 2) * size + size / 2: 136 for 16, 528 for 32.
    EXPECT_EQ(image->pixels[static_cast<size_t>(size / 2) * size + size / 2] >> 24, 0xFFu) << size;
    DestroyIcon(icon);
  }
  // Exactly these two images in the group: header of three words, the count last.
  std::vector<uint16_t> group = Words(Data(RT_GROUP_ICON, L"IDI_ALSETTINGS"));
  ASSERT_GE(group.size(), 3u);
  EXPECT_EQ(group[2], 2);
}

}  // namespace
