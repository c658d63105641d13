/*
 * Shifts a SYSTEMTIME by whole seconds by turning its date into a signed day count since
 * 1970-01-01, adding, and converting back. Milliseconds are left as they were. The same helper
 * serves adding seconds, adding days and stepping back five seconds. Also reads the platform
 * generation from the registry.
 */
#include <altools/datetime.h>
#include <altools/registry.h>

#include <cstdint>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
  // Counts years from March so that the leap day falls at the end of the year. 1970-01-01 gives 0,
  // and 1969-12-31 gives -1.
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

void CivilFromDays(int64_t days, SYSTEMTIME& time) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
  const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  time.wYear = static_cast<WORD>(static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2));
  time.wMonth = static_cast<WORD>(month);
  time.wDay = static_cast<WORD>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  // 1970-01-01 was a Thursday (4); Sunday is 0.
  time.wDayOfWeek = static_cast<WORD>(((days - 719468) % 7 + 11) % 7);
}

// Rounds toward negative infinity. For example, FloorDiv(-5, 86400) is -1, whereas plain division
// gives 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

void AddSeconds(SYSTEMTIME& time, int64_t seconds) {
  int64_t total = DaysFromCivil(time.wYear, time.wMonth, time.wDay) * kSecondsPerDay + time.wHour * 3600 +
                  time.wMinute * 60 + time.wSecond + seconds;
  // Floor division makes a negative total land on the previous day. subtract5sec at 00:00:02 gives
  // 23:59:57 of the day before.
  int64_t days = FloorDiv(total, kSecondsPerDay);
  int64_t rest = total - days * kSecondsPerDay;
  CivilFromDays(days, time);
  time.wHour = static_cast<WORD>(rest / 3600);
  time.wMinute = static_cast<WORD>(rest / 60 % 60);
  time.wSecond = static_cast<WORD>(rest % 60);
}

}  // namespace

// Negative seconds move the time backwards.
void addtime(SYSTEMTIME& time, LONG seconds) { AddSeconds(time, seconds); }

void incrementday(SYSTEMTIME& time, LONG days) { AddSeconds(time, static_cast<int64_t>(days) * kSecondsPerDay); }

void subtract5sec(SYSTEMTIME& time) { AddSeconds(time, -5); }

// The device keeps its platform generation in the registry; a device without
// the setting is of the generation the device is created with.
BOOL CeIsMerlin() {
  CRegistry registry(1);
  // QueryValue leaves the number untouched when the value is missing or not a DWORD, so those
  // cases read as 1.
  DWORD merlin = 1;
  registry.OpenKey(HKEY_LOCAL_MACHINE, L"Platform");
  registry.QueryValue(L"Merlin", merlin);
  return merlin != 0;
}
