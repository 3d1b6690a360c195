/*
 * Checks one row against the header's columns and converts its cells. ReadSlot and ReadStudent
 * work independently on the same row, and both test the field count first, since the later
 * indexing by column relies on it. ReadSlot stops at its first problem, while ReadStudent gathers
 * the faults of number, name and age so that one pass reports them together. After a fault the
 * record may be partly filled, so callers must go by the returned problems.
 */
#include "ImportRow.h"

#include <string_view>

#include "FormulaGuard.h"
#include "RegisterSize.h"

namespace {

std::optional<RowProblem> FieldCountProblem(const std::vector<std::string>& row,
                                            const ImportColumns& columns) {
    // With needed 3 and count 5, rows of 3 to 5 fields pass. The named columns lie below needed,
    // so a row that passes holds their cells.
    if (row.size() >= columns.needed && row.size() <= columns.count) return std::nullopt;
    return RowProblem{RowProblem::Kind::FieldCount,
                      {},
                      static_cast<std::int64_t>(row.size()),
                      static_cast<std::int64_t>(columns.count)};
}

std::optional<RowProblem> BlankColumnProblem(const std::vector<std::string>& row,
                                             const ImportColumns& columns) {
    for (std::size_t column : columns.blank) {
        // A row may end before a trailing blank column, which then counts as empty.
        if (column < row.size() && !row[column].empty()) {
            return RowProblem{RowProblem::Kind::ValueWithoutHeader, row[column],
                              static_cast<std::int64_t>(column + 1)};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<RowProblem> ReadSlot(const std::vector<std::string>& row,
                                   const ImportColumns& columns, std::int64_t slots,
                                   bool slotsGiven, std::int32_t& slot) {
    slot = -1;
    // Sizing reads the slot column alone, so the other columns wait for ReadStudent.
    std::optional<RowProblem> problem = FieldCountProblem(row, columns);
    if (problem || columns.slot < 0) return problem;
    const std::string& text = row[static_cast<std::size_t>(columns.slot)];
    // An empty cell is no problem: slot stays -1.
    if (text.empty()) return std::nullopt;

    // Decimal digits only, with at most a minus sign before them.
    const bool negative = text[0] == '-';
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return RowProblem{RowProblem::Kind::SlotNotNumber, text};
        // Past the limit the exact value no longer matters.
        if (value < slots) value = value * 10 + (c - '0');
    }
    // Tested before the sign, so a lone "-" is not a number, while "-0" is refused as negative.
    if (digits.empty()) return RowProblem{RowProblem::Kind::SlotNotNumber, text};
    if (negative) return RowProblem{RowProblem::Kind::SlotNegative, text};
    if (value >= slots) {
        // The value is refused either way; slotsGiven only decides which kind and limit are
        // reported.
        if (slotsGiven) return RowProblem{RowProblem::Kind::SlotOutsideTable, text, 0, slots};
        return RowProblem{RowProblem::Kind::SlotTooLarge, text, 0, kMostSlots};
    }
    slot = static_cast<std::int32_t>(value);
    return std::nullopt;
}

std::vector<RowProblem> ReadStudent(const std::vector<std::string>& row,
                                    const ImportColumns& columns, const Cp949Encoder& encode,
                                    StudentRecord& record) {
    record.Clear();
    std::optional<RowProblem> shape = FieldCountProblem(row, columns);
    if (!shape) shape = BlankColumnProblem(row, columns);
    if (shape) return {*shape};
    const std::string& number = row[static_cast<std::size_t>(columns.number)];
    const std::string_view name = UnguardFormula(row[static_cast<std::size_t>(columns.name)]);
    const std::string& age = row[static_cast<std::size_t>(columns.age)];

    std::vector<RowProblem> problems;
    record.used = 1;
    if (!ReadStudentNumber(number, record.no)) {
        problems.push_back({RowProblem::Kind::BadNumber, number});
    }
    const NameVerdict verdict = StoreStudentName(name, record.name, sizeof(record.name), encode);
    switch (verdict.fault) {
        case NameFault::None:
            break;
        case NameFault::Empty:
            problems.push_back({RowProblem::Kind::EmptyName, {}});
            break;
        case NameFault::NotCp949:
            problems.push_back({RowProblem::Kind::NameNotCp949, std::string(name)});
            break;
        case NameFault::TooLong:
            problems.push_back(
                {RowProblem::Kind::NameTooLong, {}, static_cast<std::int64_t>(verdict.bytes)});
            break;
    }
    if (!ReadStudentNumber(age, record.age)) {
        problems.push_back({RowProblem::Kind::BadAge, age});
    }
    return problems;
}
