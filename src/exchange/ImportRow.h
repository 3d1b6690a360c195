#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Messages.h"
#include "StudentRecord.h"
#include "StudentRules.h"

// One CSV row of an import turned into a student, by the window's own rules.

// Where each column is, named by the header row; -1 for an absent slot column.
struct ImportColumns {
    int slot = -1;
    int number = -1;
    int name = -1;
    int age = -1;
    std::size_t count = 0;   // the header's fields
    std::size_t needed = 0;  // up to its last named one: rows may leave out the blank ones after
    // Columns without a header, which a spreadsheet leaves where a column was
    // deleted; their cells must be empty too.
    std::vector<std::size_t> blank;
};

// Reads the header row; an empty text when it names number, name and age
// (and perhaps slot) once each and nothing else, apart from blank columns;
// else what is wrong. Names are English or Korean, in any case, with the
// spaces around them trimmed.
std::string ReadHeader(const std::vector<std::string>& header, ImportColumns& columns,
                       const Messages& say);

// The row's slot, -1 when it gives none; an empty text, or what is wrong. A
// slot must be below `slots` (the table's size, or kMostSlots while that is
// not yet known); `slotsGiven` says that the size came from --slots.
std::string ReadSlot(const std::vector<std::string>& row, const ImportColumns& columns,
                     std::int64_t slots, bool slotsGiven, std::int32_t& slot, const Messages& say);

// The row as a used slot; an empty text, or every reason it is refused,
// joined. The name loses the apostrophe that export puts before a name a
// spreadsheet would take for a formula.
std::string ReadStudent(const std::vector<std::string>& row, const ImportColumns& columns,
                        const Cp949Encoder& encode, StudentRecord& record, const Messages& say);
