// The standard scroll bars of windows: range, page and position as the
// window's procedure or the program set them. Controls that draw their own
// bars keep them here too, so programs read them the documented way.
#include <algorithm>

#include "user/window.h"

using namespace pocket::user;

namespace {

// The bar a window has: its style asks for it, or its procedure set it.
BarState* BarOf(HWND window, int bar, bool for_reading) {
  Window* w = FromHandle(window);
  if (!w || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  BarState& state = w->bars[bar];
  const DWORD style = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  if (for_reading && !state.set && !(w->style & style)) return nullptr;
  return &state;
}

// The last position the thumb can reach shows a whole page.
int Clamped(const BarState& state, int pos) {
  const int last = state.max - std::max(static_cast<int>(state.page) - 1, 0);
  return std::clamp(pos, state.min, std::max(state.min, last));
}

void Redraw(HWND window, BOOL redraw) {
  if (redraw) InvalidateRect(window, nullptr, FALSE);
}

// A bar control (SB_CTL) answers for itself, through its messages.
LRESULT AskBarControl(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(window, message, wParam, lParam);
}

}  // namespace

extern "C" int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (bar == SB_CTL)
    return static_cast<int>(AskBarControl(window, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  BarState* state = BarOf(window, bar, false);
  if (!state || !info) return 0;
  state->set = true;
  if (info->fMask & SIF_RANGE) {
    state->min = info->nMin;
    state->max = std::max(info->nMin, info->nMax);
  }
  const long long span = static_cast<long long>(state->max) - state->min + 1;
  if (info->fMask & SIF_PAGE) state->page = static_cast<UINT>(std::min<long long>(info->nPage, span));
  state->page = static_cast<UINT>(std::min<long long>(state->page, span));
  if (info->fMask & SIF_POS) state->pos = info->nPos;
  state->pos = Clamped(*state, state->pos);
  Redraw(window, redraw);
  return state->pos;
}

extern "C" BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  if (bar == SB_CTL)
    return static_cast<BOOL>(AskBarControl(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  const BarState* state = BarOf(window, bar, true);
  if (!state || !info || !(info->fMask & SIF_ALL)) return FALSE;
  if (info->fMask & SIF_RANGE) {
    info->nMin = state->min;
    info->nMax = state->max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = state->page;
  if (info->fMask & SIF_POS) info->nPos = state->pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = state->pos;  // a dragged thumb moves the position itself
  return TRUE;
}

extern "C" int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
  if (bar == SB_CTL) {
    const int previous = GetScrollPos(window, bar);
    AskBarControl(window, SBM_SETPOS, static_cast<WPARAM>(pos), redraw);
    return previous;
  }
  BarState* state = BarOf(window, bar, false);
  if (!state) return 0;
  const int previous = state->pos;
  SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(window, bar, &info, redraw);
  return previous;
}

extern "C" int GetScrollPos(HWND window, int bar) {
  if (bar == SB_CTL) return static_cast<int>(AskBarControl(window, SBM_GETPOS, 0, 0));
  const BarState* state = BarOf(window, bar, true);
  return state ? state->pos : 0;
}

extern "C" BOOL SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw) {
  if (bar == SB_CTL && IsWindow(window) && static_cast<long long>(maxPos) - minPos <= 0x7FFFFFFF) {
    AskBarControl(window, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minPos), maxPos);
    return TRUE;
  }
  if (!BarOf(window, bar, false) || static_cast<long long>(maxPos) - minPos > 0x7FFFFFFF) return FALSE;
  SCROLLINFO info{sizeof(info), SIF_RANGE, minPos, maxPos, 0, 0, 0};
  SetScrollInfo(window, bar, &info, redraw);
  return TRUE;
}

// A window without the bar reads as the empty range 0 to 0.
extern "C" BOOL GetScrollRange(HWND window, int bar, int* minPos, int* maxPos) {
  if (!minPos || !maxPos || !FromHandle(window)) return FALSE;
  if (bar == SB_CTL) {
    AskBarControl(window, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos), reinterpret_cast<LPARAM>(maxPos));
    return TRUE;
  }
  const BarState* state = BarOf(window, bar, true);
  *minPos = state ? state->min : 0;
  *maxPos = state ? state->max : 0;
  return TRUE;
}
