#pragma once

#include <string>

#include "CStudent.h"

class Messages;
class Output;

// Loads the register in `file` for a command that only reads it. A missing
// or unreadable file is reported on `err`; false then.
bool LoadRegister(const std::string& file, CStudent& table, Output& err, const Messages& say);
