/*
 * Loads the question's string, cut to fit 255 characters, into a Yes/No message box.
 */
#include "question.h"

#include "page_host.h"

#define QUESTION_CAPACITY 256

bool AskYesNo(HWND page, UINT question) {
  WCHAR text[QUESTION_CAPACITY];
  LoadStringW(Instance, question, text, QUESTION_CAPACITY);
  return MessageBoxW(page, text, L"", MB_YESNO | MB_ICONQUESTION) == IDYES;
}
