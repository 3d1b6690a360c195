/*
 * Builds one CSV row around a student's decoded name, ready for export.
 */
#include "CsvRows.h"

#include "Cp949Cache.h"
#include "CsvField.h"

bool AppendCsvRow(std::int32_t slot, const StudentRecord& record, Cp949Cache& codec,
                  std::string& row) {
    bool valid = true;
    const std::string name = codec.Decode(record.name, sizeof(record.name), valid);
    row += std::to_string(slot) + ',' + std::to_string(record.no) + ',' + CsvField(name) + ',' +
           std::to_string(record.age) + "\r\n";
    // The row has been appended even when this is false.
    return valid;
}
