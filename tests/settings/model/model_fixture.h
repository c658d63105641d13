// A fresh device with helpers to put preferences into its registry and read
// them back, independently of the model under test.
#pragma once
#include <ALTools.h>

#include <optional>
#include <string>
#include <vector>

#include "support/device_fixture.h"

namespace pocket::testing {

inline constexpr const wchar_t* kMain = L"Software\\Velmor\\Almanor4";
inline constexpr const wchar_t* kCav = L"Software\\Velmor\\Almanor4\\CAV";
inline constexpr const wchar_t* kTv = L"Software\\Velmor\\Almanor4\\TV";
inline constexpr const wchar_t* kCv = L"Software\\Velmor\\Almanor4\\CV";
inline constexpr const wchar_t* kAv = L"Software\\Velmor\\Almanor4\\AV";
inline constexpr const wchar_t* kColors = L"Software\\Velmor\\Almanor4\\Colors";

using Lines = std::vector<std::string>;
// One line each, so that a failed comparison prints a line diff.
std::string Joined(const Lines& lines);

// One stored value: a number, or a string when text is set.
struct Stored {
  const wchar_t* key;
  const wchar_t* name;
  DWORD number = 0;
  std::optional<std::wstring> text = std::nullopt;
};

class ModelTest : public DeviceTest {
 public:
  // The model as the program starts with it, whatever tests ran before in
  // this process.
  void SetUp() override;
  // Writes the values in one registry transaction.
  static void Seed(const std::vector<Stored>& values);
  static std::optional<DWORD> StoredNumber(const wchar_t* key, const wchar_t* name);
  static std::optional<std::wstring> StoredText(const wchar_t* key, const wchar_t* name);
  // The registry and notification entries of the journal, one line each:
  // "set CAV ReminderDefaultTime 15", "set CV CV_AreaCode \"512\"",
  // "delete Colors crMVBusy", "event ALNotification.exe 2", "flush".
  static Lines JournalLines();
};

}  // namespace pocket::testing
