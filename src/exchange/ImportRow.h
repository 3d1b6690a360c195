#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "HeaderRow.h"
#include "StudentRecord.h"
#include "StudentRules.h"

// One row of the register's rows turned into a student, by the window's own
// rules (StudentRules.h), with what is wrong as values for the caller to put
// into words.

struct RowProblem {
    enum class Kind {
        FieldCount,          // `value`: the row's fields; `limit`: the header's
        ValueWithoutHeader,  // `value`: the column, from 1; `text`: its cell
        SlotNotNumber,       // `text`: the slot's cell
        SlotNegative,        // `text`: the slot's cell
        SlotOutsideTable,    // `text`: the slot's cell; `limit`: the table's slots
        SlotTooLarge,        // `text`: the slot's cell; `limit`: kMostSlots
        BadNumber,           // `text`: the number's cell
        EmptyName,
        NameNotCp949,  // `text`: the name, without the apostrophe of the formula guard
        NameTooLong,   // `value`: the name's bytes in code page 949
        BadAge,        // `text`: the age's cell
    };
    Kind kind;
    std::string text;
    std::int64_t value = 0;
    std::int64_t limit = 0;
};

// The row's slot, -1 when it gives none; or what is wrong. A slot must be
// below `slots` (the table's size, or kMostSlots while that is not yet
// known); `slotsGiven` says that the size was given rather than counted.
std::optional<RowProblem> ReadSlot(const std::vector<std::string>& row,
                                   const ImportColumns& columns, std::int64_t slots,
                                   bool slotsGiven, std::int32_t& slot);

// The row as a used slot; nothing, or every reason it is refused, in the
// order number, name, age (a row of the wrong shape gives that reason
// alone). The name loses the apostrophe that export puts before a name a
// spreadsheet would take for a formula.
std::vector<RowProblem> ReadStudent(const std::vector<std::string>& row,
                                    const ImportColumns& columns, const Cp949Encoder& encode,
                                    StudentRecord& record);
