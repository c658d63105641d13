// The notification service's registrations in the device store, below the
// platform calls and for the command line (listing, clearing, firing). Every
// change is journalled. Text is UTF-8; times are device milliseconds.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pocket::notify {

enum class Status { kPending = 0, kFired = 1, kHandled = 2 };

struct Registration {
  uint32_t handle = 0;
  uint32_t type = 0;   // CNT_*
  uint32_t event = 0;  // NOTIFICATION_EVENT_* of a CNT_EVENT registration
  std::string application;
  std::string arguments;
  std::optional<int64_t> startMs;
  std::optional<int64_t> endMs;
  // The user notification (light, dialog, sound), when one was given.
  bool hasUserNotification = false;
  uint32_t actionFlags = 0;
  std::string title;
  std::string text;
  std::string sound;
  uint32_t maxSound = 0;
  bool runAtEvent = false;  // made by CeRunAppAtEvent
  Status status = Status::kPending;
};

// "event", "time", "period", "user" (the classic timed notification).
const char* TypeName(uint32_t type);
const char* StatusName(Status status);
// "YYYY-MM-DD HH:MM:SS", with milliseconds only when there are some.
std::string FormatTime(int64_t deviceMs);

// Returns the new handle, or 0 (last error set).
uint32_t Add(const Registration& registration);
// Replaces the registration behind `handle`, which keeps its handle; it
// becomes pending again when its start time moves, else keeps its status.
// False for an unknown handle.
bool Replace(uint32_t handle, const Registration& registration);
bool Clear(uint32_t handle);
std::optional<Registration> Find(uint32_t handle);
// Every registration, by handle.
std::vector<Registration> List();

// CeRunAppAtEvent: registers `application` for `event` once; event 0 removes
// all of its event registrations. Names compare as bare file names without
// regard to case.
bool RunAtEvent(std::string_view application, uint32_t event);
// Marks the application's fired notifications handled.
bool HandleApplication(std::string_view application);

// Pending timed registrations due at or before `untilMs`, earliest first.
std::vector<Registration> Due(int64_t untilMs = INT64_MAX);
// Claims a pending registration for its firing (the caller journals it):
// false when it is pending no more, so two firings never both run it.
bool MarkFired(uint32_t handle);
// The user answered its reminder (the caller journals the answer).
bool MarkHandled(uint32_t handle);
// Registrations waiting for `event`, by handle.
std::vector<Registration> ForEvent(uint32_t event);

}  // namespace pocket::notify
