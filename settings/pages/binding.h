// A page's binding as data: rows naming which control shows which setting and
// how, the few rules a page adds to its rows, and the commands and
// notifications it answers. The page procedure runs every page from these.
#pragma once
#include <windows.h>

#include <span>

enum BINDING_KIND {
  BIND_CHECK_BOX,      // on when the setting is not 0; reads back 1 or 0
  BIND_RADIO_PAIR,     // `control` is the button the read-back looks at
  BIND_MAPPED_LIST,    // a drop-down list whose positions carry `map` values
  BIND_POSITION_LIST,  // a drop-down list whose position is the setting
  BIND_TEXT_FIELD,     // text, read back up to the setting's capacity
  BIND_SIZE_FIELD,     // a number stepped by its up-down; shown as setting + `offset`
  BIND_SLIDER,         // the alarm volume: 0 to 255, the setting / 257
  BIND_FONT_LIST,      // the device's font families; the setting is the entry's text
};

// The values a mapped list's positions stand for, and the position a value
// outside them shows.
struct VALUE_MAP {
  std::span<const DWORD> values;
  int fallback;
};

struct CONTROL_BINDING {
  int control;
  BINDING_KIND kind;
  DWORD* number;    // the setting, for every kind but text fields and font lists
  LPWSTR text;      // their setting
  DWORD capacity;   // characters of `text`, the terminating zero included
  int partner;      // radio pair: the other button; size field: its up-down
  int value;        // radio pair: the setting when `control` is on; size field: the offset shown
  const VALUE_MAP* map;
};

constexpr CONTROL_BINDING CheckBox(int control, DWORD* setting) {
  return {control, BIND_CHECK_BOX, setting, nullptr, 0, 0, 0, nullptr};
}
// `control` on gives `value` (0 or 1), `other` on gives the other one.
constexpr CONTROL_BINDING RadioPair(int control, int other, DWORD* setting, int value) {
  return {control, BIND_RADIO_PAIR, setting, nullptr, 0, other, value, nullptr};
}
constexpr CONTROL_BINDING MappedList(int control, DWORD* setting, const VALUE_MAP* map) {
  return {control, BIND_MAPPED_LIST, setting, nullptr, 0, 0, 0, map};
}
constexpr CONTROL_BINDING PositionList(int control, DWORD* setting) {
  return {control, BIND_POSITION_LIST, setting, nullptr, 0, 0, 0, nullptr};
}
template <size_t N>
constexpr CONTROL_BINDING TextField(int control, WCHAR (&setting)[N]) {
  return {control, BIND_TEXT_FIELD, nullptr, setting, static_cast<DWORD>(N), 0, 0, nullptr};
}
constexpr CONTROL_BINDING SizeField(int control, int updown, DWORD* setting, int offset) {
  return {control, BIND_SIZE_FIELD, setting, nullptr, 0, updown, offset, nullptr};
}
constexpr CONTROL_BINDING Slider(int control, DWORD* setting) {
  return {control, BIND_SLIDER, setting, nullptr, 0, 0, 0, nullptr};
}
template <size_t N>
constexpr CONTROL_BINDING FontList(int control, WCHAR (&setting)[N]) {
  return {control, BIND_FONT_LIST, nullptr, setting, static_cast<DWORD>(N), 0, 0, nullptr};
}

typedef void (*PAGE_RULE)(HWND page);

// A command from one of the page's controls (WM_COMMAND); the page answers 0.
struct COMMAND_BINDING {
  int control;
  void (*handle)(HWND page, WORD code);
};

// A notification (WM_NOTIFY) of one code from one control; the answer goes
// back to the sender.
struct NOTIFY_BINDING {
  int control;
  UINT code;
  LRESULT (*handle)(HWND page, NMHDR* header);
};

struct PAGE_BINDING {
  std::span<const CONTROL_BINDING> controls;
  PAGE_RULE init;  // after the rows; none where the rows say it all
  PAGE_RULE read;  // after the rows; none where the page changes the model at once
  std::span<const COMMAND_BINDING> commands;
  std::span<const NOTIFY_BINDING> notifications;
};

// The pages' bindings, one file each.
extern const PAGE_BINDING CalendarPage, TasksPage, ContactsPage, DialingPage, NotesPage, GlobalsPage,
    GeneralPage, FontsPage, PagingPage, TabsPage, ContactOrderPage, ColorsPage, MiscPage;

// The rows' two directions, by kind.
void InitControl(HWND page, const CONTROL_BINDING& row);
void ReadControl(HWND page, const CONTROL_BINDING& row);

// Adds a list box entry carrying data that stays with it however the list sorts.
void AddListEntry(HWND list, LPCWSTR text, LPARAM data);
