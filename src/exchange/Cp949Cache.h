#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The layer's code page 949 codec (Cp949.h), asked once per character and
// remembered. The codec sets up a system converter on every call, which for
// a million names costs far more than the conversion itself. Code page 949
// has no shift states, so a name's conversion is the conversions of its
// characters put together: each one- or two-byte character, each UTF-8
// character, converted alone gives the same bytes as within a name. The
// tables have a fixed size (about 400 KB), whatever the number of names.
class Cp949Cache {
public:
    Cp949Cache();

    // As DecodeCp949(bytes, size); `valid` is false when any byte became U+FFFD.
    std::string Decode(const char* bytes, std::size_t size, bool& valid);
    // Appends the UTF-8 of the one code page 949 character in `bytes` (its
    // whole length, Cp949CharLength of its first byte) to `text`; false, and
    // nothing appended, when the bytes are no character.
    bool AppendChar(const char* bytes, std::size_t length, std::string& text);
    // As EncodeCp949(utf8).
    std::optional<std::string> Encode(std::string_view utf8);

private:
    // A character's conversion: up to three bytes of UTF-8 (every character
    // of code page 949 is in the Basic Multilingual Plane), or up to two of
    // code page 949.
    struct Known {
        std::uint8_t state = 0;  // 0: not asked yet, 1: converts, 2: does not
        std::uint8_t length = 0;
        std::array<char, 3> bytes{};
    };

    const Known& DecodedChar(const char* bytes, std::size_t length);
    const Known& EncodedChar(char32_t c, std::string_view utf8);

    std::vector<Known> decoded_;  // single bytes, then two-byte characters by lead and trail
    std::vector<Known> encoded_;  // by code point, U+0000 to U+FFFF
};
