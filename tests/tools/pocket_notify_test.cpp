/*
 * Schedules three notifications through the device's notification calls and checks how `pocket
 * notify` reports and clears them. The three are a timed entry with an empty user notification, a
 * reminder with title, text and sound, and a run at a sync-end event. `notify list --json` is
 * compared as parsed JSON, so key order and spacing do not matter, but the order of the array
 * does. One entry is then cleared by its handle, and the test checks the listing and the
 * notification call both see it gone.
 */
#include <notify.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/device_fixture.h"

namespace {

using nlohmann::json;
using PocketNotifyTest = pocket::testing::DeviceTest;

TEST_F(PocketNotifyTest, NotifyListShowsEveryKindAndClearRemovesOne) {
  SYSTEMTIME when{2026, 12, 0, 16, 15, 20, 10, 0};
  CE_NOTIFICATION_TRIGGER trigger{52, CNT_TIME, 0, const_cast<LPWSTR>(L"ALNotification.exe"),
                                  const_cast<LPWSTR>(L"AlarmNote 17"), when, when};
  CE_USER_NOTIFICATION silent{};
  HANDLE timed = CeSetUserNotificationEx(nullptr, &trigger, &silent);
  wchar_t sound[] = L"Alarm1.wav";
  CE_USER_NOTIFICATION reminder{29, const_cast<LPWSTR>(L"Task Reminder"), const_cast<LPWSTR>(L"Buy milk"), sound, 22, 0};
  // The listing still shows hour 15 for the timed entry, so changing `when` here affects only the
  // reminder set next.
  when.wHour = 9;
  HANDLE user = CeSetUserNotification(nullptr, const_cast<LPWSTR>(L"TASKS.EXE"), &when, &reminder);
  // This registration returns no handle, yet the listing expects it at id(user) + 1, so handles
  // are taken one after another.
  ASSERT_TRUE(CeRunAppAtEvent(const_cast<LPWSTR>(L"ALNotification.exe"), NOTIFICATION_EVENT_SYNC_END));

  std::string out;
  ASSERT_EQ(Pocket("notify list --json", &out), 0);
  // The handle's numeric value, as the JSON listing prints it and as `notify clear` takes it.
  auto id = [](HANDLE h) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h)); };
  EXPECT_EQ(json::parse(out), json::parse(R"([
      {"handle": )" + std::to_string(id(timed)) + R"(, "application": "ALNotification.exe", "arguments": "AlarmNote 17",
       "type": "time", "event": 0, "start": "2026-12-16 15:20:10", "end": "2026-12-16 15:20:10", "flags": 0,
       "title": "", "text": "", "sound": "", "status": "pending"},
      {"handle": )" + std::to_string(id(user)) + R"(, "application": "TASKS.EXE", "arguments": "", "type": "user",
       "event": 0, "start": "2026-12-16 09:20:10", "end": "2026-12-16 09:20:10", "flags": 29,
       "title": "Task Reminder", "text": "Buy milk", "sound": "Alarm1.wav", "status": "pending"},
      {"handle": )" + std::to_string(id(user) + 1) + R"(, "application": "ALNotification.exe", "arguments": "",
       "type": "event", "event": 2, "start": null, "end": null, "flags": 0, "title": "", "text": "", "sound": "",
       "status": "pending"}])"));

  ASSERT_EQ(Pocket("notify clear " + std::to_string(id(timed))), 0);
  // Clearing a handle that is already gone is a failure (1), and a handle that is not a number is
  // a usage error (2).
  EXPECT_EQ(Pocket("notify clear " + std::to_string(id(timed))), 1);
  EXPECT_EQ(Pocket("notify clear x"), 2);
  ASSERT_EQ(Pocket("notify list --json", &out), 0);
  EXPECT_EQ(json::parse(out).size(), 2u);
  // Starting at 1 shows that the failed call below really wrote 0 into `needed`.
  DWORD needed = 1;
  EXPECT_FALSE(CeGetUserNotification(timed, 0, &needed, nullptr));
  EXPECT_EQ(needed, 0u);
}

}  // namespace
