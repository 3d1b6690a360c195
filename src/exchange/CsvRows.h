#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "StudentRecord.h"

class Cp949Cache;

// The register's rows as CSV (RFC 4180), as export writes them and import
// reads them back (ReadHeader, ReadStudent): the header row, then a row per
// used slot, each line ending in CRLF.

inline constexpr std::string_view kCsvHeaderRow = "slot,number,name,age\r\n";

// Appends the row of the used slot `slot` to `row`. The name is decoded from
// code page 949 and guarded against being run as a formula (CsvField.h).
// False when some of its bytes form no character and were written as U+FFFD.
bool AppendCsvRow(std::int32_t slot, const StudentRecord& record, Cp949Cache& codec,
                  std::string& row);
