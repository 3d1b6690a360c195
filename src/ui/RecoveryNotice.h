#pragma once

#include <string>

#include "AnsiString.h"
#include "JournalRecovery.h"

// What the start says of `recovery`, and that this window journals under
// `ownJournal` when that is not the journal's own name (empty when it is);
// empty when there is nothing to say.
AnsiString RecoveryNotice(const JournalRecovery& recovery, const std::string& ownJournal);
