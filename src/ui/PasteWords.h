#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "AnsiString.h"
#include "ChangeHistory.h"
#include "PastedRows.h"

// What the window says when rows pasted from a spreadsheet are refused: the
// first few problems, each with its line among the rows, in the same words
// as the command-line tool's Korean ones, and how many more there are.

// The problems a refusal names; the rest are counted.
constexpr std::size_t kProblemsShown = 5;

// A pasted number that the register already holds: a problem of the window's own.
PasteProblem NumberHeld(long long line, std::int32_t number);

// The message for `problems` (the first few, in line order) out of `count`.
AnsiString PasteRefusal(const std::vector<PasteProblem>& problems, std::size_t count);
// The same for the rows of the file `fileName`, imported.
AnsiString ImportRefusal(const std::string& fileName, const std::vector<PasteProblem>& problems,
                         std::size_t count);

// When there is no student to add: "클립보드에 붙여넣을 학생이 없소.", or the
// same of a file.
AnsiString NothingToAddWords(ChangeKind kind);
// When the empty slots are fewer than the students to add.
AnsiString NoRoomWords(ChangeKind kind, std::size_t count, std::int64_t room);
// When memory ran out before the students were added.
AnsiString OutOfMemoryWords(ChangeKind kind);
