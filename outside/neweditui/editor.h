// The editor library's own parts: note files and the new-note editor.
#pragma once
#include <windows.h>

#include <vector>

#include <ALNewEditUI.h>

// The library's module, for its dialog template.
HINSTANCE EditorModule();

// A note file holds the ink in its stored form and nothing else. Reading
// refuses a missing, oversized or damaged file.
BOOL ReadNoteFile(LPCWSTR noteFile, ALARMNOTEINK* ink);
BOOL WriteNoteFile(LPCWSTR noteFile, const std::vector<BYTE>& ink);

// Runs the modal new-note editor; IDOK when a note was saved.
INT_PTR RunNoteEditor();
