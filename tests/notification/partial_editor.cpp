// An editor library without CreateAppointmentExtern, installed in tests as
// the first library the monitor tries; it loads no note file.
#include <ALNewEditUI.h>

extern "C" BOOL LoadAlarmNote(LPCWSTR, ALARMNOTEINK*) { return FALSE; }
extern "C" void DeleteAlarmNoteFile(LPCWSTR) {}
