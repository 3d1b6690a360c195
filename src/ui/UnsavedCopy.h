#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "CStudent.h"

// Where the register goes when "Student.dat" must not be overwritten: a new
// file beside it, so that both the old file and the session's work survive.
struct UnsavedCopy {
    std::string name;
    SaveResult saved;
};

// "<dataFile>.unsaved-YYYYMMDD-HHMMSS" for the local time `when`; from the
// second attempt on, "-2", "-3", ... follows, for a name already taken.
std::string UnsavedCopyName(const std::string& dataFile, std::time_t when, int attempt);

// Saves `table` with the safe save under the first such name that nothing has,
// with the permissions and group of `dataFile` where it exists; fails rather
// than replace anything. `beforePlace` hears of the copy, by name, just
// before it takes that name.
using CopyBeforePlace = std::function<void(const std::string& name, const FileStamp& written)>;
UnsavedCopy SaveUnsavedCopy(const CStudent& table, const std::string& dataFile,
                            const CopyBeforePlace& beforePlace = {});
