/*
 * Checks and decodes UTF-8 one character at a time: the lead byte gives the length, each later
 * byte adds six bits, and the value is then held against the ranges UTF-8 allows.
 */
#include "Utf8.h"

std::size_t Utf8CharLength(unsigned char lead) {
    // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could start only overlong forms, and
    // 0xF5 upwards would pass U+10FFFF.
    return lead < 0x80   ? 1
           : lead < 0xC2 ? 0
           : lead < 0xE0 ? 2
           : lead < 0xF0 ? 3
           : lead < 0xF5 ? 4
                         : 0;
}

std::size_t DecodeUtf8(std::string_view text, char32_t& c) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = Utf8CharLength(lead);
    if (length == 0 || length > text.size()) return 0;
    // For ED 95 9C the mask is 0x0F, and the value grows from 0xD to 0x355 to 0xD55C.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) return 0;
        value = value << 6 | (next & 0x3F);
    }
    const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < shortest[length] || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) {
        return 0;
    }
    c = value;
    return length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        // ASCII, the most of most texts, needs no decoding.
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(text.substr(at), c);
        if (length == 0) return false;
        at += length;
    }
    return true;
}
