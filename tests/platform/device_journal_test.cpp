// DeviceJournalW: any program writes an entry of its own to the device's
// journal; what is not an event with an object of fields is refused.
#include <devjournal.h>

#include "kernel/journal.h"
#include "support/device_fixture.h"

namespace pocket {
namespace {

using DeviceJournal = testing::DeviceTest;

TEST_F(DeviceJournal, WritesTheEventWithItsFieldsAndRefusesTheRest) {
  struct Case {
    const wchar_t* event;
    const wchar_t* fields;
    bool written;
  };
  const Case cases[] = {
      {L"stand.in", L"{\"message\":16,\"lparam\":-1,\"text\":\"\u2026\"}", true},
      {L"stand.in", nullptr, true},
      {L"stand.in", L"[1, 2]", false},
      {L"stand.in", L"{\"unclosed\":", false},
      {L"", L"{}", false},
      {nullptr, L"{}", false},
  };
  for (const Case& c : cases) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(DeviceJournalW(c.event, c.fields) != FALSE, c.written);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.written ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER));
  }
  std::vector<journal::Entry> entries = journal::Read();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].event, "stand.in");
  EXPECT_EQ(entries[0].fields, (nlohmann::json{{"message", 16}, {"lparam", -1}, {"text", "\u2026"}}));
  EXPECT_EQ(entries[1].fields, nlohmann::json::object());
}

}  // namespace
}  // namespace pocket
