#include "StudentRules.h"

#include <cstring>

#include "AnsiString.h"
#include "Cp949.h"

bool ReadStudentNumber(const std::string& text, std::int32_t& value) {
    value = AnsiString(text).ToIntDef(0);
    return value != 0;
}

NameVerdict StoreStudentName(std::string_view utf8, char* field, std::size_t fieldSize,
                             const Cp949Encoder& encode) {
    if (utf8.empty()) return {NameFault::Empty, 0};
    if (utf8.find('\0') != std::string_view::npos) return {NameFault::NotCp949, 0};
    const std::optional<std::string> bytes = encode(utf8);
    if (!bytes || bytes->find('\0') != std::string::npos) return {NameFault::NotCp949, 0};
    if (bytes->size() >= fieldSize) return {NameFault::TooLong, bytes->size()};
    // The rest of the field is cleared, so that none of an earlier name's
    // bytes linger after the new one's NUL.
    std::memcpy(field, bytes->data(), bytes->size());
    std::memset(field + bytes->size(), 0, fieldSize - bytes->size());
    return {NameFault::None, bytes->size()};
}

NameVerdict StoreStudentName(std::string_view utf8, char* field, std::size_t fieldSize) {
    return StoreStudentName(utf8, field, fieldSize, EncodeCp949);
}
