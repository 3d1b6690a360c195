#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "CStudent.h"
#include "CsvEncoding.h"

// The used slots of a register written out as CSV (CsvRows.h) or JSON
// (JsonRows.h), a row at a time, so that memory holds one row whatever the
// register's size.

enum class ExportFormat { Csv, Json };

struct ExportShape {
    ExportFormat format = ExportFormat::Csv;
    // CSV only: UTF-8 with or without its byte-order mark (spreadsheet
    // programs take CSV without one as the system's code page), or code page
    // 949 as a Korean spreadsheet program reads it.
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = true;
};

struct ExportListener {
    // Every few thousand slots: how many of the table's slots are done.
    std::function<void(std::uint64_t done, std::uint64_t total)> progress;
    // A slot whose name has bytes that form no character, written as U+FFFD
    // (or, in code page 949, which has no such character, as "?").
    std::function<void(std::int32_t slot)> replaced;
};

// Hands the export of `table` to `write` piece by piece.
void WriteExport(const CStudent& table, const ExportShape& shape,
                 const std::function<void(std::string_view)>& write,
                 const ExportListener& listener = {});
