#pragma once

#include "AnsiString.h"
#include "StudentRecord.h"

// Stores `text` as the record's name, in code page 949 bytes with the rest of
// the field zeroed, when it is a name the register can keep: not empty, no
// NUL, nothing that code page 949 cannot hold, at most 99 bytes. Otherwise
// returns false and leaves the record as it was. The one rule for a name,
// typed for Add or edited in the list, and the one the command-line import
// follows.
bool StoreName(StudentRecord& record, const AnsiString& text);
