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

// Says on `err`, in one line, that a window's changes to the register in
// `file` are in its journal and not yet in the file, when a journal is
// beside it: what a command shows of the file then is not the register the
// window has.
void SayIfJournalBeside(const std::string& file, Output& err, const Messages& say);
