// Reads a compiled .res image directly, independent of the platform's
// resource functions, so the resources can be checked byte for byte.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pocket::testing::res {

// A type or name: an ordinal, or a string when ordinal is 0.
struct Id {
  uint16_t ordinal = 0;
  std::u16string name;
  bool operator==(const Id&) const = default;
};

struct Resource {
  Id type;
  Id name;
  std::span<const uint8_t> data;
};

std::vector<Resource> Walk(std::span<const uint8_t> image);
std::optional<Resource> Find(const std::vector<Resource>& all, const Id& type, const Id& name);

struct DialogItem {
  uint32_t style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  int id = 0;  // -1 for 0xFFFF
  Id window_class;
  std::u16string text;
};

struct Dialog {
  uint32_t style = 0;
  int16_t cx = 0, cy = 0;
  std::u16string caption;
  uint16_t point_size = 0;
  std::u16string face;
  std::vector<DialogItem> items;
};

Dialog ParseDialog(std::span<const uint8_t> data);

struct MenuItem {
  uint16_t flags = 0;  // without the end-of-level bit
  uint16_t id = 0;
  std::u16string text;
  std::vector<MenuItem> popup;
};

std::vector<MenuItem> ParseMenu(std::span<const uint8_t> data);

// The string with this id from the string-table blocks, if it is there.
std::optional<std::u16string> String(const std::vector<Resource>& all, uint16_t id);

std::vector<uint16_t> Words(std::span<const uint8_t> data);

}  // namespace pocket::testing::res
