/*
 * A Recorder registers one window class whose procedure, Proc, reaches the live Recorder through
 * the file-level g_recorder. Proc stores each window's name at WM_NCCREATE, appends kept messages
 * to seen_, then lets the handler answer or falls through to DefWindowProcW. Each construction
 * overwrites g_recorder and destruction clears it, so one Recorder can be in use at a time.
 */
#include "recorder.h"

#include <algorithm>

namespace pocket::testing {
namespace {
Recorder* g_recorder = nullptr;
}  // namespace

Recorder::Recorder(std::vector<UINT> kept, HBRUSH background) : kept_(std::move(kept)) {
  g_recorder = this;
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hbrBackground = background;
  wc.lpszClassName = kClass;
  RegisterClassW(&wc);
}

// The recorder takes its windows and its class along, as their process
// would: a later test in this process meets neither.
Recorder::~Recorder() {
  for (const auto& [window, name] : names_)
    if (IsWindow(window)) DestroyWindow(window);
  UnregisterClassW(kClass, nullptr);
  g_recorder = nullptr;
}

HWND Recorder::Create(const wchar_t* name, DWORD style, int x, int y, int cx, int cy, HWND parent, int id,
                      DWORD exStyle) {
  return CreateWindowExW(exStyle, kClass, name, style, x, y, cx, cy, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

LRESULT CALLBACK Recorder::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Recorder& r = *g_recorder;
  // Until WM_NCCREATE stores a name, names_[window] inserts and records an empty name for that
  // window.
  if (message == WM_NCCREATE) r.names_[window] = reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpszName;
  if (r.kept_.empty() || std::find(r.kept_.begin(), r.kept_.end(), message) != r.kept_.end())
    r.seen_.push_back({r.names_[window], message});
  LRESULT result = 0;
  // The handler's result is returned only when the handler answers true; otherwise the default
  // handling decides.
  if (r.handler && r.handler(window, message, wParam, lParam, &result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace pocket::testing
