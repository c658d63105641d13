// A window's answers as a table: each step asks something (sends a message,
// reads what it left) and names the answer it must get. Steps run in order,
// so each may build on what the ones before it changed.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <span>

namespace pocket::testing {

struct Answer {
  const char* what;
  std::function<LRESULT()> ask;
  LRESULT answer;
};

// Asks every step in turn; a wrong answer names its step.
inline void ExpectAnswers(std::span<const Answer> steps) {
  for (const Answer& step : steps) EXPECT_EQ(step.ask(), step.answer) << step.what;
}

inline LRESULT Send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  return SendMessageW(window, message, wparam, lparam);
}

// A string as a message's parameter.
inline LPARAM Text(const wchar_t* text) { return reinterpret_cast<LPARAM>(text); }

}  // namespace pocket::testing
