#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "FileStamp.h"
#include "JournalFormat.h"

class CStudent;

// The name of the journal kept beside `dataFile` while a window holds it.
std::string JournalName(const std::string& dataFile);
// Whether anything, a link included, is at that name.
bool JournalBeside(const std::string& dataFile);

// The journal of a register that a window holds: every change the window
// makes to the table is appended, and on the disk, before the window shows
// it, so that a crash, a kill or a power cut loses nothing the window
// confirmed. Each entry holds what the changed slots hold afterwards, so
// applying an entry twice gives the same table. A save notes in the journal
// the file it wrote before that file takes its name; once the work is in a
// file, the journal goes with the program.
//
// A journal that cannot be written stops; the window goes on without it.
class RegisterJournal {
public:
    RegisterJournal() = default;
    // As End: a journal whose work is not kept stays for the next start.
    ~RegisterJournal() { End(); }
    RegisterJournal(const RegisterJournal&) = delete;
    RegisterJournal& operator=(const RegisterJournal&) = delete;

    // Starts the journal beside `dataFile` for a table of `slotCount` slots just
    // read from the file stamped `base` (or made empty when nothing could be
    // read there). Never replaces or follows anything at the journal's name.
    bool Begin(const std::string& dataFile, std::int32_t slotCount, const FileStamp& base);
    // Goes on with the journal found beside `dataFile`, cut to its first
    // `length` bytes (its whole entries).
    bool Resume(const std::string& dataFile, std::int64_t length);
    // Appends what the changed slots hold now and syncs it.
    bool Record(const std::vector<journal::SlotImage>& changes);
    // Notes that `file`, stamped `stamp`, holds every change so far: called
    // once it is written and synced, before it takes its name.
    void MarkSaved(const std::string& file, const FileStamp& stamp);
    // Every change so far is now in a file the user can find.
    void WorkKept() { kept_ = true; }
    // Closes the journal, and removes it when its work is kept.
    void End();

    bool Writing() const { return stream_ != nullptr; }
    // Why the journal stopped, once it has.
    const std::string& Failure() const { return failure_; }

private:
    bool Append(const std::string& bytes);
    void Stop(const std::string& why);

    std::string name_;
    FILE* stream_ = nullptr;
    bool kept_ = true;
    std::string failure_;
};

// What the start found beside the register, and did with it.
struct JournalRecovery {
    enum class Outcome {
        None,        // no journal
        Removed,     // its work was all in a file already; it is gone
        Replayed,    // its changes are in the table; it goes on as this window's journal
        KeptBeside,  // the register is not the file it was written against: kept, renamed
        Unusable,    // something at its name that is not a journal file, left alone
    };
    Outcome outcome = Outcome::None;
    int changes = 0;       // Replayed: the changes the register did not have yet
    std::string keptName;  // KeptBeside: its new name
    std::string reason;    // KeptBeside when it could not be renamed, Unusable: why
};

// With the register held and `table` just read from `dataFile` (stamped
// `loaded`): brings back the work of a journal that a window left when it
// ended without saving. A journal written against this very file is
// replayed into the table, every whole entry up to the first torn or bad
// one, and goes on in `journal`; one whose work a save already holds is
// removed; one written against another file is renamed beside the register
// with the date `now`, never applied and never thrown away.
JournalRecovery RecoverJournal(const std::string& dataFile, const FileStamp& loaded,
                               CStudent& table, RegisterJournal& journal, std::time_t now);
