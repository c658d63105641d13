// Where a script's steps tap: controls by id, captions of buttons, tabs,
// menu-bar buttons and menu items, the dialog on top.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pocket::automation {

// The first showing child window with that control id, topmost window first.
HWND FindControl(int id);
// A window's rectangle on screen as far as its parents and the screen show
// it; empty when nothing of it does.
RECT ShownRect(HWND window);
POINT Centre(const RECT& rect);
// The screen point of the first visible target with that caption (ignoring
// '&' markers), topmost first.
std::optional<POINT> FindCaption(std::wstring_view caption);
// The captions a script could tap now, each once, topmost first.
std::vector<std::wstring> ShownCaptions();
// The topmost showing top-level window that is neither the task bar nor a
// menu bar: the one a user answers.
HWND WindowOnTop();
// A showing, enabled button of `top` (or its descendants) with that id.
HWND FindButton(HWND top, int id);

}  // namespace pocket::automation
