// Choosing the device's fonts with fontconfig. The device has the handheld's
// own families, each drawn by a host face, and the TrueType files a user
// copies into its \Windows\Fonts; the host's other fonts only stand in for
// faces the device does not have.
#include "gdi/font_match.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "gdi/fonts.h"
#include "kernel/device.h"
#include "kernel/text.h"

namespace pocket::gdi {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

const FcChar8* Utf8(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

// The handheld's families and the host families drawing them.
struct HandheldFamily {
  const wchar_t* name;
  const wchar_t* backing;
  BYTE pitch_and_family;
};
constexpr HandheldFamily kHandheldFamilies[] = {
    {L"Courier New", L"DejaVu Sans Mono", FIXED_PITCH | FF_MODERN},
    {L"Tahoma", L"DejaVu Sans Condensed", VARIABLE_PITCH | FF_SWISS},
};

const HandheldFamily* HandheldFamilyNamed(std::wstring_view name) {
  for (const HandheldFamily& family : kHandheldFamilies)
    if (text::CompareNoCase(std::wstring(name), family.name) == 0) return &family;
  return nullptr;
}

// The device's \Windows\Fonts as a host folder ending in '/', its files made
// known to fontconfig on first use; empty without a device. A process that
// moves to another device (a test binary does) drops the old device's files.
std::string DeviceFontFolder() {
  static std::mutex guard;
  static std::filesystem::path device;
  static std::string folder;
  const std::lock_guard lock(guard);
  const std::filesystem::path root = device::FsRoot();
  if (root == device) return folder;
  device = root;
  FcConfigAppFontClear(nullptr);
  std::optional<std::filesystem::path> dir = device::MapPath(L"\\Windows\\Fonts");
  folder = dir ? dir->string() + "/" : std::string();
  // File by file rather than the folder: fontconfig would follow links out
  // of the device, so only the device's own regular files are read.
  std::error_code ec;
  if (dir)
    for (auto entry = std::filesystem::recursive_directory_iterator(*dir, ec);
         !ec && entry != std::filesystem::recursive_directory_iterator(); entry.increment(ec))
      if (entry->is_regular_file(ec) && !entry->is_symlink(ec))
        FcConfigAppFontAddFile(nullptr, Utf8(entry->path().string()));
  return folder;
}

std::string String(FcPattern* pattern, const char* object, int n = 0) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(value);
}

int Integer(FcPattern* pattern, const char* object, int fallback) {
  int value = fallback;
  FcPatternGetInteger(pattern, object, 0, &value);
  return value;
}

// The family name a face is known by: its last English family name, which
// for faces with a typographic family is the family that sets them apart
// ("DejaVu Sans Condensed" rather than "DejaVu Sans").
std::string FamilyOf(FcPattern* pattern) {
  std::string chosen = String(pattern, FC_FAMILY);
  for (int i = 0;; ++i) {
    std::string name = String(pattern, FC_FAMILY, i);
    if (name.empty()) break;
    std::string lang = String(pattern, FC_FAMILYLANG, i);
    if (lang.empty() || lang == "en") chosen = name;
  }
  return chosen;
}

bool IsMonospace(FcPattern* pattern) { return Integer(pattern, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO; }

BYTE KindOf(FcPattern* pattern) {
  if (IsMonospace(pattern)) return FF_MODERN;
  const std::string family = text::ToUtf8(text::Lower(text::FromUtf8(FamilyOf(pattern))));
  return family.find("serif") != std::string::npos && family.find("sans") == std::string::npos ? FF_ROMAN
                                                                                               : FF_SWISS;
}

const char* GenericFor(BYTE pitch_and_family) {
  if ((pitch_and_family & 0xF0) == FF_ROMAN) return "serif";
  if ((pitch_and_family & 0xF0) == FF_MODERN || (pitch_and_family & 0x03) == FIXED_PITCH) return "monospace";
  return "sans-serif";
}

FaceFile FromPattern(FcPattern* pattern) {
  FaceFile face;
  face.path = String(pattern, FC_FILE);
  face.index = Integer(pattern, FC_INDEX, 0);
  face.family = text::FromUtf8(FamilyOf(pattern));
  face.bold = Integer(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_DEMIBOLD;
  face.italic = Integer(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
  face.fixed_pitch = IsMonospace(pattern);
  face.family_kind = KindOf(pattern);
  return face;
}

FontSetPtr ListAll() {
  PatternPtr any(FcPatternCreate());
  std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
      FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_FULLNAME, FC_WEIGHT, FC_SLANT, FC_WIDTH,
                       FC_SPACING, FC_FILE, FC_INDEX, nullptr),
      FcObjectSetDestroy);
  return FontSetPtr(FcFontList(nullptr, any.get(), objects.get()));
}

// How far a face is from the family's regular one.
int Irregularity(FcPattern* pattern) {
  return std::abs(Integer(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR) - FC_WEIGHT_REGULAR) +
         (Integer(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN ? 1000 : 0) +
         10 * std::abs(Integer(pattern, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL);
}

FontFamily Describe(FcPattern* pattern) {
  FontFamily family;
  family.name = text::FromUtf8(FamilyOf(pattern));
  family.full_name = text::FromUtf8(String(pattern, FC_FULLNAME));
  if (family.full_name.empty()) family.full_name = family.name;
  family.style = text::FromUtf8(String(pattern, FC_STYLE));
  const BYTE pitch = IsMonospace(pattern) ? FIXED_PITCH : VARIABLE_PITCH;
  family.pitch_and_family = static_cast<BYTE>(pitch | KindOf(pattern));
  return family;
}

// An installed face named `name` (ignoring case): of the family of that
// name the face nearest the requested weight and slant, else the face of
// that full name.
FcPattern* FaceByName(FcFontSet* all, const std::wstring& name, bool bold, bool italic) {
  FcPattern* best = nullptr;
  int best_score = 0;
  for (int i = 0; i < all->nfont; ++i) {
    FcPattern* pattern = all->fonts[i];
    if (text::CompareNoCase(text::FromUtf8(FamilyOf(pattern)), name) != 0) continue;
    const FaceFile face = FromPattern(pattern);
    const int score = (face.bold != bold ? 1000 : 0) + (face.italic != italic ? 1000 : 0) +
                      std::abs(Integer(pattern, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL);
    if (!best || score < best_score) best = pattern, best_score = score;
  }
  if (best) return best;
  for (int i = 0; i < all->nfont; ++i)
    if (text::CompareNoCase(text::FromUtf8(String(all->fonts[i], FC_FULLNAME)), name) == 0) return all->fonts[i];
  return nullptr;
}

}  // namespace

FaceFile MatchFace(const LOGFONTW& requested) {
  LOGFONTW font = requested;
  if (const HandheldFamily* handheld =
          HandheldFamilyNamed(std::wstring_view(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE)))) {
    wcsncpy(font.lfFaceName, handheld->backing, LF_FACESIZE - 1);
    font.lfPitchAndFamily = handheld->pitch_and_family;
  }
  DeviceFontFolder();
  const std::wstring name(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE));
  const bool bold = font.lfWeight >= FW_SEMIBOLD, italic = font.lfItalic != 0;
  if (!name.empty()) {
    FontSetPtr all = ListAll();
    if (all)
      if (FcPattern* exact = FaceByName(all.get(), name, bold, italic)) return FromPattern(exact);
  }
  PatternPtr pattern(FcPatternCreate());
  if (!name.empty()) FcPatternAddString(pattern.get(), FC_FAMILY, Utf8(text::ToUtf8(name)));
  FcPatternAddString(pattern.get(), FC_FAMILY, Utf8(GenericFor(font.lfPitchAndFamily)));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                      FcWeightFromOpenType(font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight));
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // The handheld's own sans-serif faces are narrow: a condensed stand-in,
  // where installed, gives the dialog units of the device (6 x 13 at 8 pt),
  // so templates laid out for it fit the 240-pixel screen.
  if (std::string_view(GenericFor(font.lfPitchAndFamily)) == "sans-serif")
    FcPatternAddInteger(pattern.get(), FC_WIDTH, FC_WIDTH_SEMICONDENSED);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result;
  PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return {};
  return FromPattern(match.get());
}

std::vector<FontFamily> InstalledFamilies() {
  auto by_name = [](const std::wstring& a, const std::wstring& b) { return text::CompareNoCase(a, b) < 0; };
  std::map<std::wstring, FontFamily, decltype(by_name)> families(by_name);
  for (const HandheldFamily& handheld : kHandheldFamilies)
    families.emplace(handheld.name, FontFamily{handheld.name, handheld.name, L"Regular", handheld.pitch_and_family});
  const std::string folder = DeviceFontFolder();
  FontSetPtr all = folder.empty() ? nullptr : ListAll();
  std::map<std::wstring, std::pair<FcPattern*, int>, decltype(by_name)> regular(by_name);
  for (int i = 0; all && i < all->nfont; ++i) {
    FcPattern* pattern = all->fonts[i];
    const std::wstring family = text::FromUtf8(FamilyOf(pattern));
    if (family.empty() || String(pattern, FC_FILE).rfind(folder, 0) != 0) continue;
    const int irregularity = Irregularity(pattern);
    auto [it, added] = regular.try_emplace(family, pattern, irregularity);
    if (!added && irregularity < it->second.second) it->second = {pattern, irregularity};
  }
  for (const auto& [name, chosen] : regular) families.emplace(name, Describe(chosen.first));
  std::vector<FontFamily> sorted;
  for (auto& [name, family] : families) sorted.push_back(std::move(family));
  return sorted;
}

std::vector<FontFamily> FacesOf(std::wstring_view name) {
  const HandheldFamily* handheld = HandheldFamilyNamed(name);
  const std::wstring family = handheld ? handheld->backing : std::wstring(name);
  DeviceFontFolder();
  FontSetPtr all = ListAll();
  std::vector<std::pair<int, FontFamily>> faces;
  for (int i = 0; all && i < all->nfont; ++i) {
    FcPattern* pattern = all->fonts[i];
    if (text::CompareNoCase(text::FromUtf8(FamilyOf(pattern)), family) == 0)
      faces.emplace_back(Irregularity(pattern), Describe(pattern));
  }
  std::stable_sort(faces.begin(), faces.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<FontFamily> result;
  for (auto& [score, face] : faces) {
    if (handheld) face.name = handheld->name;
    result.push_back(std::move(face));
  }
  return result;
}

}  // namespace pocket::gdi
