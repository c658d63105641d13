// How each kind of bound control shows its setting and gives it back. A list
// the user left without a selection gives nothing back: its setting keeps the
// value it was loaded with.
#include <windows.h>
#include <commctrl.h>

#include "binding.h"

#define SIZE_LOWEST 9
#define SIZE_HIGHEST 20
#define SIZE_DIGITS 3  // what a size field is wide enough to show whole
#define VOLUME_POSITIONS 255
#define VOLUME_TICK_SPACING 25
#define VOLUME_SCALE 257  // 255 positions cover the 16-bit volume

static LRESULT Send(HWND page, const CONTROL_BINDING& row, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendDlgItemMessageW(page, row.control, msg, wParam, lParam);
}

static int Selection(HWND page, const CONTROL_BINDING& row) { return (int)Send(page, row, CB_GETCURSEL); }

static void InitCheckBox(HWND page, const CONTROL_BINDING& row) {
  CheckDlgButton(page, row.control, *row.number ? BST_CHECKED : BST_UNCHECKED);
}

static void ReadCheckBox(HWND page, const CONTROL_BINDING& row) {
  *row.number = IsDlgButtonChecked(page, row.control) == BST_CHECKED ? 1 : 0;
}

static void InitRadioPair(HWND page, const CONTROL_BINDING& row) {
  bool on = (*row.number != 0) == (row.value != 0);
  CheckDlgButton(page, row.control, on ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(page, row.partner, on ? BST_UNCHECKED : BST_CHECKED);
}

static void ReadRadioPair(HWND page, const CONTROL_BINDING& row) {
  bool on = IsDlgButtonChecked(page, row.control) == BST_CHECKED;
  *row.number = on ? row.value : !row.value;
}

static void InitMappedList(HWND page, const CONTROL_BINDING& row) {
  int position = row.map->fallback;
  for (size_t i = 0; i < row.map->values.size(); ++i) {
    if (row.map->values[i] == *row.number) {
      position = (int)i;
      break;
    }
  }
  Send(page, row, CB_SETCURSEL, position);
}

static void ReadMappedList(HWND page, const CONTROL_BINDING& row) {
  int position = Selection(page, row);
  if (position >= 0 && position < (int)row.map->values.size()) *row.number = row.map->values[position];
}

// A value beyond the entries selects nothing.
static void InitPositionList(HWND page, const CONTROL_BINDING& row) {
  DWORD count = (DWORD)Send(page, row, CB_GETCOUNT);
  Send(page, row, CB_SETCURSEL, *row.number < count ? (WPARAM)*row.number : (WPARAM)-1);
}

static void ReadPositionList(HWND page, const CONTROL_BINDING& row) {
  int position = Selection(page, row);
  if (position >= 0) *row.number = position;
}

static void InitTextField(HWND page, const CONTROL_BINDING& row) { SetDlgItemTextW(page, row.control, row.text); }

// The field may hold more than the setting; the rest is dropped.
static void ReadTextField(HWND page, const CONTROL_BINDING& row) {
  GetDlgItemTextW(page, row.control, row.text, row.capacity);
}

static void InitSizeField(HWND page, const CONTROL_BINDING& row) {
  SetDlgItemInt(page, row.control, (int)*row.number + row.value, TRUE);
  SendDlgItemMessageW(page, row.control, EM_LIMITTEXT, SIZE_DIGITS, 0);
  SendDlgItemMessageW(page, row.partner, UDM_SETRANGE, 0, MAKELONG(SIZE_HIGHEST, SIZE_LOWEST));
}

// Typed numbers are taken as typed; empty or not a number counts as 0.
static void ReadSizeField(HWND page, const CONTROL_BINDING& row) {
  BOOL number = FALSE;
  int shown = (int)GetDlgItemInt(page, row.control, &number, TRUE);
  *row.number = (DWORD)((number ? shown : 0) - row.value);
}

static void InitSlider(HWND page, const CONTROL_BINDING& row) {
  Send(page, row, TBM_SETRANGE, FALSE, MAKELONG(0, VOLUME_POSITIONS));
  Send(page, row, TBM_SETTICFREQ, VOLUME_TICK_SPACING, 0);
  Send(page, row, TBM_SETPOS, TRUE, *row.number / VOLUME_SCALE);
}

static void ReadSlider(HWND page, const CONTROL_BINDING& row) {
  *row.number = (DWORD)Send(page, row, TBM_GETPOS) * VOLUME_SCALE;
}

static int CALLBACK AddFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) {
  SendMessageW((HWND)list, CB_ADDSTRING, 0, (LPARAM)((const ENUMLOGFONTW*)font)->elfFullName);
  return 1;
}

// The families in the list's own (sorted) order; the stored name selects its
// entry whatever its letter case.
static void InitFontList(HWND page, const CONTROL_BINDING& row) {
  HDC dc = GetDC(page);
  EnumFontFamiliesW(dc, NULL, AddFontFamily, (LPARAM)GetDlgItem(page, row.control));
  ReleaseDC(page, dc);
  int found = (int)Send(page, row, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)row.text);
  if (found >= 0) Send(page, row, CB_SETCURSEL, found);
}

static void ReadFontList(HWND page, const CONTROL_BINDING& row) {
  int position = Selection(page, row);
  if (position < 0 || Send(page, row, CB_GETLBTEXTLEN, position) >= (LRESULT)row.capacity) return;
  Send(page, row, CB_GETLBTEXT, position, (LPARAM)row.text);
}

struct KIND {
  void (*init)(HWND page, const CONTROL_BINDING& row);
  void (*read)(HWND page, const CONTROL_BINDING& row);
};

// In BINDING_KIND order.
static const KIND Kinds[] = {
    {InitCheckBox, ReadCheckBox},         {InitRadioPair, ReadRadioPair}, {InitMappedList, ReadMappedList},
    {InitPositionList, ReadPositionList}, {InitTextField, ReadTextField}, {InitSizeField, ReadSizeField},
    {InitSlider, ReadSlider},             {InitFontList, ReadFontList},
};
static_assert(ARRAYSIZE(Kinds) == BIND_FONT_LIST + 1);

void InitControl(HWND page, const CONTROL_BINDING& row) { Kinds[row.kind].init(page, row); }
void ReadControl(HWND page, const CONTROL_BINDING& row) { Kinds[row.kind].read(page, row); }

void AddListEntry(HWND list, LPCWSTR text, LPARAM data) {
  int entry = (int)SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)text);
  SendMessageW(list, LB_SETITEMDATA, entry, data);
}
