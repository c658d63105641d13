/*
 * Converts object-store records to and from their JSON form. For export, RecordToJson and
 * PropertyToText key each property with Key and render its value by the type objectstore::TypeOf
 * reads from the identifier. Import has two steps. ParseDocument parses the text with
 * PathTrackingParser, so a number the parser rejects is named by its path. RecordsFromJson then
 * checks each record in order and stops at the first problem, reporting its path and why.
 * FILETIMEs pass through clock::Format and clock::Parse as milliseconds since 1970.
 */
#include "record_json.h"

#include <windbase.h>

#include <charconv>
#include <cstdio>
#include <set>

#include "base64.h"
#include "kernel/clock.h"

namespace pocket::cli {
namespace {

using objectstore::Property;
using objectstore::Value;

constexpr int64_t kTicksPerMs = 10000;
constexpr int64_t kMsFrom1601To1970 = 11644473600000LL;

std::string Key(uint32_t propid) {
  char text[11];
  // Eight uppercase hex digits after "0x" fill ten characters plus the terminator: 0x37001F gives
  // "0x0037001F".
  std::snprintf(text, sizeof text, "0x%08X", propid);
  return text;
}

std::optional<uint32_t> ParseKey(std::string_view key) {
  // The prefix is required, and one to eight hex digits must make up all the rest, so "0x", "0x1G"
  // and nine-digit keys are refused.
  if (!key.starts_with("0x") && !key.starts_with("0X")) return std::nullopt;
  key.remove_prefix(2);
  uint32_t propid = 0;
  auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), propid, 16);
  if (key.empty() || key.size() > 8 || error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return propid;
}

// FILETIMEs in the store count 100 ns ticks of the device's own calendar.
std::string FormatFiletime(int64_t ticks) {
  // Integer division drops ticks below a millisecond, and then the 1601 offset is removed:
  // 116444736000000000 ticks give 0 ms. Milliseconds are printed only when they are not a whole
  // second.
  int64_t ms = ticks / kTicksPerMs - kMsFrom1601To1970;
  return clock::Format(ms, ms % 1000 != 0);
}

std::optional<int64_t> ParseFiletime(const std::string& text) {
  int64_t ms = 0;
  if (!clock::Parse(text, ms)) return std::nullopt;
  // The inverse of FormatFiletime; a parsed time always lands on a whole millisecond.
  return (ms + kMsFrom1601To1970) * kTicksPerMs;
}

nlohmann::json ValueToJson(const Property& property) {
  const Value& value = property.value;
  switch (objectstore::TypeOf(property.id)) {
    case CEVT_FILETIME:
      return FormatFiletime(std::get<int64_t>(value));
    case CEVT_LPWSTR:
      return std::get<std::string>(value);
    case CEVT_BLOB:
      return EncodeBase64(std::get<std::vector<uint8_t>>(value));
    // Every other type is read as a number held in int64_t.
    default:
      return std::get<int64_t>(value);
  }
}

const char* TypeWord(uint16_t type) {
  switch (type) {
    case CEVT_I2:
      return "16-bit signed number";
    case CEVT_UI2:
      return "16-bit unsigned number";
    case CEVT_I4:
      return "32-bit signed number";
    case CEVT_UI4:
      return "32-bit unsigned number";
    case CEVT_LPWSTR:
      return "string";
    case CEVT_FILETIME:
      return "time \"YYYY-MM-DD HH:MM:SS[.mmm]\"";
    default:
      // Blobs and any other type share the base64 wording, which only fills import error messages.
      return "base64 string";
  }
}

// The store's value for a JSON value of the given type, or nullopt.
std::optional<Value> ValueFromJson(uint16_t type, const nlohmann::json& json) {
  std::optional<Value> value;
  if (type == CEVT_LPWSTR && json.is_string()) {
    value = json.get<std::string>();
  } else if (type == CEVT_BLOB && json.is_string()) {
    if (auto bytes = DecodeBase64(json.get<std::string>())) value = std::move(*bytes);
  } else if (type == CEVT_FILETIME && json.is_string()) {
    if (auto ticks = ParseFiletime(json.get<std::string>())) value = *ticks;
  } else if (json.is_number_integer()) {
    // An unsigned number above INT64_MAX is clamped to INT64_MAX rather than wrapped to a negative
    // value, then judged by Fits like any other. Floats, booleans, null and a string for a numeric
    // type leave no value.
    value = json.is_number_unsigned() && json.get<uint64_t>() > INT64_MAX ? INT64_MAX : json.get<int64_t>();
  }
  // A value that Fits refuses for its type is dropped, so the caller reports a mismatch.
  if (value && !objectstore::Fits(type, *value)) value.reset();
  return value;
}

// The document parser, keeping track of where in the document it is, so
// that a number it cannot hold is named by its record and property.
class PathTrackingParser : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
  // Passing false turns off exceptions, so a failed parse sets is_errored and the message from
  // parse_error instead of throwing.
  explicit PathTrackingParser(nlohmann::json& document) : Base(document, false) {}

  bool null() { return Done(Base::null()); }
  bool boolean(bool value) { return Done(Base::boolean(value)); }
  bool number_integer(number_integer_t value) { return Done(Base::number_integer(value)); }
  bool number_unsigned(number_unsigned_t value) { return Done(Base::number_unsigned(value)); }
  bool number_float(number_float_t value, const string_t& text) { return Done(Base::number_float(value, text)); }
  bool string(string_t& value) { return Done(Base::string(value)); }
  bool binary(binary_t& value) { return Done(Base::binary(value)); }
  bool start_object(std::size_t size) {
    // Each object or array opened pushes a frame. An object's frame holds the key of the value
    // being parsed; an array's holds the count of finished elements.
    frames_.push_back({false, 0, {}});
    return Base::start_object(size);
  }
  bool key(string_t& name) {
    frames_.back().key = name;
    return Base::key(name);
  }
  bool end_object() { return Ended(Base::end_object()); }
  bool start_array(std::size_t size) {
    frames_.push_back({true, 0, {}});
    return Base::start_array(size);
  }
  bool end_array() { return Ended(Base::end_array()); }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& exception) {
    // Only an exception whose id equals kNumberOverflow gets a path; any other parse error keeps
    // the library's own text after "not JSON: ".
    if (exception.id == kNumberOverflow)
      error_ = Where() + ": a number beyond what a double holds: " + token;
    else
      error_ = std::string("not JSON: ") + exception.what();
    return Base::parse_error(position, token, exception);
  }

  const std::string& error() const { return error_; }

 private:
  static constexpr int kNumberOverflow = 406;
  struct Frame {
    bool array;
    size_t index;
    std::string key;
  };

  // Every finished value, whether a scalar or a closed container, advances the enclosing array's
  // index, so the index names the element being parsed.
  bool Done(bool result) {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return result;
  }
  bool Ended(bool result) {
    frames_.pop_back();
    return Done(result);
  }
  std::string Where() const {
    std::string path;
    // For [{}, {}, {"oid": N}] failing at N, the frames are the array at index 2 and the object at
    // key "oid", which gives "[2].oid".
    for (const Frame& frame : frames_) path += frame.array ? "[" + std::to_string(frame.index) + "]" : "." + frame.key;
    return path.empty() ? "the document" : path;
  }

  std::vector<Frame> frames_;
  std::string error_;
};

}  // namespace

std::optional<nlohmann::json> ParseDocument(std::string_view text, std::string& error) {
  nlohmann::json document;
  PathTrackingParser parser(document);
  // A document is accepted only when sax_parse succeeds and the parser did not mark itself
  // errored.
  if (nlohmann::json::sax_parse(text, &parser) && !parser.is_errored()) return document;
  error = parser.error();
  return std::nullopt;
}

nlohmann::json RecordToJson(const objectstore::Record& record) {
  nlohmann::json props = nlohmann::json::object();
  // nlohmann::json keeps object keys sorted, and fixed-width uppercase hex keys sort like their
  // numbers, so properties come out in ascending identifier order.
  for (const Property& property : record.properties) props[Key(property.id)] = ValueToJson(property);
  return {{"oid", record.oid}, {"props", props}};
}

std::string PropertyToText(const Property& property) {
  return Key(property.id) + "=" + ValueToJson(property).dump();
}

std::optional<std::vector<ImportedRecord>> RecordsFromJson(const nlohmann::json& document, std::string& error) {
  if (!document.is_array()) {
    error = "expected an array of records";
    return std::nullopt;
  }
  std::vector<ImportedRecord> records;
  for (size_t index = 0; index < document.size(); ++index) {
    const nlohmann::json& item = document[index];
    std::string path = "[" + std::to_string(index) + "]";
    // fail puts the record's path and the place inside it into error and yields nullopt, so the
    // first bad record ends the whole import.
    auto fail = [&](const std::string& where, const std::string& why) {
      error = path + where + ": " + why;
      return std::nullopt;
    };
    if (!item.is_object()) return fail("", "expected an object with \"props\" and an optional \"oid\"");
    for (const auto& [name, value] : item.items()) {
      // Any field besides "oid" and "props" ends the import.
      if (name != "oid" && name != "props") return fail("." + name, "unknown field");
    }
    ImportedRecord record;
    if (item.contains("oid")) {
      const nlohmann::json& oid = item["oid"];
      // A negative or fractional oid fails is_number_unsigned, and 0 or anything above UINT32_MAX
      // is refused, so the narrowing get on the next line cannot truncate.
      if (!oid.is_number_unsigned() || oid.get<uint64_t>() == 0 || oid.get<uint64_t>() > UINT32_MAX)
        return fail(".oid", "expected a record identifier from 1 to 4294967295");
      record.oid = oid.get<uint32_t>();
    }
    if (!item.contains("props") || !item["props"].is_object())
      return fail(".props", "expected an object of properties");
    std::set<uint16_t> numbers;
    for (const auto& [key, json] : item["props"].items()) {
      std::optional<uint32_t> propid = ParseKey(key);
      if (!propid) return fail(".props." + key, "not a property identifier (expected hexadecimal like 0x0037001F)");
      uint16_t type = objectstore::TypeOf(*propid);
      if (!objectstore::IsKnownType(type)) return fail(".props." + key, "unknown value type " + std::to_string(type));
      // Two keys whose NumberOf is the same are refused even when their types differ.
      if (!numbers.insert(objectstore::NumberOf(*propid)).second)
        return fail(".props." + key, "property number given twice");
      std::optional<Value> value = ValueFromJson(type, json);
      // The message shows what was found, for example: expected a string, got 5.
      if (!value) return fail(".props." + key, std::string("expected a ") + TypeWord(type) + ", got " + json.dump());
      record.properties.push_back({*propid, std::move(*value)});
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace pocket::cli
