/*
 * Tests the handheld notification API: timed reminders, event registrations, replacement through
 * an existing handle, handling by application, and persistence with journalling. Each test
 * registers notifications through the Ce* entry points and then checks the stored records through
 * the notify service (Find, List, Due, ForEvent) and the notify.* journal lines. Handles returned
 * by the API are checked as the 32-bit identifiers the service keys its records by. A reading test
 * asks for the size first and then fetches one self-contained block. Within a test, registrations
 * accumulate, so counts and orders include everything registered earlier in the same test.
 */
#include <notify.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/journal.h"
#include "notify/service.h"
#include "store/store.h"
#include "support/device_fixture.h"

namespace {

using pocket::testing::DeviceTest;
namespace notify = pocket::notify;

// Day of week and milliseconds are passed as 0, so any wDayOfWeek read back must have been
// computed by the service.
SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second = 0) {
  return {year, month, 0, day, hour, minute, second, 0};
}

// Builds a zero-initialised CNT_TIME trigger whose start and end are the same instant; the
// const_casts only satisfy the API's non-const pointer fields.
CE_NOTIFICATION_TRIGGER TimeTrigger(const wchar_t* app, const wchar_t* args, SYSTEMTIME when) {
  CE_NOTIFICATION_TRIGGER trigger{};
  trigger.dwSize = 52;  // as the handheld's programs compute it
  trigger.dwType = CNT_TIME;
  trigger.lpszApplication = const_cast<LPWSTR>(app);
  trigger.lpszArguments = const_cast<LPWSTR>(args);
  trigger.stStartTime = when;
  trigger.stEndTime = when;
  return trigger;
}

// Handles are compared with the service's uint32_t record ids, so the pointer value is narrowed to
// its low 32 bits.
uint32_t Id(HANDLE handle) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)); }

// Keeps only events in the notify. family and renders each as the event name, a space, and the
// JSON dump of its fields, so tests can compare whole lines.
std::vector<std::string> JournalLines() {
  std::vector<std::string> lines;
  for (const auto& entry : pocket::journal::Read()) {
    if (entry.event.starts_with("notify.")) lines.push_back(entry.event + " " + entry.fields.dump());
  }
  return lines;
}

class NotifyTest : public DeviceTest {
 protected:
  // A task reminder as the monitor registers it.
  HANDLE AddReminder(SYSTEMTIME when) {
    // PUN_VIBRATE is left out of the flags; the reading test expects the stored ActionFlags to
    // equal exactly this combination.
    CE_USER_NOTIFICATION user{};
    user.ActionFlags = PUN_LED | PUN_DIALOG | PUN_SOUND | PUN_REPEAT;
    user.pwszDialogTitle = const_cast<LPWSTR>(L"Task Reminder");
    user.pwszDialogText = const_cast<LPWSTR>(L"Buy milk");
    user.pwszSound = sound_;
    user.nMaxSound = 22;
    return CeSetUserNotification(nullptr, const_cast<LPWSTR>(L"TASKS.EXE"), &when, &user);
  }
  // A member array, so the pointer stored in pwszSound stays valid for the fixture's lifetime.
  wchar_t sound_[11] = L"Alarm1.wav";
};

// Covers the two-call protocol: a null buffer of size 0 fails and reports the size; a buffer of
// that size then receives a header whose pointers all point back inside the same block.
TEST_F(NotifyTest, SizeQueryThenOneBlockHoldingEverything) {
  HANDLE handle = AddReminder(At(2026, 12, 16, 9, 45));
  ASSERT_NE(handle, nullptr);

  struct Case {
    HANDLE handle;
    DWORD bufferSize;
    bool expectNeeded;
    DWORD error;
  };
  // A valid handle reports a nonzero size with ERROR_INSUFFICIENT_BUFFER; an unknown or null
  // handle fails with ERROR_INVALID_HANDLE and must leave the needed size at 0.
  const Case cases[] = {
      {handle, 0, true, ERROR_INSUFFICIENT_BUFFER},
      {reinterpret_cast<HANDLE>(uintptr_t{9999}), 0, false, ERROR_INVALID_HANDLE},
      {nullptr, 0, false, ERROR_INVALID_HANDLE},
  };
  for (const Case& c : cases) {
    // Starts at 12345 so a case expecting no size proves the call wrote 0 rather than leaving the
    // output untouched.
    DWORD needed = 12345;
    EXPECT_FALSE(CeGetUserNotification(c.handle, c.bufferSize, &needed, nullptr));
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(needed > 0, c.expectNeeded);
  }

  // The return value is ignored here because the size query always fails by design; only needed
  // matters.
  DWORD needed = 0;
  CeGetUserNotification(handle, 0, &needed, nullptr);
  std::vector<BYTE> block(needed);
  DWORD again = 0;
  ASSERT_TRUE(CeGetUserNotification(handle, needed, &again, block.data()));
  EXPECT_EQ(again, needed);
  // Half-open range check: a pointer is inside only if it is at or after the first byte and before
  // the end of the block.
  auto inside = [&](const void* p) { return p >= block.data() && p < block.data() + block.size(); };
  auto* header = reinterpret_cast<CE_NOTIFICATION_INFO_HEADER*>(block.data());
  EXPECT_EQ(header->hNotification, handle);
  EXPECT_EQ(header->dwStatus, 0u);
  ASSERT_TRUE(inside(header->pcent) && inside(header->pceun));
  const CE_NOTIFICATION_TRIGGER& trigger = *header->pcent;
  const CE_USER_NOTIFICATION& user = *header->pceun;
  ASSERT_TRUE(inside(trigger.lpszApplication) && inside(user.pwszDialogText) && inside(user.pwszSound));
  // A notification set with CeSetUserNotification reads back as CNT_CLASSICTIME, not the CNT_TIME
  // used by CeSetUserNotificationEx triggers.
  EXPECT_EQ(trigger.dwType, static_cast<DWORD>(CNT_CLASSICTIME));
  EXPECT_STREQ(trigger.lpszApplication, L"TASKS.EXE");
  EXPECT_EQ(trigger.stStartTime.wHour, 9);
  EXPECT_EQ(trigger.stStartTime.wMinute, 45);
  // Since At passed 0 here, this checks that the service filled in the weekday for 2026-12-16.
  EXPECT_EQ(trigger.stStartTime.wDayOfWeek, 3);  // a Wednesday
  // The numeric form of the four PUN_ flags AddReminder registered, read back unchanged.
  EXPECT_EQ(user.ActionFlags, 29u);
  EXPECT_STREQ(user.pwszDialogTitle, L"Task Reminder");
  EXPECT_STREQ(user.pwszDialogText, L"Buy milk");
  EXPECT_STREQ(user.pwszSound, L"Alarm1.wav");
  // nMaxSound is stored and returned as given, independent of the sound string's length.
  EXPECT_EQ(user.nMaxSound, 22u);
}

// The monitor's second scan: read the block, move its start time, hand it back.
TEST_F(NotifyTest, ReplacingThroughTheHandleKeepsItAndDropsTheOldTimes) {
  HANDLE handle = AddReminder(At(2026, 12, 16, 9, 45));
  HANDLE other = AddReminder(At(2026, 12, 17, 8, 0));
  DWORD needed = 0;
  CeGetUserNotification(handle, 0, &needed, nullptr);
  auto* block = static_cast<BYTE*>(LocalAlloc(LPTR, needed));
  ASSERT_TRUE(CeGetUserNotification(handle, needed, &needed, block));
  auto* header = reinterpret_cast<CE_NOTIFICATION_INFO_HEADER*>(block);
  // Only the start time changes; the end time in the block still holds the original 09:45.
  header->pcent->stStartTime = At(2026, 12, 18, 7, 30);
  // Passing an existing handle replaces that record in place and returns the same handle rather
  // than creating a new one.
  EXPECT_EQ(CeSetUserNotificationEx(header->hNotification, header->pcent, header->pceun), handle);
  LocalFree(block);

  auto replaced = notify::Find(Id(handle));
  ASSERT_TRUE(replaced);
  EXPECT_EQ(notify::FormatTime(*replaced->startMs), "2026-12-18 07:30:00");
  EXPECT_EQ(notify::FormatTime(*replaced->endMs), "2026-12-16 09:45:00");  // only the start moves
  EXPECT_EQ(replaced->text, "Buy milk");
  // Replacement added nothing: the list still holds just the two reminders.
  EXPECT_EQ(notify::List().size(), 2u);
  std::vector<uint32_t> due;
  for (const auto& r : notify::Due()) due.push_back(r.handle);
  // Due is ordered by start time, so the other reminder (Dec 17 08:00) now precedes the moved one
  // (Dec 18 07:30).
  EXPECT_EQ(due, std::vector<uint32_t>({Id(other), Id(handle)}));

  CE_NOTIFICATION_TRIGGER trigger = TimeTrigger(L"ALNotification.exe", L"AlarmNote 5", At(2026, 12, 16, 9, 0));
  // Replacing through a handle the service never issued fails with null and ERROR_INVALID_HANDLE
  // instead of registering a new notification.
  EXPECT_EQ(CeSetUserNotificationEx(reinterpret_cast<HANDLE>(uintptr_t{9999}), &trigger, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A scan after every sync hands each reminder back: only a new time rings again.
TEST_F(NotifyTest, AReplacementKeepsTheAnswerUnlessTheTimeMoves) {
  struct Case {
    notify::Status before;
    SYSTEMTIME moveTo;
    notify::Status after;
  };
  const SYSTEMTIME first = At(2026, 12, 16, 9, 45);
  // The first three cases hand back the same start time and keep the status; the last two move it,
  // earlier or later, and both reset to kPending.
  const Case cases[] = {
      {notify::Status::kHandled, first, notify::Status::kHandled},
      {notify::Status::kFired, first, notify::Status::kFired},
      {notify::Status::kPending, first, notify::Status::kPending},
      {notify::Status::kHandled, At(2026, 12, 16, 9, 30), notify::Status::kPending},
      {notify::Status::kFired, At(2026, 12, 17, 9, 45), notify::Status::kPending},
  };
  // Each case registers a fresh reminder, so cases do not share a record's status.
  for (const Case& c : cases) {
    HANDLE handle = AddReminder(first);
    // kHandled is reached by marking the reminder fired first and then handled; kPending needs
    // neither step.
    if (c.before != notify::Status::kPending) {
      ASSERT_TRUE(notify::MarkFired(Id(handle)));
    }
    if (c.before == notify::Status::kHandled) {
      ASSERT_TRUE(notify::MarkHandled(Id(handle)));
    }
    DWORD needed = 0;
    CeGetUserNotification(handle, 0, &needed, nullptr);
    std::vector<BYTE> block(needed);
    ASSERT_TRUE(CeGetUserNotification(handle, needed, &needed, block.data()));
    auto* header = reinterpret_cast<CE_NOTIFICATION_INFO_HEADER*>(block.data());
    header->pcent->stStartTime = c.moveTo;
    ASSERT_EQ(CeSetUserNotificationEx(handle, header->pcent, header->pceun), handle);
    EXPECT_EQ(notify::Find(Id(handle))->status, c.after)
        << notify::StatusName(c.before) << " moved to " << c.moveTo.wDay << " " << c.moveTo.wHour << ":"
        << c.moveTo.wMinute;
  }
}

// Each case spoils one field of an otherwise valid trigger; every one must fail with
// ERROR_INVALID_PARAMETER and leave nothing stored.
TEST_F(NotifyTest, RefusesTriggersThatDescribeNothing) {
  struct Case {
    const char* what;
    void (*spoil)(CE_NOTIFICATION_TRIGGER&);
  };
  // The event case relies on the zero-initialised dwEvent, so a CNT_EVENT trigger names no event
  // at all.
  const Case cases[] = {
      {"size", [](CE_NOTIFICATION_TRIGGER& t) { t.dwSize = 40; }},
      {"no application", [](CE_NOTIFICATION_TRIGGER& t) { t.lpszApplication = nullptr; }},
      {"impossible time", [](CE_NOTIFICATION_TRIGGER& t) { t.stStartTime.wMonth = 13; }},
      {"unknown type", [](CE_NOTIFICATION_TRIGGER& t) { t.dwType = 9; }},
      {"event none", [](CE_NOTIFICATION_TRIGGER& t) { t.dwType = CNT_EVENT; }},
  };
  for (const Case& c : cases) {
    CE_NOTIFICATION_TRIGGER trigger = TimeTrigger(L"ALNotification.exe", L"", At(2026, 12, 16, 9, 0));
    c.spoil(trigger);
    EXPECT_EQ(CeSetUserNotificationEx(nullptr, &trigger, nullptr), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.what;
  }
  // None of the rejected triggers left a partial record behind.
  EXPECT_TRUE(notify::List().empty());
}

TEST_F(NotifyTest, RunAppAtEventRegistersOnceAndNoneRemovesAll) {
  struct Step {
    const wchar_t* app;
    LONG event;
    size_t registeredForSync;
  };
  // Application names match case-insensitively, a registration for another event leaves the sync
  // registration in place, and NOTIFICATION_EVENT_NONE drops every event the named application
  // registered.
  const Step steps[] = {
      {L"ALNotification.exe", NOTIFICATION_EVENT_SYNC_END, 1},
      {L"alnotification.EXE", NOTIFICATION_EVENT_SYNC_END, 1},  // the same application
      {L"ALNotification.exe", NOTIFICATION_EVENT_TIME_CHANGE, 1},
      {L"Other.exe", NOTIFICATION_EVENT_SYNC_END, 2},
      {L"ALNotification.exe", NOTIFICATION_EVENT_NONE, 1},
  };
  for (const Step& step : steps) {
    EXPECT_TRUE(CeRunAppAtEvent(const_cast<LPWSTR>(step.app), step.event));
    EXPECT_EQ(notify::ForEvent(NOTIFICATION_EVENT_SYNC_END).size(), step.registeredForSync);
  }
  // The time-change registration from the third step was removed by the final NONE step along with
  // the sync one.
  EXPECT_TRUE(notify::ForEvent(NOTIFICATION_EVENT_TIME_CHANGE).empty());
  EXPECT_EQ(notify::ForEvent(NOTIFICATION_EVENT_SYNC_END).front().application, "Other.exe");
  // The NONE request is itself journalled as a notify.event line with notification_event 0.
  EXPECT_EQ(JournalLines().back(), "notify.event {\"application\":\"ALNotification.exe\",\"notification_event\":0}");
}

TEST_F(NotifyTest, HandlingMarksOnlyTheApplicationsFiredNotifications) {
  CE_NOTIFICATION_TRIGGER trigger = TimeTrigger(L"ALNotification.exe", L"AlarmNote 5", At(2026, 12, 16, 9, 0));
  // The same trigger registered twice yields two distinct handles; duplicates are not merged.
  uint32_t fired = Id(CeSetUserNotificationEx(nullptr, &trigger, nullptr));
  uint32_t pending = Id(CeSetUserNotificationEx(nullptr, &trigger, nullptr));
  uint32_t otherApp = Id(AddReminder(At(2026, 12, 16, 9, 0)));
  ASSERT_TRUE(notify::MarkFired(fired));
  ASSERT_TRUE(notify::MarkFired(otherApp));
  // Handling applies to the named application only, and within it only to notifications already
  // marked fired.
  EXPECT_TRUE(CeHandleAppNotifications(const_cast<LPWSTR>(L"ALNotification.exe")));

  const std::pair<uint32_t, notify::Status> expected[] = {
      {fired, notify::Status::kHandled},
      {pending, notify::Status::kPending},  // a snooze registered before exiting still fires
      {otherApp, notify::Status::kFired},
  };
  for (auto [handle, status] : expected) EXPECT_EQ(notify::Find(handle)->status, status) << handle;
}

TEST_F(NotifyTest, RegistrationsSurviveARestartAndEveryRequestIsJournalled) {
  // Cleared so the final comparison sees only this test's journal lines, in order.
  pocket::journal::Clear();
  CE_NOTIFICATION_TRIGGER trigger = TimeTrigger(L"ALNotification.exe", L"AlarmNote 17", At(2026, 12, 16, 15, 20, 10));
  HANDLE handle = CeSetUserNotificationEx(nullptr, &trigger, nullptr);
  ASSERT_NE(handle, nullptr);
  trigger.stStartTime = At(2026, 12, 16, 16, 0);
  ASSERT_EQ(CeSetUserNotificationEx(handle, &trigger, nullptr), handle);
  CeRunAppAtEvent(const_cast<LPWSTR>(L"ALNotification.exe"), NOTIFICATION_EVENT_SYNC_END);
  // Closing the store drops the connection; the List call below has to read the registrations back
  // from storage.
  pocket::store::Close();

  // List also returns event registrations: the timed notification comes first, then the CNT_EVENT
  // record from CeRunAppAtEvent.
  auto kept = notify::List();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].arguments, "AlarmNote 17");
  EXPECT_EQ(kept[1].type, static_cast<uint32_t>(CNT_EVENT));
  EXPECT_TRUE(CeClearUserNotification(handle));
  // Clearing is not idempotent: a second clear of the same handle fails.
  EXPECT_FALSE(CeClearUserNotification(handle));
  CeHandleAppNotifications(const_cast<LPWSTR>(L"ALNotification.exe"));

  // Fields appear in key order, so handle, the last key of the shared prefix, is followed by start
  // and type in each line.
  std::string common = "{\"application\":\"ALNotification.exe\",\"arguments\":\"AlarmNote 17\",\"handle\":" +
                       std::to_string(Id(handle));
  // The clear line carries the replaced start time 16:00, showing the record kept the replacement
  // across the restart.
  EXPECT_EQ(JournalLines(),
            std::vector<std::string>({
                "notify.set " + common + ",\"start\":\"2026-12-16 15:20:10\",\"type\":\"time\"}",
                "notify.replace " + common + ",\"start\":\"2026-12-16 16:00:00\",\"type\":\"time\"}",
                "notify.event {\"application\":\"ALNotification.exe\",\"notification_event\":2}",
                "notify.clear " + common + ",\"start\":\"2026-12-16 16:00:00\",\"type\":\"time\"}",
                "notify.handled {\"application\":\"ALNotification.exe\"}",
            }));
}

}  // namespace
