// The alarm note on screen: its ink full-screen and on top, the alarm
// running, until the user dismisses, snoozes or deletes it.
#include <windows.h>
#include <aygshell.h>

#include <ALNewEditUI.h>
#include <ALResources.h>
#include <cstdint>

#include <ALTools.h>
#include <Almanor.h>
#include <editor_binding.h>

#include "monitor.h"
#include "resource.h"

namespace {

// The note on screen; one per process.
int NoteId;
// The note's file name, read with the record and needed again when the note is deleted.
CeString NoteFile;
// ReleaseInk frees pbInk with LocalFree and zeroes the whole struct.
ALARMNOTEINK Ink;
HMODULE ResourceLibrary;
CeInkCtrl* InkCtrl;
CMenuBar* MenuBar;

// How the note database is opened, on opening and on closing the note.
constexpr CEPROPID kNoteSortProperty = 3;
constexpr DWORD kNoteOpenFlags = 0;
constexpr int kTitleCapacity = 200;
constexpr DWORD kNoteScreen = SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN;

// Silence and stop-alarm only quiet the alarm and leave the note open; close, snooze and delete
// write or delete the record and end the dialog.
enum class Effect { kIgnore, kClose, kSnooze, kDelete, kSilence, kStopAlarm };

struct NoteCommand {
  WORD first;
  WORD last;
  Effect effect;
};

// Ranges are inclusive; the snooze row covers every command from IDM_SNOOZE_5_MINUTES to
// IDM_SNOOZE_TOMORROW_NOON, the same range whose size snooze.cpp asserts equals its number of
// choices.
constexpr NoteCommand kNoteCommands[] = {
    {IDOK, IDCANCEL, Effect::kClose},
    {IDM_NOTE_DISMISS, IDM_NOTE_DISMISS, Effect::kClose},
    {IDM_SNOOZE_5_MINUTES, IDM_SNOOZE_TOMORROW_NOON, Effect::kSnooze},
    {IDM_NOTE_DELETE, IDM_NOTE_DELETE, Effect::kDelete},
    {IDM_NOTE_SILENCE, IDM_NOTE_SILENCE, Effect::kSilence},
    {IDC_NOTE_INK, IDC_NOTE_INK, Effect::kStopAlarm},
};

// The first row whose range holds the command wins; a command in no row gives kIgnore.
Effect EffectOf(WORD command) {
  for (const NoteCommand& row : kNoteCommands)
    if (command >= row.first && command <= row.last) return row.effect;
  return Effect::kIgnore;
}

// Zeroing leaves pbInk NULL, so a later call frees nothing.
void ReleaseInk() {
  if (Ink.pbInk) LocalFree(Ink.pbInk);
  Ink = {};
}

// Deleting NULL does nothing, so this runs both on a closing command and again after the dialog
// has ended.
void DestroyNoteWindows() {
  delete InkCtrl;
  InkCtrl = NULL;
  delete MenuBar;
  MenuBar = NULL;
}

// Reads the note's file name and its ink: from the file through the editor
// library, else the copy in the record. False when no library loads.
bool ReadNote(CeDb& notes) {
  PFN_LoadAlarmNote loadAlarmNote = NULL;
  HMODULE editor = BindEditorLibrary(EDITOR_LOAD_ALARM_NOTE, &loadAlarmNote);
  if (!editor) return false;
  CeDbRecord record;
  notes.ReadRec(&record);
  record.GetIdVal(ALARM_NOTE_FILE, NoteFile);
  // With no load entry in the library, or a failed load, the ink blob kept in the record is used
  // instead.
  if (!loadAlarmNote || !loadAlarmNote(NoteFile, &Ink)) {
    CEBLOB blob = {};
    if (record.GetIdVal(ALARM_NOTE_INK, blob)) Ink = {blob.dwCount, blob.lpb};
  }
  FreeLibrary(editor);
  return true;
}

// False, which ends the dialog with 0, when the database does not open, no editor library loads or
// no ink was found; a record SeekTo cannot find leaves Ink empty and fails at the cbInk test.
bool OpenNote(HWND dialog) {
  CeDb notes;
  if (!notes.Open(ALMANOR_ALARM_NOTE_DB, kNoteSortProperty, kNoteOpenFlags, NULL)) {
    NoteFailure(GetLastError());
    return false;
  }
  if (notes.SeekTo(static_cast<CEOID>(NoteId)) && !ReadNote(notes)) return false;
  if (Ink.cbInk == 0) return false;
  notes.Close();

  RECT client;
  GetClientRect(dialog, &client);
  InkCtrl = new CeInkCtrl;
  // The control fills the client area under IDC_NOTE_INK, so its WM_COMMAND reaches OnCommand as
  // the stop-alarm effect.
  InkCtrl->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 0, client, dialog, IDC_NOTE_INK, Instance);
  InkCtrl->ClearAll();
  InkCtrl->SetData(Ink.cbInk, Ink.pbInk);
  InkCtrl->SetPenMode_Select();
  InkCtrl->SetPlainBkgnd();
  InkCtrl->SetTypingView();

  WCHAR title[kTitleCapacity] = L"";
  // Without the resource library the title stays empty.
  if (ResourceLibrary) LoadStringW(ResourceLibrary, IDS_ALARM_NOTE_TITLE, title, kTitleCapacity);
  SetWindowTextW(dialog, title);

  SHINITDLGINFO screen = {SHIDIM_FLAGS, dialog, kNoteScreen};
  SHInitDialog(&screen);
  // The input-panel button stays hidden until a closing command shows it again.
  SHFullScreen(dialog, SHFS_HIDESIPBUTTON);
  StartReminderAlarm(dialog);
  MenuBar = new CMenuBar(dialog, ResourceLibrary, IDR_ALARM_NOTE_MENU, 0, 0, 0);
  // Topmost without moving or resizing, so the note stays above other windows while the alarm
  // runs.
  SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  return true;
}

// A failed record delete is noted, yet the note's file is still deleted when the editor library
// offers that entry.
void DeleteNote(CeDb& notes) {
  if (!notes.DeleteRecord(static_cast<CEOID>(NoteId))) NoteFailure(GetLastError());
  PFN_DeleteAlarmNoteFile deleteAlarmNoteFile = NULL;
  HMODULE editor = BindEditorLibrary(EDITOR_DELETE_ALARM_NOTE_FILE, &deleteAlarmNoteFile);
  if (!editor) return;
  if (deleteAlarmNoteFile) deleteAlarmNoteFile(NoteFile);
  FreeLibrary(editor);
}

// The alarm time written as the note closes: the snoozed time, else now.
void UpdateNote(CeDb& notes, HANDLE snooze, const SYSTEMTIME& alarm) {
  if (!notes.SeekTo(static_cast<CEOID>(NoteId))) {
    NoteFailure(GetLastError());
    return;
  }
  CeDbRecord record;
  notes.ReadRec(&record);
  ReleaseInk();
  // The registration handle is kept in the record as a 32-bit value.
  if (snooze) record.SetIdVal(ALARM_NOTE_SNOOZE, static_cast<ULONG>(reinterpret_cast<UINT_PTR>(snooze)), CEVT_UI4);
  FILETIME alarmTime;
  SystemTimeToFileTime(&alarm, &alarmTime);
  record.SetIdVal(ALARM_NOTE_TIME, alarmTime);
  if (!notes.UpdateRec(&record)) NoteFailure(GetLastError());
}

// Every effect stops the alarm first; silence also sets PlayCount past the last play, so a tick
// still due only ends the alarm.
void OnCommand(HWND dialog, WORD command) {
  const Effect effect = EffectOf(command);
  if (effect == Effect::kIgnore) return;
  SYSTEMTIME now;
  GetLocalTime(&now);
  // SnoozeAlarmNote moves now to the snooze time, and UpdateNote writes it: 10:00 with the
  // 15-minute choice becomes 10:15.
  HANDLE snooze = effect == Effect::kSnooze ? SnoozeAlarmNote(command, now, NoteId) : NULL;
  // A failed registration is noted, but the note still closes.
  if (effect == Effect::kSnooze && !snooze) NoteFailure(GetLastError());
  if (effect == Effect::kSilence) PlayCount = SILENCED_PLAY_COUNT;
  StopReminderAlarm(dialog);
  if (effect == Effect::kSilence || effect == Effect::kStopAlarm) return;

  CeDb notes;
  if (!notes.Open(ALMANOR_ALARM_NOTE_DB, kNoteSortProperty, kNoteOpenFlags, NULL)) {
    NoteFailure(GetLastError());
    // Ends with 0 and leaves the windows to ShowAlarmNote's clean-up.
    EndDialog(dialog, 0);
    return;
  }
  if (effect == Effect::kDelete) DeleteNote(notes);
  else UpdateNote(notes, snooze, now);
  notes.Close();

  SHFullScreen(dialog, SHFS_SHOWSIPBUTTON);
  DestroyNoteWindows();
  EndDialog(dialog, command);
}

// WM_INITMENUPOPUP grays the snooze choices whose time is already past.
INT_PTR CALLBACK AlarmNoteDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      if (!OpenNote(dialog)) EndDialog(dialog, 0);
      return TRUE;
    case WM_COMMAND:
      OnCommand(dialog, LOWORD(wParam));
      return TRUE;
    case WM_INITMENUPOPUP: {
      SYSTEMTIME now;
      GetLocalTime(&now);
      EnableSnoozeChoices(reinterpret_cast<HMENU>(wParam), now);
      return TRUE;
    }
  }
  return FALSE;
}

// An optional sign, then digits until a non-digit; past INT32_MAX the value is clamped:
// "-99999999999" gives INT32_MIN, "99999999999" gives INT32_MAX, "12ab" gives 12, "" gives 0.
int NoteIdOf(LPCWSTR text) {
  LONGLONG value = 0;
  const bool negative = *text == L'-';
  if (negative || *text == L'+') ++text;
  for (; *text >= L'0' && *text <= L'9' && value <= INT32_MAX; ++text) value = value * 10 + (*text - L'0');
  if (value > INT32_MAX) value = negative ? INT32_MAX + 1LL : INT32_MAX;
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

// The globals are reset first because they hold one note per process; the dialog runs only for
// "AlarmNote" with its template found, else the result is 0.
INT_PTR ShowAlarmNote(LPCWSTR first, LPCWSTR second) {
  ResetReminderAlarm();
  InkCtrl = NULL;
  MenuBar = NULL;
  ReleaseInk();
  NoteFile.Empty();
  NoteId = NoteIdOf(second);
  // The resource library supplies the title and the menu.
  ResourceLibrary = LoadLibraryW(RESOURCE_LIBRARY);

  INT_PTR result = 0;
  if (lstrcmpiW(first, L"AlarmNote") == 0) {
    HRSRC found = FindResourceW(Instance, MAKEINTRESOURCEW(IDD_ALARM_NOTE), RT_DIALOG);
    auto* layout = found ? static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(Instance, found))) : NULL;
    if (layout) result = DialogBoxIndirectParamW(Instance, layout, NULL, AlarmNoteDlgProc, 0);
  }
  // A note that ended without a closing command still leaves nothing behind.
  DestroyNoteWindows();
  ReleaseInk();
  if (ResourceLibrary) FreeLibrary(ResourceLibrary);
  ResourceLibrary = NULL;
  return result;
}
