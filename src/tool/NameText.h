#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "StudentRecord.h"

class Cp949Cache;

// A stored name as text: its code page 949 bytes decoded to UTF-8, with
// U+FFFD where bytes form no character.
struct NameText {
    std::string utf8;
    bool valid = true;  // false when any byte had to be replaced
};

NameText DecodeName(const StudentRecord& record, Cp949Cache& codec);

// A name on one line: control characters (a line break, say) show as their
// pictures (U+2400 to U+241F), so each row of a listing stays one line.
std::string OneLine(const std::string& text);

// How many terminal columns `utf8` takes: Hangul, Hanja and the other wide
// East Asian characters take two, everything else one.
std::size_t DisplayWidth(std::string_view utf8);
