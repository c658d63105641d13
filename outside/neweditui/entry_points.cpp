// The editor library's entry points, looked up by name. The system calls
// three of them; the others belong to the main application's editors and
// answer 0 here.
#include "editor.h"

HINSTANCE EditorModule() { return GetModuleHandleW(EDITOR_LIBRARY); }

extern "C" BOOL LoadAlarmNote(LPCWSTR noteFile, ALARMNOTEINK* ink) { return ReadNoteFile(noteFile, ink); }

extern "C" void DeleteAlarmNoteFile(LPCWSTR noteFile) {
  if (noteFile && *noteFile) DeleteFileW(noteFile);
}

extern "C" int CreateAlarmNoteExtern(int) { return static_cast<int>(RunNoteEditor()); }

extern "C" int DisplayAlarmNoteWindowExtern(int) { return 0; }
extern "C" int DisplayAppointmentWindowExtern(int) { return 0; }
extern "C" int CreateAppointmentExtern(int) { return 0; }
extern "C" int DisplayTaskWindowExtern(int) { return 0; }
extern "C" int CreateTaskExtern(int) { return 0; }
extern "C" int DisplayContactWindowExtern(int) { return 0; }
extern "C" int CreateContactExtern(int) { return 0; }
