// An editor library without CreateAppointmentExtern, installed in tests as
// the first library the programs try; it loads no note file, and its new
// note is a message box, so a test sees that it was opened.
#include <ALNewEditUI.h>

extern "C" BOOL LoadAlarmNote(LPCWSTR, ALARMNOTEINK*) { return FALSE; }
extern "C" void DeleteAlarmNoteFile(LPCWSTR) {}
extern "C" int CreateAlarmNoteExtern(int) { return MessageBoxW(NULL, L"A new note", L"Partial editor", MB_OK); }
