// ALNewAlarmNote: the editor of a new alarm note in one tap, without the
// main application. The editor runs inside the library's call; the tool has
// no window of its own and ignores its command line.
#include <windows.h>
#include <aygshell.h>
#include <commctrl.h>

#include <ALNewEditUI.h>
#include <editor_binding.h>

// The classes the editor library's windows may use.
#define EDITOR_CONTROL_CLASSES                                                                       \
  (ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | \
   ICC_DATE_CLASSES)

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), EDITOR_CONTROL_CLASSES};
  InitCommonControlsEx(&controls);
  SHInitExtraControls();

  PFN_CreateAlarmNoteExtern createAlarmNote = NULL;
  HMODULE editor = BindEditorLibrary(EDITOR_CREATE_ALARM_NOTE, &createAlarmNote);
  if (!editor) return 0;
  if (createAlarmNote) createAlarmNote(0);
  FreeLibrary(editor);
  return 0;
}
