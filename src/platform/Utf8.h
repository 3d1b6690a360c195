#pragma once

#include <cstddef>
#include <string_view>

// The one UTF-8 decoder of the system's texts.

// The length in bytes of the character that `lead` starts: 1 to 4, or 0 for
// a byte that starts no character.
std::size_t Utf8CharLength(unsigned char lead);

// The code point of the well-formed UTF-8 character at the start of `text`
// and its length in bytes; 0 when the bytes start no character (a stray
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF, or
// a character cut short by the end of `text`).
std::size_t DecodeUtf8(std::string_view text, char32_t& c);

// Whether all of `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);
