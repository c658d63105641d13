/*
 * Checks FormatMessageW's system messages. It covers the exact text for one code and a text ending
 * in ".\r\n" for every code listed from the platform's sources. It also covers failure with
 * ERROR_MR_MID_NOT_FOUND or ERROR_INSUFFICIENT_BUFFER, and a buffer allocated for the caller and
 * freed with LocalFree.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

// size counts wide characters, and the result excludes the terminating null, so it equals the
// text's length.
DWORD Format(DWORD code, wchar_t* text, DWORD size) {
  return FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                        MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT), text, size, nullptr);
}

TEST(FormatMessage, GivesThePlatformsTextForAnErrorCode) {
  wchar_t text[256];
  const std::wstring expected = L"The specified resource name cannot be found in the image file.\r\n";
  EXPECT_EQ(Format(ERROR_RESOURCE_NAME_NOT_FOUND, text, 256), expected.size());
  EXPECT_EQ(std::wstring(text), expected);
}

// Every code named in the platform's sources (listed at build time), so a
// caller that formats GetLastError() always gets a text.
TEST(FormatMessage, HasATextForEveryCodeThePlatformSets) {
  struct Code {
    DWORD code;
    const char* name;
  } const codes[] = {
#include "platform_error_codes.inc"
  };
  ASSERT_GT(std::size(codes), 30u);  // the listing found the sources
  for (const Code& c : codes) {
    // Zeroed, so a failed call leaves an empty string and the check on the ending fails too.
    wchar_t text[512] = {};
    const DWORD length = Format(c.code, text, 512);
    EXPECT_GT(length, 2u) << c.name;
    EXPECT_TRUE(std::wstring(text).ends_with(L".\r\n")) << c.name;
  }
}

TEST(FormatMessage, RefusesUnknownCodesAndSmallBuffers) {
  wchar_t text[8];
  EXPECT_EQ(Format(987654, text, 8), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
  // "Access is denied.\r\n" is 19 characters plus the null, more than the 8 given.
  EXPECT_EQ(Format(ERROR_ACCESS_DENIED, text, 8), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(FormatMessage, AllocatesTheBufferWhenAsked) {
  wchar_t* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is the address of a pointer that
  // receives the allocation, hence the cast of &text.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
                                ERROR_ACCESS_DENIED, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::wstring(text, length), L"Access is denied.\r\n");
  LocalFree(text);
}

}  // namespace
