#pragma once

#include <cstddef>
#include <vector>

#include "AnsiString.h"
#include "PastedRows.h"

// What the window says when rows pasted from a spreadsheet are refused: the
// first few problems, each with its line among the rows, in the same words
// as the command-line tool's Korean ones, and how many more there are.

// A pasted number that the register already holds: a problem of the window's own.
PasteProblem NumberHeld(long long line, std::int32_t number);

// The message for `problems` (the first few, in line order) out of `count`.
AnsiString PasteRefusal(const std::vector<PasteProblem>& problems, std::size_t count);
