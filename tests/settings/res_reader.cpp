/*
 * Splits a 32-bit .res image into typed, named resources and decodes dialog templates, menu
 * templates and string-table entries from their data. Reader is a cursor over a byte span that
 * builds DWORDs from two words, low first, and keeps advancing past the end while returning zeros,
 * so every loop ends on AtEnd or a size check. Walk produces the resource list that Find and
 * String search; ParseDialog, ParseMenu and Words each take one resource's data span.
 */
#include "res_reader.h"

#include <cstring>

namespace pocket::testing::res {
namespace {

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> data) : data_(data) {}

  bool AtEnd() const { return offset_ >= data_.size(); }
  size_t Offset() const { return offset_; }
  void Seek(size_t offset) { offset_ = offset; }
  // Rounds the offset up to a multiple of four: 5 becomes 8, while 8 stays 8.
  void AlignDword() { offset_ = (offset_ + 3) & ~size_t{3}; }

  // A read past the end yields 0 but still advances two bytes, so String stops on it and later
  // AtEnd checks end the loops.
  uint16_t Word() {
    uint16_t value = 0;
    if (offset_ + 2 <= data_.size()) std::memcpy(&value, data_.data() + offset_, 2);
    offset_ += 2;
    return value;
  }
  uint32_t Dword() {
    uint32_t low = Word();
    return low | (uint32_t{Word()} << 16);
  }
  // Reads words up to a zero word, which is consumed but not kept; data that ends first returns
  // what was read.
  std::u16string String() {
    std::u16string text;
    while (!AtEnd())
      if (char16_t c = Word()) text += c;
      else break;
    return text;
  }
  // A name or an ordinal (0xFFFF followed by the number).
  Id NameOrOrdinal() {
    // Without the 0xFFFF marker the cursor goes back so that word is read again as the name's
    // first character; an ordinal comes back with an empty name, a name with ordinal 0.
    size_t start = offset_;
    if (Word() == 0xFFFF) return Id{Word(), {}};
    offset_ = start;
    return Id{0, String()};
  }

 private:
  std::span<const uint8_t> data_;
  size_t offset_ = 0;
};

// One level of a menu template: flags, an id only for a non-popup, then the text; a popup's
// children are read by recursion before its next sibling, and the item carrying the end bit closes
// the level, the bit stripped from the stored flags.
void ParseMenuLevel(Reader& in, std::vector<MenuItem>& items) {
  constexpr uint16_t kPopup = 0x10, kEnd = 0x80;
  while (!in.AtEnd()) {
    MenuItem item;
    uint16_t flags = in.Word();
    item.flags = flags & ~kEnd;
    if (!(flags & kPopup)) item.id = in.Word();
    item.text = in.String();
    if (flags & kPopup) ParseMenuLevel(in, item.popup);
    items.push_back(std::move(item));
    if (flags & kEnd) return;
  }
}

}  // namespace

// Each record opens with its data size and header size, data right after the header, the next
// record at the next multiple of four: header 32 and data 10 at offset 0 put data at 32 to 42 and
// the next record at 44. An overrunning record ends the walk.
std::vector<Resource> Walk(std::span<const uint8_t> image) {
  std::vector<Resource> all;
  Reader in(image);
  while (in.Offset() + 8 <= image.size()) {
    size_t start = in.Offset();
    uint32_t data_size = in.Dword();
    uint32_t header_size = in.Dword();
    if (start + header_size + data_size > image.size()) break;
    Resource resource;
    resource.type = in.NameOrOrdinal();
    resource.name = in.NameOrOrdinal();
    resource.data = image.subspan(start + header_size, data_size);
    // The leading empty entry marks the image as 32-bit .res; it is no resource.
    if (!(resource.type == Id{0, {}} && resource.name == Id{0, {}})) all.push_back(resource);
    in.Seek(start + header_size + data_size);
    in.AlignDword();
  }
  return all;
}

std::optional<Resource> Find(const std::vector<Resource>& all, const Id& type, const Id& name) {
  for (const Resource& resource : all)
    if (resource.type == type && resource.name == name) return resource;
  return std::nullopt;
}

// Reads the standard non-extended template: position is skipped, the font follows only with the
// set-font style bit, and each item starts on a four-byte boundary.
Dialog ParseDialog(std::span<const uint8_t> data) {
  constexpr uint32_t kSetFont = 0x40;
  Reader in(data);
  Dialog dialog;
  dialog.style = in.Dword();
  in.Dword();  // extended style
  uint16_t count = in.Word();
  in.Word();   // x
  in.Word();   // y
  dialog.cx = static_cast<int16_t>(in.Word());
  dialog.cy = static_cast<int16_t>(in.Word());
  in.NameOrOrdinal();  // menu
  in.NameOrOrdinal();  // class
  dialog.caption = in.String();
  if (dialog.style & kSetFont) {
    dialog.point_size = in.Word();
    dialog.face = in.String();
  }
  for (uint16_t i = 0; i < count && !in.AtEnd(); ++i) {
    in.AlignDword();
    DialogItem item;
    item.style = in.Dword();
    in.Dword();  // extended style
    item.x = static_cast<int16_t>(in.Word());
    item.y = static_cast<int16_t>(in.Word());
    item.cx = static_cast<int16_t>(in.Word());
    item.cy = static_cast<int16_t>(in.Word());
    uint16_t id = in.Word();
    item.id = id == 0xFFFF ? -1 : id;
    item.window_class = in.NameOrOrdinal();
    Id text = in.NameOrOrdinal();
    item.text = text.name;
    uint16_t extra = in.Word();
    // Skips the item's creation data, whose byte count the preceding word gives.
    in.Seek(in.Offset() + extra);
    dialog.items.push_back(std::move(item));
  }
  return dialog;
}

std::vector<MenuItem> ParseMenu(std::span<const uint8_t> data) {
  Reader in(data);
  in.Word();  // version
  uint16_t header = in.Word();
  in.Seek(in.Offset() + header);
  std::vector<MenuItem> items;
  ParseMenuLevel(in, items);
  return items;
}

// Strings sit sixteen to a block named id / 16 + 1, each a length word and that many characters
// with no terminator; id 35 lies in block 3 at index 3. An empty entry returns nullopt, as a
// missing block does.
std::optional<std::u16string> String(const std::vector<Resource>& all, uint16_t id) {
  constexpr uint16_t kStringTable = 6;
  auto block = Find(all, Id{kStringTable, {}}, Id{static_cast<uint16_t>(id / 16 + 1), {}});
  if (!block) return std::nullopt;
  Reader in(block->data);
  for (int index = 0; index < 16; ++index) {
    uint16_t length = in.Word();
    std::u16string text;
    for (uint16_t i = 0; i < length; ++i) text += static_cast<char16_t>(in.Word());
    if (index == id % 16) return length ? std::optional(text) : std::nullopt;
  }
  return std::nullopt;
}

std::vector<uint16_t> Words(std::span<const uint8_t> data) {
  Reader in(data);
  std::vector<uint16_t> words;
  while (in.Offset() + 2 <= data.size()) words.push_back(in.Word());
  return words;
}

}  // namespace pocket::testing::res
