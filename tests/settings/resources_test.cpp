// The settings wizard's compiled resources, read from the bytes embedded in
// this test program exactly as they are embedded in the wizard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

#include "kernel/module.h"
#include "res_reader.h"
#include "support/device_fixture.h"

namespace {

using namespace pocket::testing::res;

constexpr uint16_t kIcon = 3, kMenu = 4, kDialog = 5, kAccelerators = 9, kRcData = 10, kGroupIcon = 14;
constexpr uint16_t kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kComboBox = 0x85;

constexpr uint32_t kCaption = 0x00C00000, kBorder = 0x00800000, kChild = 0x40000000,
                   kVisible = 0x10000000, kClipChildren = 0x02000000, kVScroll = 0x00200000,
                   kHScroll = 0x00100000, kControlDialog = 0x0400;
constexpr uint32_t kMultiLine = 0x2000, kButtonType = 0x0F, kPushButton = 0, kAutoCheckBox = 3, kAutoRadioButton = 9;
constexpr uint32_t kDigitsOnly = 0x2000, kListNotify = 0x1, kListSort = 0x2;
constexpr uint32_t kComboType = 0x3, kDropDown = 2, kDropDownList = 3, kComboSort = 0x100;
constexpr uint32_t kUpDownWrap = 0x1, kUpDownSetBuddyInt = 0x2, kUpDownAutoBuddy = 0x10, kUpDownArrowKeys = 0x20,
                   kUpDownHorizontal = 0x40, kUpDownNoThousands = 0x80, kUpDownAttached = kUpDownSetBuddyInt | kUpDownAutoBuddy |
                                                                              kUpDownArrowKeys | kUpDownNoThousands;
constexpr uint32_t kTrackAutoTicks = 0x1, kTrackVertical = 0x2;

// Page area budget: the lowest page area of both modes holds this much.
constexpr int kPageWidth = 160, kPageBottom = 148, kComboFieldHeight = 12;

const std::vector<Resource>& Resources() {
  static const std::vector<Resource> all = Walk(pocket::module::Executable().resources);
  return all;
}

Dialog Page(uint16_t id) {
  auto resource = Find(Resources(), Id{kDialog, {}}, Id{id, {}});
  if (!resource) return {};
  return ParseDialog(resource->data);
}

std::u16string Lower(std::u16string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; });
  return text;
}

bool IsClass(const DialogItem& item, uint16_t ordinal) { return item.window_class.ordinal == ordinal; }
// Window class names are case-insensitive; the compiler upper-cases them.
bool IsClass(const DialogItem& item, const std::u16string& name) {
  return item.window_class.ordinal == 0 && Lower(item.window_class.name) == Lower(name);
}

struct PageRow {
  uint16_t dialog;
  int16_t height;
  bool clip_children;
  std::vector<int> bold;
};

const PageRow kPages[] = {
    {108, 152, true, {1023, 1089}}, {109, 160, true, {1034}},         {111, 143, true, {1047}},
    {117, 164, true, {1110}},       {112, 143, true, {1064, 1094, 1093}}, {103, 162, true, {1001, 1090, 1091}},
    {106, 143, true, {1077, 1020, 1024}}, {116, 148, true, {1099}},   {1201, 169, true, {1301}},
    {1200, 221, false, {1300}},     {1202, 221, false, {1314}},       {113, 143, true, {1075}},
    {115, 143, true, {1303}},
};

TEST(WizardPages, TemplatesAreBorderlessChildPagesInTahoma8) {
  for (const PageRow& row : kPages) {
    SCOPED_TRACE(row.dialog);
    Dialog page = Page(row.dialog);
    ASSERT_FALSE(page.items.empty());
    EXPECT_EQ(page.cx, kPageWidth);
    EXPECT_EQ(page.cy, row.height);
    EXPECT_EQ(page.style & (kControlDialog | kChild), kControlDialog | kChild);
    EXPECT_EQ(page.style & (kCaption | kBorder), 0u);
    EXPECT_EQ(page.style & kVisible, 0u) << "pages are shown by the wizard";
    EXPECT_EQ((page.style & kClipChildren) != 0, row.clip_children);
    EXPECT_EQ(page.face, u"Tahoma");
    EXPECT_EQ(page.point_size, 8);
    EXPECT_TRUE(page.caption.empty());
  }
}

TEST(WizardPages, BoldControlsAreStaticTextsAndTheFirstIsTheHeadingAtTheTop) {
  for (const PageRow& row : kPages) {
    SCOPED_TRACE(row.dialog);
    Dialog page = Page(row.dialog);
    for (int id : row.bold) {
      auto it = std::find_if(page.items.begin(), page.items.end(), [&](auto& item) { return item.id == id; });
      ASSERT_NE(it, page.items.end()) << id;
      EXPECT_TRUE(IsClass(*it, kStatic)) << id;
    }
    ASSERT_GE(page.items.size(), 2u);
    EXPECT_EQ(page.items[0].id, row.bold[0]);
    EXPECT_TRUE(IsClass(page.items[1], u"ALSEPARATOR")) << "a separator under the heading";
    EXPECT_GE(page.items[1].y, page.items[0].y + page.items[0].cy);
  }
}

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
  WrappingSizeArrows,
  MoveArrows,      // vertical up-down attached to nothing, wrapping
  Slider,          // horizontal trackbar with automatic ticks
  ColorSample,
};

struct ControlRow {
  uint16_t dialog;
  int id;
  Kind kind;
  std::u16string text;
  uint32_t scroll_bars = 0;
  bool hidden = false;
};

// Every control the program addresses, by page, with its identifier.
const ControlRow kControls[] = {
    {103, 1001, Kind::Text, u"Global Preferences"},
    {103, 1090, Kind::Text, u"View Tabs:"},
    {103, 1010, Kind::Radio, u"Icon"},
    {103, 1011, Kind::Radio, u"Text"},
    {103, 1091, Kind::Text, u"Smart Minimize\n(2002 OS only) :"},
    {103, 1013, Kind::Radio, u"Closes App"},
    {103, 1014, Kind::Radio, u"Minimizes App"},
    {103, 1004, Kind::Check, u"Category Filter Menus display only Affiliated Categories"},
    {103, 1006, Kind::Check, u"Use Filtered categories when creating items"},
    {103, 1007, Kind::Check, u"Require Pocket PC Password (if enabled) to view Private Items"},
    {103, 1313, Kind::Check, u"Auto Display Journal Entry Window"},
    {103, 1008, Kind::Check, u"Apply Contacts Birthdays/Anniversaries - do not use with Outlook (affects performance)"},

    {106, 1077, Kind::Text, u"General Preferences"},
    {106, 1018, Kind::DropList, u""},
    {106, 1320, Kind::DropList, u""},
    {106, 1020, Kind::Text, u"Time Editing:"},
    {106, 1021, Kind::Radio, u"Use Time Editors"},
    {106, 1022, Kind::Radio, u"Use Dropdowns"},
    {106, 1024, Kind::Text, u"Category Colors:"},
    {106, 1025, Kind::Radio, u"Apply to Text"},
    {106, 1026, Kind::Radio, u"Apply to Background"},
    {106, 1109, Kind::Check, u"Appointments"},
    {106, 1110, Kind::Check, u"Tasks"},
    {106, 1111, Kind::Check, u"Contacts"},

    {108, 1023, Kind::Text, u"Calendar Preferences"},
    {108, 1035, Kind::DropList, u""},
    {108, 1037, Kind::EditableList, u""},
    {108, 1040, Kind::DropList, u""},
    {108, 1028, Kind::Check, u"Enable ISO Week Numbers"},
    {108, 10340, Kind::Check, u"Use Month First Day on all Date Selectors"},
    {108, 1312, Kind::Check, u"Enable Duration in Agenda View"},
    {108, 1310, Kind::Check, u"Enable Status Bars in Week View"},
    {108, 1311, Kind::Check, u"Enable Category Icons"},
    {108, 1089, Kind::Text, u"Scrolling for  Agenda View:"},
    {108, 1030, Kind::Radio, u"Scroll Bar"},
    {108, 1031, Kind::Radio, u"Scroll Arrow"},

    {109, 1034, Kind::Text, u"Task Preferences"},
    {109, 1039, Kind::Check, u"Enable Completion Checkbox"},
    {109, 1307, Kind::Check, u"Enable Horizontal Grid Lines"},
    {109, 1306, Kind::Check, u"Bold Tasks"},
    {109, 1309, Kind::Check, u"Enable Category Icons"},
    {109, 1310, Kind::Check, u"Task Priority Manager Assigns 1-99 Priorities as well as A-Z"},
    {109, 1311, Kind::Check, u"Use Dashed Lines for Hierarchical Tasks"},

    {111, 1047, Kind::Text, u"Contact Preferences"},
    {111, 1062, Kind::DropList, u""},
    {111, 1061, Kind::Check, u"Search Bar On Startup"},
    {111, 10640, Kind::Check, u"Euro Address"},
    {111, 1308, Kind::Check, u"Enable Horizontal Grid Lines"},
    {111, 1307, Kind::Check, u"Enable Category Icons"},
    {111, 1112, Kind::Check, u"(Grouped) Move Expanded Companies to Top"},
    {111, 1113, Kind::Check, u"(Company View) Format names Last,First"},
    {111, 1114, Kind::Check, u"(Grouped) Show Names under Parent On Search"},

    {112, 1064, Kind::Text, u"Notes Preferences"},
    {112, 1067, Kind::DropList, u""},
    {112, 1094, Kind::Text, u"New Note:"},
    {112, 1069, Kind::Radio, u"Writing"},
    {112, 1070, Kind::Radio, u"Drawing"},
    {112, 1093, Kind::Text, u"View Note:"},
    {112, 1072, Kind::Radio, u"Writing"},
    {112, 1073, Kind::Radio, u"Drawing"},
    {112, 1074, Kind::Check, u"Alarm Note uses New Note Mode"},
    {112, 1304, Kind::Slider, u""},

    {113, 1075, Kind::Text, u"Color Preferences"},
    {113, 1079, Kind::List, u"", kVScroll},
    {113, 1083, Kind::Text, u"HTML Code:"},
    {113, 1081, Kind::Field, u""},
    {113, 1080, Kind::ColorSample, u""},
    {113, 1084, Kind::Push, u"Reset..."},
    {113, 1085, Kind::Push, u"Choose..."},

    {115, 1303, Kind::Text, u"UnSupported or Miscellaneous Options"},
    {115, 1097, Kind::List, u"", kVScroll | kHScroll},
    {115, 1317, Kind::Text, u"Value:"},
    {115, 1096, Kind::DigitsField, u""},
    {115, 1103, Kind::WrappingSizeArrows, u""},
    {115, 1316, Kind::Check, u"Enabled", 0, true},
    {115, 1098, Kind::Push, u"Reset..."},

    {116, 1099, Kind::Text, u"Display Preferences"},
    {116, 1100, Kind::SortedDropList, u""},
    {116, 1101, Kind::SortedDropList, u""},
    {116, 1102, Kind::SortedDropList, u""},
    {116, 1089, Kind::DigitsField, u""},
    {116, 1103, Kind::SizeArrows, u""},
    {116, 1090, Kind::DigitsField, u""},
    {116, 1104, Kind::SizeArrows, u""},
    {116, 1093, Kind::DigitsField, u""},
    {116, 1110, Kind::SizeArrows, u""},
    {116, 1091, Kind::DigitsField, u""},
    {116, 1107, Kind::SizeArrows, u""},
    {116, 1088, Kind::DigitsField, u""},
    {116, 1105, Kind::SizeArrows, u""},
    {116, 1087, Kind::DigitsField, u""},
    {116, 1106, Kind::SizeArrows, u""},
    {116, 1092, Kind::DigitsField, u""},
    {116, 1109, Kind::SizeArrows, u""},
    {116, 1108, Kind::Check, u"Clear Type"},

    {117, 1110, Kind::Text, u"Dialing Preferences"},
    {117, 1050, Kind::Field, u""},
    {117, 1052, Kind::DigitsField, u""},
    {117, 1054, Kind::DigitsField, u""},
    {117, 1056, Kind::Field, u""},
    {117, 1058, Kind::Field, u""},
    {117, 1059, Kind::Check, u"Force Area Codes"},
    {117, 1060, Kind::Check, u"Allow dialing"},

    {1200, 1300, Kind::Text, u"Tab Order"},
    {1200, 1193, Kind::List, u""},
    {1200, 1194, Kind::MoveArrows, u""},
    {1200, 1321, Kind::Text,
     u"You can choose what order of tabs the Almanor screen will have. Just move the tabs up or down."},
    {1200, 1322, Kind::Text, u"The tabs are not currently defined. Please run Almanor first.", 0, true},

    {1201, 1301, Kind::Text, u"Joypad Paging Preferences"},
    {1201, 1302, Kind::SortedDropList, u""},
    {1201, 1306, Kind::SortedDropList, u""},
    {1201, 1307, Kind::SortedDropList, u""},
    {1201, 1303, Kind::SortedDropList, u""},
    {1201, 1304, Kind::SortedDropList, u""},
    {1201, 1305, Kind::SortedDropList, u""},

    {1202, 1314, Kind::Text, u"Contact Data Order"},
    {1202, 1193, Kind::List, u""},
    {1202, 1315, Kind::MoveArrows, u""},
};

// Whether the item is a control of the row's kind; for attached up-downs the
// field must come right before it, as the up-down takes that as its buddy.
::testing::AssertionResult HasKind(const Dialog& page, size_t index, const ControlRow& row) {
  const DialogItem& item = page.items[index];
  uint32_t s = item.style;
  bool ok = false;
  switch (row.kind) {
    case Kind::Text: ok = IsClass(item, kStatic); break;
    case Kind::Check: ok = IsClass(item, kButton) && (s & kButtonType) == kAutoCheckBox; break;
    case Kind::Radio: ok = IsClass(item, kButton) && (s & kButtonType) == kAutoRadioButton; break;
    case Kind::Push: ok = IsClass(item, kButton) && (s & kButtonType) == kPushButton; break;
    case Kind::Field: ok = IsClass(item, kEdit) && !(s & kDigitsOnly); break;
    case Kind::DigitsField: ok = IsClass(item, kEdit) && (s & kDigitsOnly); break;
    case Kind::DropList:
      ok = IsClass(item, kComboBox) && (s & kComboType) == kDropDownList && !(s & kComboSort);
      break;
    case Kind::EditableList:
      ok = IsClass(item, kComboBox) && (s & kComboType) == kDropDown && !(s & kComboSort);
      break;
    case Kind::SortedDropList:
      ok = IsClass(item, kComboBox) && (s & kComboType) == kDropDownList && (s & kComboSort);
      break;
    case Kind::List:
      ok = IsClass(item, kListBox) && (s & kListNotify) && !(s & kListSort) &&
           (s & (kVScroll | kHScroll)) == row.scroll_bars;
      break;
    case Kind::SizeArrows:
    case Kind::WrappingSizeArrows: {
      uint32_t wrap = row.kind == Kind::WrappingSizeArrows ? kUpDownWrap : 0;
      ok = IsClass(item, u"msctls_updown32") && (s & kUpDownAttached) == kUpDownAttached && (s & kUpDownWrap) == wrap &&
           !(s & kUpDownHorizontal) && index > 0 && IsClass(page.items[index - 1], kEdit);
      break;
    }
    case Kind::MoveArrows:
      ok = IsClass(item, u"msctls_updown32") && (s & kUpDownWrap) && !(s & (kUpDownAutoBuddy | kUpDownSetBuddyInt | kUpDownHorizontal));
      break;
    case Kind::Slider: ok = IsClass(item, u"msctls_trackbar32") && (s & kTrackAutoTicks) && !(s & kTrackVertical); break;
    case Kind::ColorSample: ok = IsClass(item, u"ALCOLORSAMPLE"); break;
  }
  if (!ok) return ::testing::AssertionFailure() << "wrong class or style, style 0x" << std::hex << s;
  return ::testing::AssertionSuccess();
}

TEST(WizardPages, EveryControlHasItsIdentifierKindTextAndVisibility) {
  for (const ControlRow& row : kControls) {
    SCOPED_TRACE(::testing::Message() << "dialog " << row.dialog << " control " << row.id);
    Dialog page = Page(row.dialog);
    auto it = std::find_if(page.items.begin(), page.items.end(), [&](auto& item) { return item.id == row.id; });
    ASSERT_NE(it, page.items.end());
    EXPECT_TRUE(HasKind(page, it - page.items.begin(), row));
    EXPECT_EQ(it->text, row.text);
    EXPECT_TRUE(it->style & kChild);
    EXPECT_EQ((it->style & kVisible) == 0, row.hidden);
  }
}

TEST(WizardPages, IdentifiersAreUniqueWithinAPageAndAllBelongToTheTable) {
  for (const PageRow& row : kPages) {
    SCOPED_TRACE(row.dialog);
    std::vector<int> seen;
    for (const DialogItem& item : Page(row.dialog).items) {
      if (item.id == -1) {
        EXPECT_TRUE(IsClass(item, kStatic) || IsClass(item, u"ALSEPARATOR")) << "only texts and rules go unnamed";
        continue;
      }
      EXPECT_EQ(std::count(seen.begin(), seen.end(), item.id), 0) << item.id;
      seen.push_back(item.id);
      bool listed = std::any_of(std::begin(kControls), std::end(kControls),
                                [&](const ControlRow& c) { return c.dialog == row.dialog && c.id == item.id; });
      EXPECT_TRUE(listed) << item.id;
    }
  }
}

struct Box {
  int left, top, right, bottom;
};

Box Bounds(const DialogItem& item) {
  // A combo box's template height includes its drop-down list.
  int height = IsClass(item, kComboBox) ? kComboFieldHeight : item.cy;
  return {item.x, item.y, item.x + item.cx, item.y + height};
}

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(WizardPages, ControlsFitThePageAreaWithoutOverlapping) {
  for (const PageRow& row : kPages) {
    SCOPED_TRACE(row.dialog);
    Dialog page = Page(row.dialog);
    for (size_t i = 0; i < page.items.size(); ++i) {
      const DialogItem& a = page.items[i];
      Box box = Bounds(a);
      EXPECT_GE(box.left, 0) << a.id;
      EXPECT_GE(box.top, 0) << a.id;
      EXPECT_LE(box.right, kPageWidth) << a.id;
      EXPECT_LE(box.bottom, kPageBottom) << a.id;
      for (size_t j = i + 1; j < page.items.size(); ++j) {
        const DialogItem& b = page.items[j];
        // Controls that take turns in one place, and up-downs inside their field.
        bool one_hidden = !(a.style & kVisible) || !(b.style & kVisible);
        bool buddy = j == i + 1 && IsClass(b, u"msctls_updown32") && (b.style & kUpDownAutoBuddy);
        if (one_hidden || buddy) continue;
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

HFONT TemplateFont(const Dialog& page, int weight) {
  LOGFONTW font{};
  font.lfHeight = -(page.point_size * 96 + 36) / 72;
  font.lfWeight = weight;
  std::u16string face = page.face.substr(0, LF_FACESIZE - 1);
  std::copy(face.begin(), face.end(), font.lfFaceName);
  return CreateFontIndirectW(&font);
}

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

TEST_F(PageTexts, EveryTextFitsItsControlInThePageFont) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(dc);
  for (const PageRow& row : kPages) {
    Dialog page = Page(row.dialog);
    HFONT regular = TemplateFont(page, FW_NORMAL), bold = TemplateFont(page, FW_BOLD);
    HGDIOBJ previous = SelectObject(dc, regular);
    // Dialog base units, as documented: the average width of the 52 letters
    // and the font's height.
    SIZE letters{};
    GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int base_x = (letters.cx / 26 + 1) / 2, base_y = metrics.tmHeight;
    for (const DialogItem& item : page.items) {
      if (item.text.empty()) continue;
      SCOPED_TRACE(::testing::Message() << "dialog " << row.dialog << " control " << item.id);
      bool is_bold = std::count(row.bold.begin(), row.bold.end(), item.id) > 0;
      SelectObject(dc, is_bold ? bold : regular);
      int width = (item.cx * base_x + 2) / 4, height = (item.cy * base_y + 4) / 8;
      UINT format = DT_CALCRECT | DT_WORDBREAK;
      if (IsClass(item, kButton)) {
        bool push = (item.style & kButtonType) == kPushButton;
        width -= push ? 6 : metrics.tmHeight + 5;
        if (push || !(item.style & kMultiLine)) format = DT_CALCRECT | DT_SINGLELINE;
      }
      std::wstring text = Wide(item.text);
      RECT needed{0, 0, width, 0};
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, format);
      EXPECT_LE(needed.right, width) << "too wide";
      EXPECT_LE(needed.bottom, height) << "too many lines";
    }
    SelectObject(dc, previous);
    DeleteObject(regular);
    DeleteObject(bold);
  }
  DeleteDC(dc);
}

TEST(WizardResources, MenuBarResourceIsTheButtonTable) {
  auto bar = Find(Resources(), Id{kRcData, {}}, Id{115, {}});
  ASSERT_TRUE(bar);
  const std::vector<uint16_t> expected = {
      115,    6,                                              // menu id, buttons
      0xFFFE, 40015, 4, 0x10, 40006, 40015, 0,                // < Back
      0xFFFE, 40014, 4, 0x10, 40009, 40014, 1,                // Next >
      0xFFFE, 40100, 4, 0x18, 40102, 0,     2,                // Pages (drop-down)
      0xFFFE, 0,     4, 0x01, 0,     0,     0xFFFF,           // separator
      0xFFFE, 40013, 4, 0x10, 40012, 40013, 3,                // Finish
      0xFFFE, 2,     4, 0x10, 40050, 2,     4,                // Cancel
  };
  EXPECT_EQ(Words(bar->data), expected);
}

TEST(WizardResources, MenuHoldsTheButtonsAndAGreyedPagesPopup) {
  constexpr uint16_t kGrayed = 0x1, kPopup = 0x10;
  auto menu = Find(Resources(), Id{kMenu, {}}, Id{115, {}});
  ASSERT_TRUE(menu);
  std::vector<MenuItem> items = ParseMenu(menu->data);
  ASSERT_EQ(items.size(), 5u);
  struct Top {
    std::u16string text;
    uint16_t id;
  };
  const Top tops[] = {{u"< Back", 40015}, {u"Next >", 40014}, {u"Pages", 0}, {u"Finish", 40013}, {u"Cancel", 2}};
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].text, tops[i].text) << i;
    if (i == 2) continue;
    EXPECT_EQ(items[i].id, tops[i].id) << i;
    EXPECT_EQ(items[i].flags, 0) << i;
  }
  EXPECT_EQ(items[2].flags, kPopup);
  ASSERT_EQ(items[2].popup.size(), 1u);
  EXPECT_EQ(items[2].popup[0].text, u"Choose Directly");
  EXPECT_EQ(items[2].popup[0].id, 40103);
  EXPECT_EQ(items[2].popup[0].flags, kGrayed);
}

TEST(WizardResources, CtrlQIsTheOnlyAccelerator) {
  constexpr uint16_t kVirtKey = 0x01, kNoInvert = 0x02, kControlKey = 0x08, kLast = 0x80;
  auto table = Find(Resources(), Id{kAccelerators, {}}, Id{3, {}});
  ASSERT_TRUE(table);
  // Entries of four words: flags, key, command, padding.
  EXPECT_EQ(Words(table->data), (std::vector<uint16_t>{kVirtKey | kNoInvert | kControlKey | kLast, 'Q', 1, 0}));
}

TEST(WizardResources, StringTableHoldsEveryString) {
  const std::pair<uint16_t, std::u16string> strings[] = {
      {1, u"Almanor Settings"},
      {2, u"None"}, {3, u"5 min"}, {4, u"10 min"}, {5, u"15 min"}, {6, u"30 min"}, {7, u"45 min"}, {8, u"1 hr"},
      {23, u"By Company"}, {24, u"By FileAs"}, {25, u"By First/Last"}, {26, u"By Last/First"},
      {27, u"75"}, {28, u"100"}, {29, u"150"}, {30, u"200"}, {31, u"300"},
      {35, u"Are you sure you want to reset all colors to defaults?"},
      {37, u"Are you sure you want to reset all settings to defaults?"},
      {40006, u"< Back"}, {40009, u"Next >"}, {40012, u"Finish"}, {40050, u"Cancel"}, {40102, u"Pages"},
      {40013, u"Globals"}, {40014, u"General"}, {40015, u"Calendar"}, {40016, u"Tasks"},
      {40017, u"Contacts"}, {40018, u"Notes"}, {40019, u"Colors"}, {40020, u"Miscellaneous"},
      {40021, u"Fonts"}, {40022, u"Dialing"}, {40023, u"Contact Order"}, {40051, u"Tabs"}, {40052, u"Paging"},
      {40053, u"Scroll by Page"}, {40054, u"Scroll by Line"}, {40055, u"Scroll by Selection"},
      {40056, u"First Appointment"}, {40057, u"Current Time"},
      {40058, u"Work Telephone"}, {40059, u"Mobile Telephone"}, {40060, u"Pager Number"},
      {40061, u"Home Telephone"}, {40062, u"Email Address"},
      {40063, u"Immediate"}, {40064, u"Short Delay"}, {40065, u"Default Delay"}, {40066, u"Longer Delay"},
      {40067, u"Custom Delay"},
  };
  for (const auto& [id, text] : strings) {
    auto found = String(Resources(), id);
    ASSERT_TRUE(found) << id;
    EXPECT_EQ(*found, text) << id;
  }
  EXPECT_FALSE(String(Resources(), 9)) << "no string beyond the reminder times";
}

TEST(WizardResources, NamedIconGroupHasSmallAndLargeImages) {
  auto group = Find(Resources(), Id{kGroupIcon, {}}, Id{0, u"IDI_ALSETTINGS"});
  ASSERT_TRUE(group);
  // Header of three words, then per image 14 bytes ending in its icon id.
  std::vector<uint16_t> words = Words(group->data);
  ASSERT_GE(words.size(), 3u);
  ASSERT_EQ(words[2], 2);
  std::vector<int> sizes;
  for (int i = 0; i < words[2]; ++i) {
    const uint8_t* entry = group->data.data() + 6 + 14 * i;
    sizes.push_back(entry[0]);
    uint16_t icon = static_cast<uint16_t>(entry[12] | (entry[13] << 8));
    EXPECT_TRUE(Find(Resources(), Id{kIcon, {}}, Id{icon, {}})) << icon;
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<int>{16, 32}));
}

}  // namespace
