#pragma once

#include <string>

#include "JournalReader.h"

class Messages;
class Output;

// A journal the user names, at any name (its own beside a register, one set
// aside with a date, a copy), opened through links.
enum class JournalOpening {
    Entries,    // its entries follow
    NoChanges,  // only a header, or the start of one: no change was confirmed
    Refused,    // not a journal of ours, damaged in its header, or unreadable
};
// Says on `err` what keeps the entries from being read (NoChanges included).
JournalOpening OpenJournal(JournalReader& reader, const std::string& file, Output& err,
                           const Messages& say);

// After the last entry read: says on `err` how the journal ends when it is
// not at a whole entry. True when every change the window confirmed was read:
// the end, or a torn last entry, which the window never confirmed (a crash
// while it was written) and which its next start leaves out too.
bool SayJournalEnd(const JournalReader& reader, JournalReader::Next end, const std::string& file,
                   Output& err, const Messages& say);
