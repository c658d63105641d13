// GetTimeFormatW: a time of day through a time picture.
#include <windows.h>

#include <string>

namespace {

constexpr wchar_t kFormatKey[] = L"ControlPanel\\International";
constexpr wchar_t kFormatValue[] = L"sTimeFormat";
// The picture used when no format is passed and the registry holds none.
constexpr wchar_t kDefaultFormat[] = L"h:mm:ss tt";

// Reads the user's time picture from the registry. It keeps the default if the key cannot be
// opened, the query fails (including a value larger than the 80-character buffer), the type is not
// REG_SZ, or the data is shorter than one character.
std::wstring DeviceTimeFormat() {
  HKEY key;
  std::wstring format = kDefaultFormat;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kFormatKey, 0, 0, &key) != ERROR_SUCCESS) return format;
  wchar_t text[80];
  DWORD size = sizeof(text);
  DWORD type = 0;
  if (RegQueryValueExW(key, kFormatValue, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) ==
          ERROR_SUCCESS &&
      type == REG_SZ && size >= sizeof(wchar_t)) {
    // Zeroes the last slot so that building the string stops inside the array, at most 79
    // characters.
    text[std::size(text) - 1] = 0;
    format = text;
  }
  RegCloseKey(key);
  return format;
}

// The same letters Expand replaces; every other character counts as separator text.
bool IsPictureLetter(wchar_t c) { return c == L'h' || c == L'H' || c == L'm' || c == L's' || c == L't'; }

// Removes an element together with the separator text before it (or, for a
// leading element, after it), as TIME_NOSECONDS and its kin ask.
std::wstring Without(const std::wstring& format, const std::wstring& letters) {
  // Walks the picture run by run, where a run is repeated copies of one character. Kept runs are
  // copied. For a dropped run, trailing separators are trimmed from the output. For example,
  // "h:mm:ss tt" without "s" becomes "h:mm" after the "ss" run, then " tt" is appended, giving
  // "h:mm tt".
  std::wstring out;
  size_t i = 0;
  while (i < format.size()) {
    wchar_t c = format[i];
    size_t run = format.find_first_not_of(c, i);
    if (run == std::wstring::npos) run = format.size();
    if (letters.find(c) == std::wstring::npos) {
      out.append(format, i, run - i);
      i = run;
      continue;
    }
    // Drop the separator that precedes the element.
    while (!out.empty() && !IsPictureLetter(out.back())) out.pop_back();
    i = run;
    // Nothing kept yet means the dropped run was leading, so the separator after it goes instead.
    // For example, "tt h:mm" without "t" becomes "h:mm".
    if (out.empty())
      while (i < format.size() && !IsPictureLetter(format[i])) ++i;
  }
  return out;
}

std::wstring TwoDigits(int n, bool padded) {
  std::wstring text = std::to_wstring(n);
  // Only a single digit is padded, and only when the letter was doubled: 7 gives "07" for "mm" and
  // "7" for "m".
  return padded && text.size() < 2 ? L"0" + text : text;
}

std::wstring Expand(const std::wstring& format, const SYSTEMTIME& time, bool force24) {
  std::wstring out;
  size_t i = 0;
  while (i < format.size()) {
    wchar_t c = format[i];
    // Text between single quotes is copied literally. An unclosed quote runs to the end, and ''
    // adds nothing.
    if (c == L'\'') {
      size_t end = format.find(L'\'', i + 1);
      if (end == std::wstring::npos) end = format.size();
      out.append(format, i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    size_t run = format.find_first_not_of(c, i);
    if (run == std::wstring::npos) run = format.size();
    // The run length decides padding or marker width: one letter means unpadded, two or more means
    // padded.
    size_t count = run - i;
    // A 12-hour clock has no zero: hour 0 shows as 12, and 13 shows as 1.
    int hour12 = time.wHour % 12 == 0 ? 12 : time.wHour % 12;
    switch (c) {
      case L'h': out += force24 ? TwoDigits(time.wHour, count > 1) : TwoDigits(hour12, count > 1); break;
      case L'H': out += TwoDigits(time.wHour, count > 1); break;
      case L'm': out += TwoDigits(time.wMinute, count > 1); break;
      case L's': out += TwoDigits(time.wSecond, count > 1); break;
      // "t" gives "A" or "P"; "tt" or longer gives "AM" or "PM".
      case L't': out += std::wstring(time.wHour < 12 ? L"AM" : L"PM").substr(0, count > 1 ? 2 : 1); break;
      // Any other character is copied as often as it repeats.
      default: out.append(count, c);
    }
    i = run;
  }
  return out;
}

}  // namespace

extern "C" int GetTimeFormatW(LCID, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR buffer,
                              int capacity) {
  // A capacity of 0 is a size query, so buffer may then be null.
  if (capacity < 0 || (capacity > 0 && !buffer)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  SYSTEMTIME now;
  // Without a time, the current local time is used. A given time is checked only for hour, minute
  // and second.
  if (!time) {
    GetLocalTime(&now);
    time = &now;
  } else if (time->wHour > 23 || time->wMinute > 59 || time->wSecond > 59) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring picture = format ? format : DeviceTimeFormat();
  // Dropping minutes implies dropping seconds, so the seconds-only removal is skipped.
  if (flags & TIME_NOMINUTESORSECONDS) picture = Without(picture, L"ms");
  else if (flags & TIME_NOSECONDS) picture = Without(picture, L"s");
  // A 24-hour clock shows no AM/PM marker, so forcing it drops the marker as well.
  if (flags & (TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT)) picture = Without(picture, L"t");
  std::wstring text = Expand(picture, *time, (flags & TIME_FORCE24HOURFORMAT) != 0);

  // The count includes the terminator, both for the size query and on success.
  int needed = static_cast<int>(text.size()) + 1;
  if (capacity == 0) return needed;
  if (needed > capacity) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The text is copied without a terminator, so the terminator is written separately after it.
  text.copy(buffer, text.size());
  buffer[text.size()] = 0;
  return needed;
}
