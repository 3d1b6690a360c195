/*
 * Passes ASCII through unchanged both ways; encoding refuses a whole text for one other byte,
 * while decoding goes on and marks it.
 */
#include "Cp949Fallback.h"

#include <algorithm>

std::optional<std::string> EncodeAsciiOnly(std::string_view utf8) {
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) return std::nullopt;
    return std::string(utf8);
}

std::string DecodeAsciiOnly(std::string_view bytes) {
    std::string text;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x80) {
            text += c;
        } else {
            // A two-byte character shows as two marks.
            text += "\xEF\xBF\xBD";  // U+FFFD
        }
    }
    return text;
}
