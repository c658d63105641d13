// Window subclassing: each window's procedures in a chain, the newest called
// first; DefSubclassProc hands a message on to the next one down and, after
// the oldest, to the window's own procedure. The chain goes when the window
// has had its WM_NCDESTROY, or when its last procedure is removed.
#include <commctrl.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

struct Link {
  SUBCLASSPROC proc;
  UINT_PTR id;
  DWORD_PTR data;
};

struct Chain {
  WNDPROC original = nullptr;
  std::vector<Link> links;     // oldest first
  std::vector<size_t> running; // the link each nested call is in, innermost last
};

std::unordered_map<HWND, Chain>& Chains() {
  static std::unordered_map<HWND, Chain> chains;
  return chains;
}

Chain* ChainOf(HWND window) {
  const auto found = Chains().find(window);
  return found == Chains().end() ? nullptr : &found->second;
}

// Calls link `index` (or, below the oldest, the window's own procedure).
LRESULT CallLink(HWND window, size_t index, UINT message, WPARAM wParam, LPARAM lParam) {
  Chain* chain = ChainOf(window);
  if (!chain) return DefWindowProcW(window, message, wParam, lParam);
  if (index >= chain->links.size()) return CallWindowProcW(chain->original, window, message, wParam, lParam);
  const Link link = chain->links[index];
  chain->running.push_back(index);
  const LRESULT result = link.proc(window, message, wParam, lParam, link.id, link.data);
  if ((chain = ChainOf(window))) chain->running.pop_back();
  return result;
}

LRESULT CALLBACK ChainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The window gets its own procedure back, unless something was put in front
// of the chain since: then the empty chain stays and passes everything on.
void Unhook(HWND window, const Chain& chain) {
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) != &ChainProc) return;
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain.original));
  Chains().erase(window);
}

LRESULT CALLBACK ChainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Chain* chain = ChainOf(window);
  if (!chain) return DefWindowProcW(window, message, wParam, lParam);
  const LRESULT result = chain->links.empty()
                             ? CallWindowProcW(chain->original, window, message, wParam, lParam)
                             : CallLink(window, chain->links.size() - 1, message, wParam, lParam);
  if (message == WM_NCDESTROY) Chains().erase(window);
  return result;
}

}  // namespace

BOOL SetWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR idSubclass, DWORD_PTR refData) {
  if (!IsWindow(window) || !proc) return FALSE;
  Chain* chain = ChainOf(window);
  if (!chain) {
    chain = &Chains()[window];
    chain->original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChainProc)));
  }
  auto& links = chain->links;
  const auto same = std::find_if(links.begin(), links.end(),
                                 [&](const Link& link) { return link.proc == proc && link.id == idSubclass; });
  if (same != links.end()) same->data = refData;  // already in the chain: new data only
  else links.push_back({proc, idSubclass, refData});
  return TRUE;
}

BOOL GetWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR idSubclass, DWORD_PTR* refData) {
  const Chain* chain = ChainOf(window);
  if (chain)
    for (const Link& link : chain->links)
      if (link.proc == proc && link.id == idSubclass) {
        if (refData) *refData = link.data;
        return TRUE;
      }
  if (refData) *refData = 0;
  return FALSE;
}

BOOL RemoveWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR idSubclass) {
  Chain* chain = ChainOf(window);
  if (!chain) return FALSE;
  auto& links = chain->links;
  const auto found = std::find_if(links.begin(), links.end(),
                                  [&](const Link& link) { return link.proc == proc && link.id == idSubclass; });
  if (found == links.end()) return FALSE;
  const auto index = static_cast<size_t>(found - links.begin());
  links.erase(found);
  // Calls running above the removed link now find their next one a place lower.
  for (size_t& running : chain->running)
    if (running > index) --running;
  if (links.empty() && chain->running.empty()) Unhook(window, *chain);
  return TRUE;
}

LRESULT DefSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const Chain* chain = ChainOf(window);
  if (!chain || chain->running.empty()) return DefWindowProcW(window, message, wParam, lParam);
  const size_t current = chain->running.back();
  // Below the oldest link (index 0) lies the window's own procedure.
  return current == 0 ? CallWindowProcW(chain->original, window, message, wParam, lParam)
                      : CallLink(window, current - 1, message, wParam, lParam);
}
