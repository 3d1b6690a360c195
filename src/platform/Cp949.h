#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Conversion between UTF-8 texts and the code page 949 bytes that record
// names are stored in. Each backend implements it with the system's own
// converter, so both read and write the same bytes.

// How many bytes the code page 949 character that starts with `lead` has:
// 0x81 to 0xFE lead a two-byte character, every other byte stands alone.
// Every reader of code page 949 bytes steps through them with this.
inline std::size_t Cp949CharLength(unsigned char lead) {
    return lead >= 0x81 && lead <= 0xFE ? 2 : 1;
}

// Whether this system has a code page 949 converter. Without one, names of
// ASCII alone are still stored and read right; every other name is refused,
// and stored bytes outside ASCII show as U+FFFD.
bool Cp949Available();

// The code page 949 bytes of `utf8`, or nothing when the text is not valid
// UTF-8 or holds a character that code page 949 cannot represent. Nothing is
// ever replaced or dropped.
std::optional<std::string> EncodeCp949(std::string_view utf8);

// The UTF-8 text of the code page 949 bytes in `bytes[0 .. size)`, up to the
// first NUL. Bytes that form no character become U+FFFD. Never reads at or
// past bytes + size.
std::string DecodeCp949(const char* bytes, std::size_t size);
