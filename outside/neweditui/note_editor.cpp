// The new alarm note's editor: the user writes the note with the stylus and
// picks when its alarm rings. Saving writes the note file, adds the note's
// record and registers its first alarm, which starts the monitor.
#include <windows.h>
#include <aygshell.h>
#include <notify.h>

#include <cwchar>

#include <ALTools.h>
#include <Almanor.h>
#include <editor_binding.h>

#include "editor.h"
#include "resource.h"

namespace {

// When the alarm rings: a span from now, or an hour `days` after today.
struct AlarmChoice {
  // The combo box gets these texts in table order, so its selection index is also the index into
  // kAlarmChoices.
  const WCHAR* text;
  // A nonzero value takes the span branch of AlarmTime; zero uses days and hour instead.
  LONG seconds;
  LONG days;
  WORD hour;
};

// The first entry is the default, because InitEditor selects index 0.
constexpr AlarmChoice kAlarmChoices[] = {
    {L"In 5 minutes", 300, 0, 0},  {L"In 15 minutes", 900, 0, 0}, {L"In 30 minutes", 1800, 0, 0},
    {L"In 1 hour", 3600, 0, 0},    {L"In 2 hours", 7200, 0, 0},   {L"Tomorrow 8 AM", 0, 1, 8},
    {L"Tomorrow noon", 0, 1, 12},
};

// MapDialogRect turns these into pixels for this dialog's font before the ink control is created.
const RECT kInkArea = {4, 4, 156, 128};  // dialog units
const WCHAR kNoteFolder[] = L"\\My Documents";

// Created in InitEditor and deleted on WM_DESTROY, so it is valid only while the editor dialog
// exists.
CeInkCtrl* Ink;

// "Tomorrow 8 AM" has seconds 0, days 1 and hour 8, so it gives the next day at 08:00:00.000; "In
// 15 minutes" passes 900 to addtime instead.
SYSTEMTIME AlarmTime(const AlarmChoice& choice) {
  SYSTEMTIME time;
  GetLocalTime(&time);
  if (choice.seconds) {
    addtime(time, choice.seconds);
    return time;
  }
  incrementday(time, choice.days);
  time.wHour = choice.hour;
  time.wMinute = time.wSecond = time.wMilliseconds = 0;
  return time;
}

// Opens the notes database by name, creating it on first use; INVALID_HANDLE_VALUE means neither
// open nor create worked.
HANDLE OpenNotes() {
  CEOID oid = 0;
  WCHAR name[] = ALMANOR_ALARM_NOTE_DB;
  HANDLE notes = CeOpenDatabase(&oid, name, 0, 0, NULL);
  if (notes != INVALID_HANDLE_VALUE) return notes;
  if (!CeCreateDatabase(name, 0, 0, NULL)) return INVALID_HANDLE_VALUE;
  return CeOpenDatabase(&oid, name, 0, 0, NULL);
}

// The record first, so the file can carry the record's number in its name.
CEOID AddNote(HANDLE notes, const SYSTEMTIME& alarm, std::vector<BYTE>& ink) {
  CEPROPVAL values[2] = {};
  values[0].propid = MAKELONG(CEVT_FILETIME, ALARM_NOTE_TIME);
  SystemTimeToFileTime(&alarm, &values[0].val.filetime);
  values[1].propid = MAKELONG(CEVT_BLOB, ALARM_NOTE_INK);
  // The blob points into the vector's buffer, so `ink` must outlive the write.
  values[1].val.blob = {static_cast<DWORD>(ink.size()), ink.data()};
  return CeWriteRecordProps(notes, 0, 2, values);
}

BOOL NameNoteFile(HANDLE notes, CEOID note, LPWSTR file) {
  CEPROPVAL value = {};
  value.propid = MAKELONG(CEVT_LPWSTR, ALARM_NOTE_FILE);
  value.val.lpwstr = file;
  return CeWriteRecordProps(notes, note, 1, &value) != 0;
}

BOOL SaveNote(HWND editor) {
  LRESULT chosen = SendDlgItemMessageW(editor, IDC_ALARM_WHEN, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives -1 when nothing is selected; that case, or any out-of-range index, falls
  // back to the first choice.
  if (chosen < 0 || chosen >= static_cast<LRESULT>(sizeof(kAlarmChoices) / sizeof(kAlarmChoices[0]))) chosen = 0;
  const SYSTEMTIME alarm = AlarmTime(kAlarmChoices[chosen]);
  std::vector<BYTE> ink = Ink->GetData();

  HANDLE notes = OpenNotes();
  if (notes == INVALID_HANDLE_VALUE) return FALSE;
  const CEOID note = AddNote(notes, alarm, ink);
  WCHAR file[MAX_PATH];
  // Record 42, for example, gives "\My Documents\Alarm Note 42.ink".
  swprintf(file, MAX_PATH, L"%ls\\Alarm Note %u.ink", kNoteFolder, static_cast<unsigned>(note));
  CreateDirectoryW(kNoteFolder, NULL);
  // The record keeps the ink itself too, so a lost file loses no note.
  const BOOL saved = note && WriteNoteFile(file, ink) && NameNoteFile(notes, note, file);
  CloseHandle(notes);
  // The alarm is registered only after the record and file are saved, with the record id as the
  // note's number.
  return saved && RegisterAlarmNoteStart(static_cast<int>(note), alarm) != NULL;
}

void InitEditor(HWND editor) {
  SHINITDLGINFO screen = {SHIDIM_FLAGS, editor, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN};
  SHInitDialog(&screen);
  RECT area = kInkArea;
  MapDialogRect(editor, &area);
  Ink = new CeInkCtrl;
  Ink->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 0, area, editor, IDC_EDITOR_INK, EditorModule());
  Ink->SetPenMode_Write();
  for (const AlarmChoice& choice : kAlarmChoices)
    SendDlgItemMessageW(editor, IDC_ALARM_WHEN, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.text));
  SendDlgItemMessageW(editor, IDC_ALARM_WHEN, CB_SETCURSEL, 0, 0);
}

void OnCommand(HWND editor, WORD command) {
  switch (command) {
    case IDC_CLEAR_INK:
      Ink->ClearAll();
      break;
    case IDOK:
      // An empty note is refused and the dialog stays open; a failed save also keeps it open.
      if (Ink->IsEmpty()) MessageBoxW(editor, L"Write the note first.", L"New Alarm Note", MB_OK);
      else if (SaveNote(editor)) EndDialog(editor, IDOK);
      else MessageBoxW(editor, L"The note could not be saved.", L"New Alarm Note", MB_OK);
      break;
    case IDCANCEL:
      EndDialog(editor, IDCANCEL);
      break;
  }
}

INT_PTR CALLBACK NoteEditorDlgProc(HWND editor, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      InitEditor(editor);
      return TRUE;
    case WM_COMMAND:
      OnCommand(editor, LOWORD(wParam));
      return TRUE;
    case WM_DESTROY:
      // Clearing the pointer keeps a later run from seeing the deleted control.
      delete Ink;
      Ink = NULL;
      return TRUE;
  }
  return FALSE;
}

}  // namespace

// No owner window; the result is the IDOK or IDCANCEL passed to EndDialog.
INT_PTR RunNoteEditor() {
  return DialogBoxParamW(EditorModule(), MAKEINTRESOURCEW(IDD_NOTE_EDITOR), NULL, NoteEditorDlgProc, 0);
}
