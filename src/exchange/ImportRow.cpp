#include "ImportRow.h"

#include <string_view>

#include "FormulaGuard.h"
#include "Printable.h"
#include "RegisterSize.h"

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

std::string Lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The column a header names: the English words, and the Korean ones of the
// window (학번, 이름, 나이) and of a school's own sheets (성명, 존함, 연세).
int* ColumnNamed(const std::string& name, ImportColumns& columns) {
    static const struct {
        const char* name;
        int ImportColumns::*column;
    } kNames[] = {
        {"slot", &ImportColumns::slot},   {"number", &ImportColumns::number},
        {"학번", &ImportColumns::number}, {"name", &ImportColumns::name},
        {"성명", &ImportColumns::name},   {"이름", &ImportColumns::name},
        {"존함", &ImportColumns::name},   {"age", &ImportColumns::age},
        {"나이", &ImportColumns::age},    {"연세", &ImportColumns::age},
    };
    for (const auto& known : kNames) {
        if (name == known.name) return &(columns.*known.column);
    }
    return nullptr;
}

void Append(std::string& reasons, const std::string& reason, const Messages& say) {
    if (!reasons.empty()) reasons += say(Text::ReasonSeparator);
    reasons += reason;
}

std::string FieldCountError(const std::vector<std::string>& row, const ImportColumns& columns,
                            const Messages& say) {
    if (row.size() >= columns.needed && row.size() <= columns.count) return {};
    return say(Text::FieldCount, {row.size(), columns.count});
}

std::string BlankColumnError(const std::vector<std::string>& row, const ImportColumns& columns,
                             const Messages& say) {
    for (std::size_t column : columns.blank) {
        if (column < row.size() && !row[column].empty()) {
            return say(Text::ValueWithoutHeader, {column + 1, Printable(row[column])});
        }
    }
    return {};
}

}  // namespace

std::string ReadHeader(const std::vector<std::string>& header, ImportColumns& columns,
                       const Messages& say) {
    columns = ImportColumns{};
    columns.count = header.size();
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = Lowered(Trimmed(header[i]));
        if (name.empty()) {
            columns.blank.push_back(i);
            continue;
        }
        columns.needed = i + 1;
        int* column = ColumnNamed(name, columns);
        if (!column) return say(Text::UnknownColumn, {Printable(header[i])});
        if (*column >= 0) return say(Text::ColumnTwice, {Printable(Trimmed(header[i]))});
        *column = static_cast<int>(i);
    }
    std::string missing;
    if (columns.number < 0) Append(missing, say(Text::NumberColumn), say);
    if (columns.name < 0) Append(missing, say(Text::NameColumn), say);
    if (columns.age < 0) Append(missing, say(Text::AgeColumn), say);
    if (!missing.empty()) return say(Text::MissingColumns, {missing});
    return {};
}

std::string ReadSlot(const std::vector<std::string>& row, const ImportColumns& columns,
                     std::int64_t slots, bool slotsGiven, std::int32_t& slot, const Messages& say) {
    slot = -1;
    // Sizing reads the slot column alone, so the other columns wait for ReadStudent.
    std::string error = FieldCountError(row, columns, say);
    if (!error.empty() || columns.slot < 0) return error;
    const std::string& text = row[static_cast<std::size_t>(columns.slot)];
    if (text.empty()) return {};

    // Decimal digits only, with at most a minus sign before them.
    const bool negative = text[0] == '-';
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return say(Text::SlotNotNumber, {Printable(text)});
        // Past the limit the exact value no longer matters.
        if (value < slots) value = value * 10 + (c - '0');
    }
    if (digits.empty()) return say(Text::SlotNotNumber, {Printable(text)});
    if (negative) return say(Text::SlotNegative, {text});
    if (value >= slots) {
        if (slotsGiven) return say(Text::SlotOutsideTable, {text, slots});
        return say(Text::SlotTooLarge, {text, kMostSlots});
    }
    slot = static_cast<std::int32_t>(value);
    return {};
}

std::string ReadStudent(const std::vector<std::string>& row, const ImportColumns& columns,
                        const Cp949Encoder& encode, StudentRecord& record, const Messages& say) {
    record.Clear();
    std::string reasons = FieldCountError(row, columns, say);
    if (reasons.empty()) reasons = BlankColumnError(row, columns, say);
    if (!reasons.empty()) return reasons;
    const std::string& number = row[static_cast<std::size_t>(columns.number)];
    const std::string_view name = UnguardFormula(row[static_cast<std::size_t>(columns.name)]);
    const std::string& age = row[static_cast<std::size_t>(columns.age)];

    record.used = 1;
    if (!ReadStudentNumber(number, record.no)) {
        Append(reasons, say(Text::BadNumber, {Printable(number)}), say);
    }
    const NameVerdict verdict = StoreStudentName(name, record.name, sizeof(record.name), encode);
    switch (verdict.fault) {
        case NameFault::None:
            break;
        case NameFault::Empty:
            Append(reasons, say(Text::EmptyName), say);
            break;
        case NameFault::NotCp949:
            Append(reasons, say(Text::NameNotCp949, {Printable(name)}), say);
            break;
        case NameFault::TooLong:
            Append(reasons, say(Text::NameTooLong, {verdict.bytes}), say);
            break;
    }
    if (!ReadStudentNumber(age, record.age)) {
        Append(reasons, say(Text::BadAge, {Printable(age)}), say);
    }
    return reasons;
}
