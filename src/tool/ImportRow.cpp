/*
 * Turns the text fields of a CSV file into column positions, slot numbers and student records.
 * ReadHeader must succeed first: ReadSlot and ReadStudent index their rows by the positions and
 * the field count it leaves in ImportColumns. The result is a text, empty on success, while the
 * values go out through reference parameters.
 */
#include "ImportRow.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "AnsiString.h"
#include "Cp949Cache.h"

namespace {

// Trims spaces but not tabs, and lowers only A to Z, so the bytes of other letters stay as they
// are: " Slot " becomes "slot", and spaces alone become an empty text.
std::string Lowered(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    std::string name = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

void Append(std::string& reasons, const std::string& reason) {
    if (!reasons.empty()) reasons += "; ";
    reasons += reason;
}

// Both row readers call this before they index a row: the positions come from a header of
// columns.count fields, so they are in range only in a row of the same size.
std::string FieldCountError(const std::vector<std::string>& row, const ImportColumns& columns) {
    if (row.size() == columns.count) return {};
    return "the row has " + std::to_string(row.size()) + " fields, the header " +
           std::to_string(columns.count);
}

// Number and age are read the way the window's number boxes read them, and
// like there 0 (or anything that is not a number) is refused.
bool ReadNumber(const std::string& text, std::int32_t& value) {
    value = AnsiString(text).ToIntDef(0);
    return value != 0;
}

}  // namespace

std::string ReadHeader(const std::vector<std::string>& header, ImportColumns& columns) {
    columns = ImportColumns{};
    columns.count = header.size();
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = Lowered(header[i]);
        int* column = name == "slot"     ? &columns.slot
                      : name == "number" ? &columns.number
                      : name == "name"   ? &columns.name
                      : name == "age"    ? &columns.age
                                         : nullptr;
        if (!column) {
            return "unknown column \"" + header[i] + "\" (the columns are number, name, age " +
                   "and an optional slot)";
        }
        // Positions start at -1, so 0 or more means the name has come before. Names are compared
        // trimmed and lowered: "Age" and " age" clash.
        if (*column >= 0) return "the column \"" + name + "\" is named twice";
        *column = static_cast<int>(i);
    }
    std::string missing;
    if (columns.number < 0) Append(missing, "number");
    if (columns.name < 0) Append(missing, "name");
    if (columns.age < 0) Append(missing, "age");
    if (!missing.empty()) return "the header has no column for: " + missing;
    return {};
}

std::string ReadSlot(const std::vector<std::string>& row, const ImportColumns& columns,
                     std::int64_t slots, bool slotsGiven, std::int32_t& slot) {
    // Stays -1 on every error, and also when the column is absent or its field empty, so only the
    // returned text tells these apart.
    slot = -1;
    std::string error = FieldCountError(row, columns);
    if (!error.empty() || columns.slot < 0) return error;
    const std::string& text = row[static_cast<std::size_t>(columns.slot)];
    if (text.empty()) return {};

    // Decimal digits only, with at most a minus sign before them.
    const bool negative = text[0] == '-';
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    std::int64_t value = 0;
    // The value stops growing once it reaches `slots`, which keeps a long number from overflowing,
    // but the later characters are still checked. With 100 slots, "12345" goes 1, 12, 123 and
    // stays at 123.
    for (char c : digits) {
        if (c < '0' || c > '9') return "the slot \"" + text + "\" is not a slot number";
        // Past the limit the exact value no longer matters.
        if (value < slots) value = value * 10 + (c - '0');
    }
    if (digits.empty()) return "the slot \"" + text + "\" is not a slot number";
    // Judged by the sign and not the value, so "-0" is refused too.
    if (negative) return "the slot " + text + " is negative";
    if (value >= slots) {
        if (slotsGiven) {
            return "the slot " + text + " is outside the table's " + std::to_string(slots) +
                   " slots";
        }
        return "the slot " + text + " is too large: the window loads registers of at most " +
               std::to_string(kMostSlots) + " slots";
    }
    slot = static_cast<std::int32_t>(value);
    return {};
}

std::string ReadStudent(const std::vector<std::string>& row, const ImportColumns& columns,
                        Cp949Cache& codec, StudentRecord& record) {
    record.Clear();
    std::string reasons = FieldCountError(row, columns);
    if (!reasons.empty()) return reasons;
    const std::string& number = row[static_cast<std::size_t>(columns.number)];
    const std::string& name = row[static_cast<std::size_t>(columns.name)];
    const std::string& age = row[static_cast<std::size_t>(columns.age)];

    // Set before the checks, so a row refused for its fields still leaves a used, partly filled
    // record; the caller must go by the returned text.
    record.used = 1;
    if (!ReadNumber(number, record.no)) {
        Append(reasons, "the number \"" + number + "\" is not a student number (a whole " +
                            "number other than 0)");
    }
    const std::optional<std::string> bytes = codec.Encode(name);
    if (name.empty()) {
        Append(reasons, "the name is empty");
    } else if (!bytes || bytes->find('\0') != std::string::npos) {
        Append(reasons,
               "the name \"" + name + "\" has a character that code page 949 " + "cannot hold");
    } else if (bytes->size() >= sizeof(record.name)) {
        // A Hangul syllable takes two bytes in this code page: 49 of them (98 bytes) fit, 50 (100
        // bytes) do not.
        Append(reasons, "the name is " + std::to_string(bytes->size()) +
                            " bytes in code page 949, more than 99");
    } else {
        // No ending zero is written here. The size check leaves at least one byte of the field
        // after the name, which keeps what Clear put there.
        std::memcpy(record.name, bytes->data(), bytes->size());
    }
    if (!ReadNumber(age, record.age)) {
        Append(reasons, "the age \"" + age + "\" is not an age (a whole number other than 0)");
    }
    return reasons;
}
