// The notification service's platform calls. Times are the caller's local
// SYSTEMTIMEs, kept as device time without any zone change.
#include <notify.h>

#include <cstring>
#include <optional>

#include "kernel/store_calls.h"
#include "kernel/text.h"
#include "service.h"

namespace pocket::notify {
namespace {

// FILETIME counts 100-nanosecond ticks, so 10000 make a millisecond; the second constant moves
// FILETIME's 1601 epoch to the 1970 one device milliseconds count from.
constexpr int64_t kTicksPerMs = 10000;
constexpr int64_t kMsFrom1601To1970 = 11644473600000LL;
// The trigger's size as the handheld's 32-bit programs compute it.
constexpr DWORD kHandheldTriggerSize = 52;
// Bounds the sound name read from a caller's buffer that lacks a terminator.
constexpr size_t kMaxSoundChars = MAX_PATH;

// Example: 1970-01-01 00:00:00 gives 116444736000000000 ticks, 11644473600000 after the division
// and 0 after the subtraction. A SYSTEMTIME the platform rejects gives nullopt, and ticks below a
// millisecond are dropped.
std::optional<int64_t> ToDeviceMs(const SYSTEMTIME& time) {
  FILETIME fileTime{};
  if (!SystemTimeToFileTime(&time, &fileTime)) return std::nullopt;
  auto ticks = static_cast<int64_t>((uint64_t{fileTime.dwHighDateTime} << 32) | fileTime.dwLowDateTime);
  return ticks / kTicksPerMs - kMsFrom1601To1970;
}

// The inverse of ToDeviceMs for whole milliseconds: 0 gives back 1970-01-01 00:00:00.000.
SYSTEMTIME ToSystemTime(int64_t deviceMs) {
  auto ticks = static_cast<uint64_t>((deviceMs + kMsFrom1601To1970) * kTicksPerMs);
  FILETIME fileTime{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME time{};
  FileTimeToSystemTime(&fileTime, &time);
  return time;
}

// A null pointer gives an empty string; maxChars caps the search for a terminator, and the default
// searches to the first one.
std::string Utf8(const TCHAR* text, size_t maxChars = std::wstring::npos) {
  if (!text) return {};
  return text::ToUtf8(std::wstring_view(text, wcsnlen(text, maxChars)));
}

// Handles are the registrations' store numbers widened to pointers; FromHandle refuses 0 and
// anything wider than 32 bits.
HANDLE AsHandle(uint32_t handle) { return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(handle)); }

std::optional<uint32_t> FromHandle(HANDLE handle) {
  auto value = reinterpret_cast<uintptr_t>(handle);
  if (value == 0 || value > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(value);
}

// The registration a trigger and user notification describe, or nullopt
// (ERROR_INVALID_PARAMETER) when they describe none.
std::optional<Registration> FromCaller(const CE_NOTIFICATION_TRIGGER* trigger, const CE_USER_NOTIFICATION* user) {
  // Set first so every early nullopt below leaves ERROR_INVALID_PARAMETER; it is cleared only once
  // a registration is built.
  SetLastError(ERROR_INVALID_PARAMETER);
  if (!trigger || (trigger->dwSize != kHandheldTriggerSize && trigger->dwSize != sizeof(CE_NOTIFICATION_TRIGGER)))
    return std::nullopt;
  if (!trigger->lpszApplication || !*trigger->lpszApplication) return std::nullopt;
  Registration r;
  r.type = trigger->dwType;
  r.application = Utf8(trigger->lpszApplication);
  r.arguments = Utf8(trigger->lpszArguments);
  // An event trigger needs a real event, a timed one needs a valid start, and CNT_PERIOD also
  // needs a valid end; any other type is refused.
  switch (trigger->dwType) {
    case CNT_EVENT:
      if (trigger->dwEvent == NOTIFICATION_EVENT_NONE) return std::nullopt;
      r.event = trigger->dwEvent;
      break;
    case CNT_TIME:
    case CNT_PERIOD:
    case CNT_CLASSICTIME:
      r.startMs = ToDeviceMs(trigger->stStartTime);
      r.endMs = ToDeviceMs(trigger->stEndTime);
      if (!r.startMs || (trigger->dwType == CNT_PERIOD && !r.endMs)) return std::nullopt;
      break;
    default:
      return std::nullopt;
  }
  if (user) {
    r.hasUserNotification = true;
    r.actionFlags = user->ActionFlags;
    r.title = Utf8(user->pwszDialogTitle);
    r.text = Utf8(user->pwszDialogText);
    r.sound = Utf8(user->pwszSound, kMaxSoundChars);
    // maxSound is kept so CeGetUserNotification can give back a sound buffer of the size the
    // caller gave it.
    r.maxSound = user->nMaxSound;
  }
  SetLastError(ERROR_SUCCESS);
  return r;
}

// A null existing handle adds a registration and returns its new handle, or null when the store
// fails. Otherwise the given handle is replaced in place and returned unchanged, or null when it
// is malformed or unknown.
HANDLE Register(HANDLE existing, const CE_NOTIFICATION_TRIGGER* trigger, const CE_USER_NOTIFICATION* user) {
  std::optional<Registration> registration = FromCaller(trigger, user);
  if (!registration) return nullptr;
  if (!existing) return AsHandle(Add(*registration));
  std::optional<uint32_t> handle = FromHandle(existing);
  if (!handle) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return Replace(*handle, *registration) ? existing : nullptr;
}

// Lays out the information block: header, trigger, user notification and
// the strings they point to, each aligned. Without a block it only measures.
class BlockWriter {
 public:
  explicit BlockWriter(BYTE* block) : block_(block) {}

  template <class T>
  T* Take(size_t bytes = sizeof(T)) {
    // Rounds the offset up to T's alignment: with an alignment of 4, offset 10 becomes 12 and 12
    // stays 12.
    offset_ = (offset_ + alignof(T) - 1) & ~(alignof(T) - 1);
    // When measuring there is no block, so every pointer is null but offsets advance exactly as
    // when writing; both passes therefore give the same layout.
    T* at = block_ ? reinterpret_cast<T*>(block_ + offset_) : nullptr;
    offset_ += bytes;
    return at;
  }

  TCHAR* String(const std::string& utf8, size_t minBytes = 0) {
    std::wstring wide = text::FromUtf8(utf8);
    // Room for the text and its terminator, and at least minBytes: "ab" takes 6 bytes with a
    // two-byte TCHAR, and 260 when minBytes is 260.
    size_t bytes = std::max((wide.size() + 1) * sizeof(TCHAR), minBytes);
    TCHAR* at = Take<TCHAR>(bytes);
    if (at) {
      // Zeroing the whole span first ends the string and clears any room past it.
      std::memset(at, 0, bytes);
      std::memcpy(at, wide.c_str(), wide.size() * sizeof(TCHAR));
    }
    return at;
  }

  size_t size() const { return offset_; }

 private:
  BYTE* block_;
  size_t offset_ = 0;
};

// CeGetUserNotification calls this twice: with a null block it returns the size needed, and with a
// block it fills it and returns the same size. The order of the Take and String calls fixes the
// layout, so the measuring and writing halves must stay alike.
size_t WriteBlock(const Registration& r, BYTE* block) {
  BlockWriter writer(block);
  auto* header = writer.Take<CE_NOTIFICATION_INFO_HEADER>();
  auto* trigger = writer.Take<CE_NOTIFICATION_TRIGGER>();
  auto* user = r.hasUserNotification ? writer.Take<CE_USER_NOTIFICATION>() : nullptr;
  TCHAR* application = writer.String(r.application);
  TCHAR* arguments = writer.String(r.arguments);
  TCHAR* title = r.hasUserNotification ? writer.String(r.title) : nullptr;
  TCHAR* text = r.hasUserNotification ? writer.String(r.text) : nullptr;
  // The sound buffer stays writable to the size the caller gave it.
  TCHAR* sound = r.hasUserNotification ? writer.String(r.sound, r.maxSound) : nullptr;
  if (!block) return writer.size();

  *header = {AsHandle(r.handle), r.status == Status::kPending ? 0u : DWORD{CNS_SIGNALLED}, trigger, user};
  *trigger = {};
  // The strings point into the block itself. The header reports 0 for a pending registration and
  // CNS_SIGNALLED for a fired or handled one.
  trigger->dwSize = sizeof(CE_NOTIFICATION_TRIGGER);
  trigger->dwType = r.type;
  trigger->dwEvent = r.event;
  trigger->lpszApplication = application;
  trigger->lpszArguments = arguments;
  if (r.startMs) trigger->stStartTime = ToSystemTime(*r.startMs);
  if (r.endMs) trigger->stEndTime = ToSystemTime(*r.endMs);
  if (user) *user = {r.actionFlags, title, text, sound, r.maxSound, 0};
  return writer.size();
}

}  // namespace
}  // namespace pocket::notify

using namespace pocket;
using namespace pocket::notify;

extern "C" HANDLE CeSetUserNotificationEx(HANDLE hNotification, CE_NOTIFICATION_TRIGGER* pcnt,
                                          CE_USER_NOTIFICATION* pceun) {
  return kernel::StoreCall(HANDLE{nullptr}, [&]() -> HANDLE {
    return Register(hNotification, pcnt, pceun);
  });
}

// The classic call becomes a CNT_CLASSICTIME trigger that starts and ends at the given time, with
// no arguments.
extern "C" HANDLE CeSetUserNotification(HANDLE hNotification, TCHAR* pwszAppName, SYSTEMTIME* lpTime,
                                        PCE_USER_NOTIFICATION lpUserNotification) {
  return kernel::StoreCall(HANDLE{nullptr}, [&]() -> HANDLE {
    if (!lpTime) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    CE_NOTIFICATION_TRIGGER trigger{};
    trigger.dwSize = sizeof trigger;
    trigger.dwType = CNT_CLASSICTIME;
    trigger.lpszApplication = pwszAppName;
    trigger.stStartTime = *lpTime;
    trigger.stEndTime = *lpTime;
    return Register(hNotification, &trigger, lpUserNotification);
  });
}

extern "C" BOOL CeClearUserNotification(HANDLE hNotification) {
  return kernel::StoreCall(BOOL{FALSE}, [&]() -> BOOL {
    // A malformed handle fails here; a well-formed but unknown one is left to Clear.
    std::optional<uint32_t> handle = pocket::notify::FromHandle(hNotification);
    if (!handle) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    return Clear(*handle);
  });
}

extern "C" BOOL CeGetUserNotification(HANDLE hNotification, DWORD cBufferSize, LPDWORD pcBytesNeeded,
                                      LPBYTE pBuffer) {
  return kernel::StoreCall(BOOL{FALSE}, [&]() -> BOOL {
    // The size needed is reported even on success, and is set to 0 for an unknown handle.
    if (!pcBytesNeeded) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    std::optional<uint32_t> handle = pocket::notify::FromHandle(hNotification);
    std::optional<Registration> registration = handle ? Find(*handle) : std::nullopt;
    if (!registration) {
      *pcBytesNeeded = 0;
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    size_t needed = WriteBlock(*registration, nullptr);
    *pcBytesNeeded = static_cast<DWORD>(needed);
    // A null buffer, whatever its stated size, only asks for the size: the call reports it and
    // fails with ERROR_INSUFFICIENT_BUFFER.
    if (!pBuffer || cBufferSize < needed) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    WriteBlock(*registration, pBuffer);
    return TRUE;
  });
}

extern "C" BOOL CeHandleAppNotifications(TCHAR* pwszAppName) {
  return kernel::StoreCall(BOOL{FALSE}, [&]() -> BOOL {
    if (!pwszAppName || !*pwszAppName) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    return HandleApplication(text::ToUtf8(pwszAppName));
  });
}

extern "C" BOOL CeRunAppAtEvent(TCHAR* pwszAppName, LONG lWhichEvent) {
  return kernel::StoreCall(BOOL{FALSE}, [&]() -> BOOL {
    // Negative events are refused, so the cast to uint32_t never wraps.
    if (!pwszAppName || !*pwszAppName || lWhichEvent < 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    return RunAtEvent(text::ToUtf8(pwszAppName), static_cast<uint32_t>(lWhichEvent));
  });
}
