// DeviceJournalW: the journal call every program may make.
#include <devjournal.h>

#include "kernel/journal.h"
#include "kernel/text.h"

// Null fields stands for an empty object; parsing with exceptions off turns malformed JSON into a
// discarded value, which is not an object and so is rejected.
extern "C" BOOL WINAPI DeviceJournalW(LPCWSTR event, LPCWSTR fields) {
  nlohmann::json parsed = fields ? nlohmann::json::parse(pocket::text::ToUtf8(fields), nullptr, false)
                                 : nlohmann::json::object();
  if (!event || !*event || !parsed.is_object()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  pocket::journal::Record(pocket::text::ToUtf8(event), parsed);
  return TRUE;
}
