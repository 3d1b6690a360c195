/*
 * Turns a stored name into UTF-8 text, replaces its control characters with visible ones, and
 * measures how many terminal columns a text fills. The three functions share no state.
 */
#include "NameText.h"

#include "Cp949Cache.h"
#include "Utf8.h"

namespace {

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

}  // namespace

NameText DecodeName(const StudentRecord& record, Cp949Cache& codec) {
    NameText name;
    name.utf8 = codec.Decode(record.name, sizeof(record.name), name.valid);
    return name;
}

std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) {
            // The pictures' code points run parallel to the control codes, so only the last UTF-8
            // byte varies: a line break, 0x0A, gives 0x8A and so E2 90 8A, U+240A.
            line += "\xE2\x90";
            line += static_cast<char>(0x80 + c);
        } else {
            line += c;
        }
    }
    return line;
}

std::size_t DisplayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(utf8.substr(i), c);
        // A byte that starts no character shows as one replacement character.
        width += length > 0 && IsWide(c) ? 2 : 1;
        // A length of 0 must still advance by one byte, or the loop would never end.
        i += length > 0 ? length : 1;
    }
    return width;
}
