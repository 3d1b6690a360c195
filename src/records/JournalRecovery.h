#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "FileOutcome.h"
#include "OsFile.h"
#include "RegisterJournal.h"

class CStudent;

// What the start found beside the register, and did with it.
struct JournalRecovery {
    enum class Outcome {
        None,      // no journal
        Removed,   // its work was all in the register already, or it never held any; it is gone
        Replayed,  // its changes are in the table; it goes on as this window's journal
        // Its changes are in the table, but the journal could not be taken
        // (`reason`): it stays as it was, for a start that can take it.
        ReplayedInPlace,
        KeptBeside,  // the register is not the file it was written against: kept, renamed
        Damaged,     // damaged inside (`damagedEntry`), not torn at its end: kept, renamed
        // The register could not be read this time: the journal waits,
        // untouched, for the start that reads it.
        Waiting,
        // It should have been kept beside (`damagedEntry` when damaged), but
        // could not be taken (`reason`): left where it is.
        LeftAlone,
        Unusable,  // something at its name that is not a journal file, left alone
    };
    Outcome outcome = Outcome::None;
    int changes = 0;                // Replayed: the changes the register did not have yet
    std::int64_t damagedEntry = 0;  // Damaged: the first entry not whole (0: the header)
    std::string keptName;           // KeptBeside, Damaged: its new name
    std::string reason;             // why it could not be renamed, taken or used
    osfile::NameKind found = osfile::NameKind::Nothing;  // what is at the journal's name
    // Files holding work that the user was never told of: the program was
    // killed while it said so (a copy beside, a journal set aside), or a
    // window that kept its journal under a dated name died.
    std::vector<std::string> untold;
};

// With `table` just read from `dataFile` (as `loaded` says): brings back the
// work of a journal that a window left when it ended without saving. A
// journal written against this very register (by its stamp, or by its bytes
// where only its time or device changed) is replayed into the table, every
// whole entry before a torn last one, and goes on in `journal`; one whose
// work the register holds already is removed; one written against another
// file, or damaged, is renamed beside the register with the date `now`,
// never applied and never thrown away. Without the hold (`held`), or when
// the journal cannot be written, it is read and replayed but never changed.
// A register that could not be read leaves the journal untouched.
//
// The journal is read entry by entry, twice at most: memory is bounded by
// an entry, not by the journal. What replaying throws (a want of memory)
// passes on with the journal untouched and the table part-way.
JournalRecovery RecoverJournal(const std::string& dataFile, const LoadResult& loaded,
                               CStudent& table, RegisterJournal& journal, std::time_t now,
                               bool held = true);

// Once the user has been told of `recovery`'s files: noted, so that no
// start tells of them again.
void NoteToldOf(const JournalRecovery& recovery, RegisterJournal& journal);

// The journal a window starts with: the one recovered and taken, or a new
// one beside `dataFile`, at the journal's name when nothing is there, or else
// under a dated name. Its header describes the register as `loaded` says.
// The files the start is about to tell of are noted in it first.
void BeginWindowJournal(const std::string& dataFile, const LoadResult& loaded,
                        const CStudent& table, const JournalRecovery& recovery,
                        RegisterJournal& journal, std::time_t now);
