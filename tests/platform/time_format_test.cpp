/*
 * Checks GetTimeFormatW against a table of device pictures and flags, then checks its size query
 * and its refusals. A row with a picture first writes it through SetDeviceFormat, then formats a
 * time on a fixed date and compares both the text and the returned count. The value is never
 * restored, so the rows with a null picture see the fixture's default only because they come
 * first.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/device_fixture.h"

namespace {

using TimeFormatTest = pocket::testing::DeviceTest;

struct Case {
  const wchar_t* picture;  // the device's sTimeFormat; nullptr leaves it unset
  DWORD flags;
  WORD hour, minute, second;
  const wchar_t* expected;
};

const Case kCases[] = {
    {nullptr, 0, 0, 5, 9, L"12:05:09 AM"},
    {nullptr, TIME_NOSECONDS, 13, 0, 0, L"1:00 PM"},
    {nullptr, TIME_NOSECONDS | TIME_NOTIMEMARKER, 23, 30, 0, L"11:30"},
    {nullptr, TIME_FORCE24HOURFORMAT, 23, 30, 0, L"23:30:00"},
    {L"HH:mm:ss", TIME_NOSECONDS, 7, 0, 0, L"07:00"},
    {L"H.mm", TIME_NOMINUTESORSECONDS, 7, 45, 0, L"7"},
    {L"tt h:mm", TIME_NOSECONDS, 12, 0, 0, L"PM 12:00"},
    {L"tt h:mm", TIME_NOTIMEMARKER, 12, 0, 0, L"12:00"},
    {L"HH'h'mm", 0, 9, 5, 0, L"09h05"},
};

// An ASSERT failure here returns only from this helper, and the calling test carries on with the
// old picture.
void SetDeviceFormat(const wchar_t* picture) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"ControlPanel\\International", 0, nullptr, 0, 0, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  // The size counts the terminator: "H.mm" gives 5 wide characters' worth of bytes.
  RegSetValueExW(key, L"sTimeFormat", 0, REG_SZ, reinterpret_cast<const BYTE*>(picture),
                 static_cast<DWORD>((wcslen(picture) + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

TEST_F(TimeFormatTest, FollowsTheDevicePictureAndFlags) {
  for (const Case& c : kCases) {
    if (c.picture) SetDeviceFormat(c.picture);
    SYSTEMTIME time = {2026, 12, 3, 16, c.hour, c.minute, c.second, 0};
    wchar_t text[40];
    int written = GetTimeFormatW(LOCALE_USER_DEFAULT, c.flags, &time, nullptr, text, 40);
    EXPECT_EQ(std::wstring(text), c.expected) << c.hour;
    // The count includes the terminator: "1:00 PM" has 7 characters, so 8 is expected.
    EXPECT_EQ(written, static_cast<int>(wcslen(c.expected)) + 1);
  }
}

TEST_F(TimeFormatTest, SizesAndRefusals) {
  SYSTEMTIME time = {2026, 12, 3, 16, 8, 0, 0, 0};
  // With no buffer and a size of 0, the call returns the needed count: "08:00" plus its terminator
  // is 6.
  EXPECT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, L"HH:mm", nullptr, 0), 6);
  wchar_t small[3];
  EXPECT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, L"HH:mm", small, 3), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  time.wHour = 24;
  // Hour 24 is reported as an invalid parameter even with the same too-small buffer.
  EXPECT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, L"HH:mm", small, 3), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
