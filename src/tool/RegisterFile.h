#pragma once

#include <string>

#include "CStudent.h"
#include "FileProgress.h"

class Messages;
class Output;

// Loads the register in `file` for a command that only reads it. A missing
// or unreadable file is reported on `err`; false then. `progress` hears of
// each piece read.
bool LoadRegister(const std::string& file, CStudent& table, Output& err, const Messages& say,
                  const FileProgress& progress = {});
