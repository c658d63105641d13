// A window class whose procedure records the messages it gets, by window
// name, so tests can compare sequences with tables.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pocket::testing {

struct Seen {
  std::wstring window;
  UINT message;
  bool operator==(const Seen&) const = default;
};

class Recorder {
 public:
  // Messages not in `kept` are not recorded (an empty list keeps all).
  explicit Recorder(std::vector<UINT> kept, HBRUSH background = nullptr);
  ~Recorder();
  HWND Create(const wchar_t* name, DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr,
              int id = 0, DWORD exStyle = 0);
  const std::vector<Seen>& seen() const { return seen_; }
  void Clear() { seen_.clear(); }
  // Runs for each message before the default handling; answering true skips it.
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> handler;

  static constexpr const wchar_t* kClass = L"RecorderWindow";

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  std::vector<UINT> kept_;
  std::vector<Seen> seen_;
  std::map<HWND, std::wstring> names_;
};

// Dispatches messages until the queue is empty and nothing needs painting.
void Pump();

}  // namespace pocket::testing
