#pragma once

#include <cstddef>
#include <string>

#include "Cp949Cache.h"
#include "StudentRecord.h"

// Students as a spreadsheet's rows on the clipboard, in the two forms
// spreadsheets paste: plain text, the number, the name and the age of each
// separated by tabs, each row ending in CRLF; and an HTML table whose name
// cells are marked as text, so that a name like "007" or "=1+1" comes out
// as it is stored rather than as a number or a formula.
class ClipboardRows {
public:
    // With a header row (학번, 성명, 나이) first when `header`.
    explicit ClipboardRows(bool header);

    // Appends the row of a used slot; false when some of the name's bytes
    // form no character and were written as U+FFFD.
    bool Add(const StudentRecord& record);
    std::size_t Count() const { return count_; }

    // The rows as plain text. A name a spreadsheet would run as a formula
    // has the apostrophe that export gives it (FormulaGuard.h); a cell that
    // holds a tab, a quote or a line break is quoted.
    const std::string& Text() const { return text_; }
    // The rows as an HTML document holding one table.
    std::string Html() const;

private:
    void AddRow(const std::string& number, const std::string& name, const std::string& age);

    Cp949Cache codec_;
    std::string text_;
    std::string htmlRows_;
    std::size_t count_ = 0;
};
