#include "IntTextOracle.h"

#include <cstdint>
#include <regex>

namespace {

// Matched against whole texts: leading spaces only, then either a sign and
// decimal digits, or a hexadecimal prefix and hexadecimal digits. Leading
// zeros are matched apart, so the captured digits are the significant ones
// (or a single 0).
const std::regex kDecimal(" *([+-]?)0*([0-9]+)");
const std::regex kHexadecimal(" *(?:\\$|x|X|0x|0X)0*([0-9a-fA-F]+)");

const std::int64_t kTwoTo31 = std::int64_t{1} << 31;
const std::int64_t kTwoTo32 = std::int64_t{1} << 32;

}  // namespace

std::optional<int> IntTextValue(const std::string& text) {
    std::smatch parts;
    if (std::regex_match(text, parts, kDecimal)) {
        const std::string digits = parts[2];
        // Eleven significant digits are out of range whatever they are.
        if (digits.size() > 10) return std::nullopt;
        const std::int64_t magnitude = std::stoll(digits);
        const std::int64_t value = parts[1] == "-" ? -magnitude : magnitude;
        if (value < -kTwoTo31 || value >= kTwoTo31) return std::nullopt;
        return static_cast<int>(value);
    }
    if (std::regex_match(text, parts, kHexadecimal)) {
        const std::string digits = parts[1];
        if (digits.size() > 8) return std::nullopt;
        // The digits are a 32-bit pattern: the upper half are the negatives.
        const std::int64_t bits = std::stoll(digits, nullptr, 16);
        return static_cast<int>(bits >= kTwoTo31 ? bits - kTwoTo32 : bits);
    }
    return std::nullopt;
}
