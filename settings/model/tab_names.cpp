/*
 * Splits the stored tab-name text into its slots in two passes: it measures every piece first and
 * copies only after all of them fit, so an overlong name clears every slot instead of leaving some
 * filled.
 */
#include "tab_names.h"

#include <cstddef>

namespace {

bool IsTabSeparator(WCHAR c) { return c == ALMANOR_TAB_SEPARATOR; }

}  // namespace

bool SplitTabNames(LPCWSTR text, WCHAR (&names)[TAB_COUNT][TAB_NAME_CHARS]) {
  bool readable = text != nullptr;
  LPCWSTR pieces[TAB_COUNT] = {};
  size_t lengths[TAB_COUNT] = {};
  int count = 0;
  // Text after the TAB_COUNT-th piece is never measured, so an overlong name there does not fail
  // the split.
  for (LPCWSTR cursor = text; readable && *cursor && count < TAB_COUNT;) {
    while (IsTabSeparator(*cursor)) ++cursor;
    if (!*cursor) break;
    LPCWSTR start = cursor;
    while (*cursor && !IsTabSeparator(*cursor)) ++cursor;
    pieces[count] = start;
    lengths[count] = static_cast<size_t>(cursor - start);
    // A name of exactly TAB_NAME_CHARS characters also fails, because the slot would have no room
    // for its terminating zero.
    if (lengths[count] >= TAB_NAME_CHARS) readable = false;
    ++count;
  }
  if (!readable) {
    for (WCHAR(&slot)[TAB_NAME_CHARS] : names) slot[0] = L'\0';
    return false;
  }
  for (int i = 0; i < count; ++i) {
    for (size_t c = 0; c < lengths[i]; ++c) names[i][c] = pieces[i][c];
    names[i][lengths[i]] = L'\0';
  }
  return true;
}
