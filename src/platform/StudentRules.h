#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the register takes as a student's number, name and age. The window's
// Add and the command-line import both decide with these, so a student one of
// them takes the other takes too.

// A number or an age, read as the window's number boxes read them (ToIntDef
// with 0 as the default): 0, and any text that is not a number, is refused.
bool ReadStudentNumber(const std::string& text, std::int32_t& value);

enum class NameFault {
    None,
    Empty,
    NotCp949,  // a character code page 949 cannot hold, or a NUL that would end the name early
    TooLong,   // more than the field's bytes less its NUL
};

struct NameVerdict {
    NameFault fault = NameFault::None;
    std::size_t bytes = 0;  // the name's length in code page 949
};

// Turns a UTF-8 text into code page 949 bytes; the layer's EncodeCp949, or a
// quicker one with the same results.
using Cp949Encoder = std::function<std::optional<std::string>(std::string_view)>;

// Puts `utf8` in a record's name field of `fieldSize` bytes as code page 949
// bytes, the rest of the field zero, or refuses it and leaves the field as it
// was. A name is
// refused rather than cut, which could split a character or change the name
// unseen.
NameVerdict StoreStudentName(std::string_view utf8, char* field, std::size_t fieldSize,
                             const Cp949Encoder& encode);
NameVerdict StoreStudentName(std::string_view utf8, char* field, std::size_t fieldSize);
