/*
 * Turns a range of slots into list rows, adding to what `rows` already holds, so a table can
 * arrive in pieces.
 */
#include "TableRows.h"

#include <string_view>

#include "AnsiString.h"

void AppendRowsOf(ListRows& rows, const StudentRecord* slots, std::int32_t first,
                  std::int32_t last) {
    for (std::int32_t i = first; i < last; ++i) {
        const StudentRecord& record = slots[i];
        // Skipped slots still count: with 0 and 2 used, the keys are 0 and 2.
        if (record.used == 0) continue;
        const AnsiString age(record.age);
        const ListRows::Cell cells[] = {
            {std::string_view(record.name, sizeof(record.name)), ListRows::Encoding::Cp949},
            {age.str(), ListRows::Encoding::Utf8}};
        rows.Append(i, record.no, cells, 2);
    }
}
