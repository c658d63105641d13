// The reminder window's procedure: it shows the notification at the top of
// the screen above every other window, with the alert, and answers Dismiss
// (the notification is handled), Snooze (it comes due again in five minutes)
// and the device's close (it goes away unanswered, still fired).
#include <string>

#include "alert.h"
#include "kernel/journal.h"
#include "kernel/text.h"
#include "notify/service.h"
#include "reminder.h"
#include "resources/resource.h"

namespace {

// The window is placed just below a 26-pixel band at the top of the screen.
constexpr int kTaskBarHeight = 26;
constexpr int64_t kSnoozeMinutes = 5;
// FILETIME counts 100-nanosecond intervals: 60 s × 10,000,000 = 600,000,000 per minute.
constexpr int64_t kTicksPerMinute = 600000000;

// Created in Show and deleted at WM_DESTROY; the title control uses it while the window lives.
HFONT TitleFont = nullptr;

nlohmann::json Handle() { return {{"handle", NotificationHandle}}; }

std::string Utf8(const wchar_t* text) { return text ? pocket::text::ToUtf8(text) : std::string(); }

// Joins the FILETIME halves into one count, so times can be added and subtracted as plain numbers.
int64_t Ticks(const SYSTEMTIME& time) {
  FILETIME fileTime{};
  SystemTimeToFileTime(&time, &fileTime);
  return static_cast<int64_t>((uint64_t{fileTime.dwHighDateTime} << 32) | fileTime.dwLowDateTime);
}

SYSTEMTIME FromTicks(int64_t ticks) {
  FILETIME fileTime{static_cast<DWORD>(ticks), static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32)};
  SYSTEMTIME time{};
  FileTimeToSystemTime(&fileTime, &time);
  return time;
}

// A copy of the dialog's own font with bold weight; TitleFont keeps it for deletion.
HFONT BoldFontOf(HWND dialog) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
  font.lfWeight = FW_BOLD;
  return CreateFontIndirectW(&font);
}

void Show(HWND dialog) {
  const CE_USER_NOTIFICATION& reminder = *Notification->pceun;
  SetWindowTextW(dialog, reminder.pwszDialogTitle);
  SetDlgItemTextW(dialog, IDC_TITLE, reminder.pwszDialogTitle);
  SetDlgItemTextW(dialog, IDC_TEXT, reminder.pwszDialogText);
  wchar_t due[32] = {};
  GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &Notification->pcent->stStartTime, nullptr, due, 32);
  SetDlgItemTextW(dialog, IDC_TIME, due);
  TitleFont = BoldFontOf(dialog);
  SendDlgItemMessageW(dialog, IDC_TITLE, WM_SETFONT, reinterpret_cast<WPARAM>(TitleFont), FALSE);
  RECT frame{};
  GetWindowRect(dialog, &frame);
  // Topmost, the full screen width, just below the band, with the template's height kept.
  SetWindowPos(dialog, HWND_TOPMOST, 0, kTaskBarHeight, GetSystemMetrics(SM_CXSCREEN), frame.bottom - frame.top, 0);
  pocket::journal::Record("reminder.show", {{"handle", NotificationHandle},
                                            {"title", Utf8(reminder.pwszDialogTitle)},
                                            {"text", Utf8(reminder.pwszDialogText)}});
  StartAlert(dialog);
}

void Dismiss(HWND dialog) {
  pocket::notify::MarkHandled(NotificationHandle);
  pocket::journal::Record("reminder.dismiss", Handle());
  EndDialog(dialog, IDC_DISMISS);
}

// Moves the registration five minutes past now; its end moves along.
void Snooze(HWND dialog) {
  CE_NOTIFICATION_TRIGGER trigger = *Notification->pcent;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const int64_t start = Ticks(now) + kSnoozeMinutes * kTicksPerMinute;
  // The end keeps its distance from the start: start 9:00, end 9:30 and now 10:00 give a start of
  // 10:05 and an end of 9:30 + 65 minutes = 10:35.
  trigger.stEndTime = FromTicks(Ticks(trigger.stEndTime) + start - Ticks(trigger.stStartTime));
  trigger.stStartTime = FromTicks(start);
  // Re-registers the same notification handle with the moved trigger and the unchanged reminder
  // block.
  CeSetUserNotificationEx(Notification->hNotification, &trigger, Notification->pceun);
  pocket::journal::Record("reminder.snooze", Handle());
  EndDialog(dialog, IDC_SNOOZE);
}

void Close(HWND dialog) {
  pocket::journal::Record("reminder.close", Handle());
  EndDialog(dialog, IDCANCEL);
}

struct Command {
  int id;
  void (*run)(HWND dialog);
};
// The device's close arrives as IDCANCEL, so that path journals without marking the notification
// handled.
constexpr Command kCommands[] = {{IDC_DISMISS, Dismiss}, {IDC_SNOOZE, Snooze}, {IDCANCEL, Close}};

void OnCommand(HWND dialog, int id) {
  // An id missing from the table is ignored.
  for (const Command& command : kCommands)
    if (command.id == id) return command.run(dialog);
}

}  // namespace

INT_PTR CALLBACK ReminderProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      Show(dialog);
      // Enter answers Dismiss: the default button takes the focus.
      SetFocus(GetDlgItem(dialog, IDC_DISMISS));
      // FALSE keeps the dialog manager from moving the focus away from Dismiss again.
      return FALSE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      SetBkColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_INFOBK));
      SetTextColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_INFOTEXT));
      // The returned brush paints the background; the colour settings apply to the static
      // controls' text.
      return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_INFOBK));
    case WM_TIMER:
      if (wparam == kRepeatTimer) RepeatSound(dialog);
      return TRUE;
    case WM_COMMAND:
      OnCommand(dialog, LOWORD(wparam));
      return TRUE;
    case WM_DESTROY:
      // Every way the dialog ends passes here, so the sound and light stop whichever button was
      // pressed.
      StopAlert(dialog);
      DeleteObject(TitleFont);
      return TRUE;
  }
  return FALSE;
}
