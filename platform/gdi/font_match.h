// Choosing the device's fonts with fontconfig.
#pragma once
#include <windows.h>

#include <string>

namespace pocket::gdi {

struct FaceFile {
  std::string path;
  int index = 0;
  std::wstring family;
  bool bold = false, italic = false;  // what the file itself provides
  bool fixed_pitch = false;
  BYTE family_kind = FF_SWISS;  // FF_SWISS, FF_ROMAN or FF_MODERN
};

// The installed face for a description. A handheld family is drawn by its
// host face; a face name that is an installed family or the full name of a
// face is used as is; any other name falls back
// to an installed family of the kind the description asks for (sans-serif
// unless it says roman or fixed pitch).
FaceFile MatchFace(const LOGFONTW& font);

}  // namespace pocket::gdi
