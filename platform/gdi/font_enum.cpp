// Enumerating the installed font families, or the faces of one family.
#include <cwchar>

#include "gdi/dc.h"
#include "gdi/fonts.h"
#include "gdi/stock.h"

using namespace pocket::gdi;

namespace {

void Copy(WCHAR* to, size_t capacity, const std::wstring& from) {
  const size_t n = std::min(from.size(), capacity - 1);
  std::wmemcpy(to, from.data(), n);
  to[n] = L'\0';
}

struct Entry {
  ENUMLOGFONTW font{};
  TEXTMETRICW metrics{};
};

Entry Describe(const FontFamily& family) {
  Entry entry;
  LOGFONTW& log = entry.font.elfLogFont;
  Copy(log.lfFaceName, LF_FACESIZE, family.name);
  log.lfHeight = kDefaultFontHeight;
  log.lfWeight = FW_NORMAL;
  log.lfCharSet = DEFAULT_CHARSET;
  log.lfPitchAndFamily = family.pitch_and_family;
  entry.metrics = Realize(log).metrics();
  log.lfHeight = entry.metrics.tmHeight;
  log.lfWidth = entry.metrics.tmAveCharWidth;
  Copy(entry.font.elfFullName, LF_FULLFACESIZE, family.full_name);
  Copy(entry.font.elfStyle, LF_FACESIZE, family.style);
  return entry;
}

}  // namespace

// Without a family: one call per installed family, sorted by name. With one:
// a call per face of that family. Each call gets an ENUMLOGFONTW; a callback
// answering 0 stops the enumeration. Returns the last answer (0 when no font
// was reported).
extern "C" int EnumFontFamiliesW(HDC handle, LPCWSTR family, FONTENUMPROCW callback, LPARAM context) {
  if (!callback) return 0;
  std::vector<Entry> entries;
  {
    auto lock = Lock();
    if (!FindDC(handle)) return 0;
    for (const FontFamily& found : family ? FacesOf(family) : InstalledFamilies()) entries.push_back(Describe(found));
  }
  // The callback runs unlocked: it may draw, or be slow.
  int answer = 0;
  for (const Entry& entry : entries) {
    answer = callback(&entry.font.elfLogFont, &entry.metrics, TRUETYPE_FONTTYPE, context);
    if (answer == 0) break;
  }
  return answer;
}
