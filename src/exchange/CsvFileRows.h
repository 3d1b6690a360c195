#pragma once

#include <cstddef>
#include <string>

#include "PastedRows.h"

class Cp949Cache;

// A CSV file's students, read the way the window takes in pasted rows, from
// the file's bytes as they were read once: the encoding guessed as an import
// guesses it (CsvEncoding.h); the separator (a comma, a semicolon or a tab)
// the one that makes the first row a header, which a file must have; then
// every row checked by the window's rules for an Add. A slot column, as
// export writes one, is left aside. At most `keep` problems are kept.
PastedRows ReadCsvFileRows(const std::string& bytes, Cp949Cache& codec, std::size_t keep);
