// Dialog templates compiled from fixture.rc, read through FindResourceW and
// the platform's template parser.
#include <gtest/gtest.h>

#include <windows.h>

#include "fixture_ids.h"
#include "resources/dialog_template.h"

namespace {

using pocket::resources::DialogItemTemplate;
using pocket::resources::DialogTemplate;
using pocket::resources::NameOrOrdinal;
using pocket::resources::ParseDialogTemplate;

// Looks the template up by ordinal in the program's own module; when it is missing, a
// default-constructed template is returned, so the caller's assertions fail instead of parsing a
// null pointer.
DialogTemplate Load(int id) {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCE(id), RT_DIALOG);
  EXPECT_TRUE(found);
  if (!found) return {};
  return ParseDialogTemplate(LockResource(LoadResource(nullptr, found)));
}

struct ItemRow {
  DWORD id;
  NameOrOrdinal window_class;
  NameOrOrdinal text;
  short x, y, cx, cy;
  // Only these bits must be present; the item may carry others, such as WS_CHILD, which
  // ExpectItems checks on every item.
  DWORD style_bits;  // bits that must be set
  DWORD ex_style;
  DWORD help_id;
  std::vector<uint8_t> creation_data;
};

// The count is asserted first, so the indexed comparisons below never run past either vector.
void ExpectItems(const DialogTemplate& dialog, const std::vector<ItemRow>& rows) {
  ASSERT_EQ(dialog.items.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const DialogItemTemplate& item = dialog.items[i];
    const ItemRow& row = rows[i];
    EXPECT_EQ(item.id, row.id);
    EXPECT_EQ(item.window_class, row.window_class);
    EXPECT_EQ(item.text, row.text);
    // The four coordinates are packed into vectors so that a mismatch reports all four together.
    EXPECT_EQ((std::vector<short>{item.x, item.y, item.cx, item.cy}), (std::vector<short>{row.x, row.y, row.cx, row.cy}));
    EXPECT_EQ(item.style & row.style_bits, row.style_bits);
    EXPECT_TRUE(item.style & FIXTURE_WS_CHILD);
    EXPECT_EQ(item.ex_style, row.ex_style);
    EXPECT_EQ(item.help_id, row.help_id);
    EXPECT_EQ(item.creation_data, row.creation_data);
  }
}

// Items name predefined classes by ordinal (0x82 static, 0x81 edit) and the custom class by
// string; text may be a string or left empty.
TEST(DialogTemplate, ClassicFormWithFontAndPredefinedAndNamedClasses) {
  DialogTemplate dialog = Load(IDD_CLASSIC);
  EXPECT_FALSE(dialog.extended);
  EXPECT_EQ(dialog.style, FIXTURE_DS_SETFONT | FIXTURE_DS_MODALFRAME | FIXTURE_WS_POPUP | FIXTURE_WS_CAPTION);
  EXPECT_EQ((std::vector<short>{dialog.x, dialog.y, dialog.cx, dialog.cy}), (std::vector<short>{2, 3, 120, 80}));
  EXPECT_TRUE(dialog.menu.empty());
  EXPECT_TRUE(dialog.window_class.empty());
  EXPECT_EQ(dialog.caption, L"Classic");
  EXPECT_TRUE(dialog.has_font);
  EXPECT_EQ(dialog.point_size, 8);
  EXPECT_EQ(dialog.weight, 0);
  EXPECT_EQ(dialog.face, L"Tahoma");
  ExpectItems(dialog, {
      {IDC_LABEL, {0x82, {}}, {0, L"Name:"}, 4, 6, 30, 8, FIXTURE_WS_VISIBLE, 0, 0, {}},
      {IDC_FIELD, {0x81, {}}, {}, 36, 4, 80, 12, FIXTURE_ES_NUMBER | FIXTURE_WS_TABSTOP | FIXTURE_WS_BORDER, 0, 0, {}},
      // The compiler upper-cases class names; the window system matches them without case.
      {IDC_CUSTOM, {0, L"COLORSAMPLE"}, {0, L"Swatch"}, 4, 20, 20, 20, FIXTURE_WS_BORDER, FIXTURE_WS_EX_CLIENTEDGE, 0, {}},
  });
}

// IDC_BIG_ID is 70000, which needs the 32-bit item id of the extended form; that form also carries
// a help id (55), six bytes of creation data, an ordinal menu (300), a font weight and italic.
TEST(DialogTemplate, ExtendedFormWithWeightItalicMenuHelpIdsAndCreationData) {
  DialogTemplate dialog = Load(IDD_EXTENDED);
  EXPECT_TRUE(dialog.extended);
  EXPECT_EQ(dialog.style, FIXTURE_DS_SETFONT | FIXTURE_WS_CHILD);
  EXPECT_EQ(dialog.ex_style, FIXTURE_WS_EX_CLIENTEDGE);
  EXPECT_EQ(dialog.menu, (NameOrOrdinal{300, {}}));
  EXPECT_EQ(dialog.caption, L"");
  EXPECT_EQ(dialog.point_size, 9);
  EXPECT_EQ(dialog.weight, 700);
  EXPECT_TRUE(dialog.italic);
  EXPECT_EQ(dialog.face, L"Segoe");
  // The Go item keeps only its explicit help id; the custom item's creation data comes back byte
  // for byte.
  ExpectItems(dialog, {
      {IDC_BIG_ID, {0x80, {}}, {0, L"Go"}, 10, 70, 40, 14, FIXTURE_WS_TABSTOP, 0, 55, {}},
      {IDC_CUSTOM, {0, L"CUSTOM"}, {}, 60, 70, 40, 14, FIXTURE_WS_VISIBLE, 0, 0, {1, 0, 2, 0, 3, 0}},
  });
}

}  // namespace
