// Base64 (RFC 4648, with padding) for blobs in JSON.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pocket::cli {

std::string EncodeBase64(const std::vector<uint8_t>& bytes);
// nullopt when the text is not canonical padded base64.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace pocket::cli
