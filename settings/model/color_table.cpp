// The 54 colours of the main application's views, in the Colors page's order.
#include <ALTools.h>

#include "settings.h"
#include "tables.h"

namespace {

// Values for ColorEntry::IsHtml. kNumber stores the colour as a DWORD, and kHtml stores it as an
// HTML colour code string.
constexpr BOOL kNumber = FALSE;
constexpr BOOL kHtml = TRUE;

// A row that starts at its default; the label and name must fit their fields.
template <size_t L, size_t N>
constexpr ColorEntry Colour(const WCHAR (&label)[L], const WCHAR (&name)[N], COLORREF colour, BOOL isHtml) {
  // L and N are array sizes, so they count the terminator. L"Free Status" gives L = 12, and a
  // 50-character field takes at most 49 characters of text.
  static_assert(L <= ARRAYSIZE(ColorEntry::Label) && N <= ARRAYSIZE(ColorEntry::ValueName));
  // Zero-filling first leaves every character after the copied text at zero, so each field stays
  // terminated.
  ColorEntry row{};
  // The loop runs through index L - 1, so the literal's own terminator is copied too.
  for (size_t i = 0; i < L; ++i) row.Label[i] = label[i];
  for (size_t i = 0; i < N; ++i) row.ValueName[i] = name[i];
  row.Color = colour;
  // Color and DefaultColor start equal. If nothing changes a row, SaveColorTable deletes its value
  // instead of writing it.
  row.DefaultColor = colour;
  row.IsHtml = isHtml;
  return row;
}

// "#RRGGBB" and its terminator.
constexpr DWORD kHtmlCodeChars = 9;
// What a stored code is read into; anything longer is unreadable.
constexpr DWORD kHtmlReadChars = 10;

}  // namespace

// Rows appear in the Colors page's order. COLORREF is 0x00BBGGRR, so 0x000000FF (Tasks Overdue
// Text) is pure red and 0x00FF0000 (Busy Status) is pure blue. More initialisers than COLOR_COUNT
// fail to compile, and fewer would leave zeroed rows with empty names.
ColorEntry ColorTable[COLOR_COUNT] = {
    Colour(L"Free Status", L"crMVFree", 0x0000005F, kNumber),
    Colour(L"Busy Status", L"crMVBusy", 0x00FF0000, kNumber),
    Colour(L"Tentative Status", L"crMVTentative", 0x00FEA26C, kNumber),
    Colour(L"Out of office Status", L"crMVOutofoffice", 0x0082051B, kNumber),
    Colour(L"Calendar Today Background", L"CAV_TodayColor", 0x00A6FFF6, kHtml),
    Colour(L"Calendar Default Text", L"CAV_FontColor", 0x00000000, kHtml),
    Colour(L"Calendar Default Background", L"CAV_BackGround", 0x00FFFFFF, kHtml),
    Colour(L"Calendar Old Appointment Text", L"CAV_OldAppointmentColor", 0x009DA2A7, kHtml),
    Colour(L"Calendar Task Background", L"CAV_TaskBackGround", 0x00CCFFCC, kHtml),
    Colour(L"Calendar Overdue Task Background", L"CAV_OverdueTaskBackGround", 0x00CCCCFF, kHtml),
    Colour(L"Calendar Undated Task Background", L"CAV_UndatedTaskBackGround", 0x00FEC3BD, kHtml),
    Colour(L"Calendar Completed Task Background", L"CAV_CompletedTaskBackGround", 0x00AAAAAA, kHtml),
    Colour(L"Calendar Due Today Task Background", L"CAV_DueTodayTaskBackGround", 0x00CCFFCC, kHtml),
    Colour(L"Agenda Header Text", L"CAV_DayNameForeGround", 0x00FFFFFF, kHtml),
    Colour(L"Agenda Header Background", L"CAV_DayNameBackGround", 0x00660000, kHtml),
    Colour(L"Agenda Weekend Header Background", L"CAV_DayNameBackGroundWeekend", 0x00660000, kHtml),
    Colour(L"Agenda Weekday Header Gradient", L"CAV_DayNameBackGroundGradient", 0x00FF9900, kNumber),
    Colour(L"Agenda Weekend Header Gradient", L"CAV_DayNameBackGroundGradientWeekend", 0x0000FF00, kNumber),
    Colour(L"Agenda Line Color", L"crAVLines", 0x00E3E3E3, kNumber),
    Colour(L"Week View Header Text", L"CAV_DayNameForeGroundWV", 0x00993300, kHtml),
    Colour(L"Week View Header Background", L"CAV_DayNameBackGroundWV", 0x00FFFFFF, kHtml),
    Colour(L"Week View Weekend Header Background", L"CAV_DayNameBackGroundWVWeekend", 0x00FFFFFF, kHtml),
    Colour(L"Week View Weekday Header Gradient", L"CAV_DayNameBackGroundGradientWV", 0x00FF9900, kNumber),
    Colour(L"Week View Weekend Header Gradient", L"CAV_DayNameBackGroundGradientWeekendWV", 0x0000FF00, kNumber),
    Colour(L"Day View Work Day Background", L"CAV_DVWorkBackground", 0x00CEFFFF, kHtml),
    Colour(L"Month View Column Header Background", L"CAV_MonthColBackground", 0x00996633, kHtml),
    Colour(L"Month View Column Header Text", L"CAV_MonthColText", 0x00FFDDDD, kHtml),
    Colour(L"Month 1 Background", L"CAV_Month1BackGround", 0x00FFFFFF, kHtml),
    Colour(L"Month 2 Background", L"CAV_Month2BackGround", 0x00DBDBDB, kHtml),
    Colour(L"Month 1 Weekend Background", L"CAV_MonthViewWeekendColor", 0x00CCFFCC, kHtml),
    Colour(L"Month 2 Weekend Background", L"CAV_Month2ViewWeekendColor", 0x00CCFFCC, kHtml),
    Colour(L"Month Line", L"crMVLines", 0x00ADADAD, kNumber),
    Colour(L"Month Day Has Appts Text", L"CAV_MonthHasApptsText", 0x00878787, kHtml),
    Colour(L"Month Text", L"CAV_MonthText", 0x00BABABA, kHtml),
    Colour(L"Tasks Text", L"TV_FontColor", 0x00000000, kHtml),
    Colour(L"Tasks Forced Parent Text", L"TV_FontForcedColor", 0x00C9C9C9, kHtml),
    Colour(L"Tasks Completed Text", L"szCompletedColor", 0x003F3F3F, kHtml),
    Colour(L"Tasks Overdue Text", L"szOverDueColor", 0x000000FF, kHtml),
    Colour(L"Tasks Background", L"TV_BackGroundOdd", 0x00FFFFFF, kHtml),
    Colour(L"Tasks Even Row Background", L"TV_BackGroundEven", 0x00E3E3E3, kHtml),
    Colour(L"Tasks High Priority Background", L"TV_HighPriorityBackGround", 0x0074FFFF, kHtml),
    Colour(L"Tasks Low Priority Background", L"TV_LowPriorityBackGround", 0x00F0B593, kHtml),
    Colour(L"Tasks Todays Tasks Background", L"TV_TodaysTasksBackGround", 0x00A4FF72, kHtml),
    Colour(L"Tasks Line Color (if on)", L"TV_crLines", 0x00E3E3E3, kNumber),
    Colour(L"Tasks Status 1 Background", L"TV_StatusBackground1", 0x009A2846, kHtml),
    Colour(L"Tasks Status 2 Background", L"TV_StatusBackground2", 0x00FC7C60, kHtml),
    Colour(L"Tasks Status Text", L"TV_StatusText", 0x00FFFFFF, kHtml),
    Colour(L"Contacts Text", L"CV_FontColor", 0x00000000, kHtml),
    Colour(L"Contacts Company Text", L"CV_CompanyFontColor", 0x00981412, kHtml),
    Colour(L"Contacts Odd Row Background", L"CV_BackGroundOdd", 0x00FFFFFF, kHtml),
    Colour(L"Contacts Even Row Background", L"CV_BackGroundEven", 0x00E3E3E3, kHtml),
    Colour(L"Contacts Line Color (if on)", L"CV_crLines", 0x00E3E3E3, kNumber),
    Colour(L"Alarm Notes Background", L"AV_BackGroundOdd", 0x00FFFFFF, kHtml),
    Colour(L"Alarm Notes Even Row Background", L"AV_BackGroundEven", 0x00CCFFCC, kHtml),
};

// No key is opened here: every value is read from the key the caller left open in `registry`. Each
// row is overwritten, so values set in memory beforehand are lost.
void LoadColorTable(CRegistry& registry) {
  for (ColorEntry& row : ColorTable) {
    if (row.IsHtml) {
      // The buffer starts empty, so a failed read never leaves earlier text for HTMLToColorRef to
      // parse.
      WCHAR code[kHtmlReadChars] = L"";
      // HTMLToColorRef runs only after a successful read. A missing value, a value too long for
      // the buffer, or a code that does not parse all fall back to DefaultColor.
      if (registry.QueryValue(row.ValueName, code) != ERROR_SUCCESS || !HTMLToColorRef(code, row.Color))
        row.Color = row.DefaultColor;
    } else {
      DWORD colour = 0;
      // A missing or failed number takes the default as well, so after loading every row holds
      // either its stored value or its default.
      row.Color = registry.QueryValue(row.ValueName, colour) == ERROR_SUCCESS ? colour : row.DefaultColor;
    }
  }
}

// A colour equal to its default is removed rather than stored, so a reset
// (or an unreadable value) leaves the main application on its own default.
void SaveColorTable(CRegistry& registry) {
  for (const ColorEntry& row : ColorTable) {
    // For example, Busy Status still at 0x00FF0000 deletes crMVBusy from the open key, and the
    // reader takes its own default instead.
    if (row.Color == row.DefaultColor) {
      registry.DeleteValue(row.ValueName);
    } else if (row.IsHtml) {
      WCHAR code[kHtmlCodeChars] = L"";
      // The code is written into a buffer of kHtmlCodeChars characters before it is stored as a
      // string.
      ColorRefToHTML(row.Color, code, kHtmlCodeChars);
      registry.SetValue(row.ValueName, code);
    } else {
      // Non-HTML rows are stored through the DWORD overload of SetValue.
      registry.SetValue(row.ValueName, static_cast<DWORD>(row.Color));
    }
  }
}

void ResetColorTable() {
  // This changes memory only. The registry changes at the next SaveColorTable, which then deletes
  // every row's value.
  for (ColorEntry& row : ColorTable) row.Color = row.DefaultColor;
}
