#include "AnsiString.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

AnsiString::AnsiString(const char* utf8) : text_(utf8 ? utf8 : "") {}

AnsiString::AnsiString(std::string utf8) : text_(std::move(utf8)) {}

AnsiString::AnsiString(int value) : text_(std::to_string(value)) {}

AnsiString& AnsiString::operator+=(const AnsiString& other) {
    text_ += other.text_;
    return *this;
}

namespace {

// Plain range checks rather than <cctype>: the locale must not widen what
// counts as a digit, and bytes of UTF-8 text must never look like one.
bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The hexadecimal text after its prefix, taken as a 32-bit two's-complement
// pattern, so "FFFFFFFF" is -1.
std::optional<int> ParseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    uint32_t bits = 0;
    int significant = 0;
    for (char c : digits) {
        int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        if (significant == 0 && digit == 0) continue;  // leading zeros don't count
        if (++significant > 8) return std::nullopt;
        bits = bits << 4 | static_cast<uint32_t>(digit);
    }
    // Map the upper half onto the negatives without an implementation-defined
    // narrowing conversion.
    if (bits <= INT_MAX) return static_cast<int>(bits);
    return static_cast<int>(bits - 0x80000000u) + INT_MIN;
}

std::optional<int> ParseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // The magnitude of INT_MIN does not fit in an int; stop as soon as the
    // magnitude passes it so that long digit strings cannot overflow.
    const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t magnitude = 0;
    for (char c : text) {
        if (!IsDecimalDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::optional<int> ParseInt(std::string_view text) {
    // Only the space itself may lead; anything else (tab, line break) makes
    // the text invalid, and nothing at all may trail.
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);

    if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') return ParseHex(text.substr(1));
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return ParseHex(text.substr(2));
    }
    return ParseDecimal(text);
}

}  // namespace

int AnsiString::ToIntDef(int fallback) const {
    return ParseInt(text_).value_or(fallback);
}
