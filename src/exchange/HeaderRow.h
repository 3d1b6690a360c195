#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The header row of the register's rows: which column holds the slot, the
// number, the name and the age. Names are English or Korean, in any case,
// with the spaces around them trimmed.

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

// The columns a header must name.
enum class HeaderColumn { Number, Name, Age };

// What keeps a row from being a header, as a value for the caller to put
// into words.
struct HeaderProblem {
    enum class Kind {
        None,
        UnknownColumn,   // `text`: the field as the row holds it
        ColumnTwice,     // `text`: the second field naming it, trimmed
        MissingColumns,  // `missing`: in the order number, name, age
    };
    Kind kind = Kind::None;
    std::string text;
    std::vector<HeaderColumn> missing;

    explicit operator bool() const { return kind != Kind::None; }
};

// Reads a header row: no problem when it names number, name and age (and
// perhaps slot) once each and nothing else, apart from blank columns.
HeaderProblem ReadHeader(const std::vector<std::string>& header, ImportColumns& columns);
