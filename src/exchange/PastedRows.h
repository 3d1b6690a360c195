#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CsvEncoding.h"
#include "CsvReader.h"
#include "HeaderRow.h"
#include "ImportRow.h"
#include "StudentRecord.h"

// A spreadsheet's rows from the clipboard, as students: cells separated by
// tabs, rows ending in CRLF or LF, an empty line after the last ignored. A
// first row that is a header in Korean or English (HeaderRow.h) says where
// the columns are and is skipped; without one the columns are the number,
// the name and the age. Each row is checked by the window's rules for an
// Add (ImportRow.h), and no number may come twice. A slot column, as export
// writes one, is left aside: pasted students go where there is room.

struct PasteProblem {
    enum class Kind {
        Row,          // `row` says what
        Syntax,       // `syntax` says what; no row after it is read
        NumberTwice,  // `number` is also on the line `firstLine`
        Header,       // a file's first row is no header: `header` says why
        Encoding,     // a file's bytes are not text from `line` on (see `expected`)
    };
    Kind kind = Kind::Row;
    long long line = 0;
    RowProblem row{RowProblem::Kind::FieldCount, {}, 0, 0};
    CsvReader::Problem syntax = CsvReader::Problem::None;
    std::int32_t number = 0;
    long long firstLine = 0;
    HeaderProblem header;
    // The one encoding the file had to be in, when there was one.
    std::optional<TextEncoding> expected;
};

struct PastedRows {
    std::vector<StudentRecord> students;  // used records, in the order of their rows
    std::vector<long long> lines;         // the line of each
    std::vector<PasteProblem> problems;   // the first few, in line order
    std::size_t problemCount = 0;         // all of them
};

// Reads `text`, keeping at most `keep` problems (and counting the rest).
PastedRows ReadPastedRows(const std::string& text, const Cp949Encoder& encode, std::size_t keep);

// Reads the rows that `reader` has left as pasted rows are read, with the
// columns a header already read has named; none: a first row that is a
// header says them, else they are the number, the name and the age. Adds
// to `into`, keeping at most `keep` problems there. `rowsAtMost`, the
// lines of the text, sizes what is kept once.
void ReadStudentRows(CsvReader& reader, std::optional<ImportColumns> columns,
                     const Cp949Encoder& encode, std::size_t keep, PastedRows& into,
                     std::size_t rowsAtMost);
// The lines of `text`, counted as a bound on its rows.
std::size_t LinesIn(const std::string& text);
