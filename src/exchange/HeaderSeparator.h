#pragma once

#include <functional>

#include "CsvReader.h"
#include "HeaderRow.h"

// Which separator a file of the register's rows is written with: the first
// of a comma, a semicolon and a tab that makes its first row a header (as
// spreadsheets of some countries write semicolons, and tabs are common).

struct HeaderFound {
    enum class Kind {
        Header,     // `separator` makes the first row a header naming `columns`
        Empty,      // the file has no row at all
        Syntax,     // no separator does: the comma's reading breaks (`syntax`)
        NotHeader,  // no separator does: with the comma, the row is no header (`header`)
    };
    Kind kind = Kind::Header;
    char separator = ',';
    ImportColumns columns;
    CsvReader::Problem syntax = CsvReader::Problem::None;
    HeaderProblem header;
    long long line = 1;  // of the problem
};

// Reads the first row through `open` (a source of the file's text, from its
// start) once for each separator, until one makes it a header.
HeaderFound FindHeader(const std::function<CsvReader::Source()>& open);
