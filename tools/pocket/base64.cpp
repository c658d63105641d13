/*
 * Converts byte blobs to and from padded base64 text. EncodeBase64 packs each three input bytes
 * into a 24-bit group and emits four alphabet characters, with '=' for the bytes a short final
 * group lacks. DecodeBase64 reverses this four characters at a time through SextetOf. It refuses a
 * wrong length, characters outside the alphabet, a misplaced '=', and nonzero bits under the
 * padding.
 */
#include "base64.h"

namespace pocket::cli {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string EncodeBase64(const std::vector<uint8_t>& bytes) {
  std::string text;
  // Four characters for each started group of three bytes: 4 bytes reserve (4 + 2) / 3 * 4 = 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Bytes past the end stay zero in the group, so the single byte 0x4D gives group 0x4D0000, two
    // characters from its top sextets, then "==": TQ==.
    uint32_t group = uint32_t{bytes[i]} << 16;
    if (i + 1 < bytes.size()) group |= uint32_t{bytes[i + 1]} << 8;
    if (i + 2 < bytes.size()) group |= bytes[i + 2];
    text += kAlphabet[group >> 18 & 63];
    text += kAlphabet[group >> 12 & 63];
    text += i + 1 < bytes.size() ? kAlphabet[group >> 6 & 63] : '=';
    text += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
  }
  return text;
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
  // Only padded text can be valid, so any length that is not a multiple of four fails here; the
  // empty string passes and yields no bytes.
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    // Padding is looked for only in the final group, so an '=' elsewhere reaches SextetOf and
    // fails; the two comparisons add as 0 or 1, giving 0, 1 or 2.
    size_t padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    uint32_t group = 0;
    for (size_t j = 0; j < 4; ++j) {
      // Padded positions count as zero sextets, so the group keeps its 24-bit layout.
      int sextet = j >= 4 - padding ? 0 : SextetOf(text[i + j]);
      if (sextet < 0) return std::nullopt;
      group = group << 6 | static_cast<uint32_t>(sextet);
    }
    // Bits under the padding must be zero, so each blob has one spelling.
    if ((padding == 1 && (group & 0xFF)) || (padding == 2 && (group & 0xFFFF))) return std::nullopt;
    // Each '=' drops one trailing byte: padding 2 keeps one byte, and padding 1 keeps two.
    bytes.push_back(static_cast<uint8_t>(group >> 16));
    if (padding < 2) bytes.push_back(static_cast<uint8_t>(group >> 8));
    if (padding < 1) bytes.push_back(static_cast<uint8_t>(group));
  }
  return bytes;
}

}  // namespace pocket::cli
