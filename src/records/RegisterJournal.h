#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "FileStamp.h"
#include "JournalFormat.h"

class CStudent;

// The name of the journal kept beside `dataFile` while a window holds it:
// beside the file a link leads to, where the hold's lock is (RegisterPlace).
std::string JournalName(const std::string& dataFile);
// A dated name beside it: for a journal set aside, or for a window's own
// when the journal's name is taken.
std::string DatedJournalName(const std::string& dataFile, std::time_t when, int attempt);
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
// The journal never trusts its name: before each append it makes sure the
// file at the name is still the one it writes, and when it is not (removed,
// renamed, replaced) it writes a new journal holding every change so far.
// Grown past the register's size, it is rewritten the same way with each
// changed slot's latest image, so that it never grows without bound.
//
// A journal that cannot be written stops; the window goes on without it.
class RegisterJournal {
public:
    RegisterJournal() = default;
    // A journal rewritten once it grows `growthMargin` bytes past the
    // register's own size (a test's small number shows the rewrite soon).
    explicit RegisterJournal(std::int64_t growthMargin) : growthMargin_(growthMargin) {}
    // As End: a journal whose work is not kept stays for the next start.
    ~RegisterJournal() { End(); }
    RegisterJournal(const RegisterJournal&) = delete;
    RegisterJournal& operator=(const RegisterJournal&) = delete;

    // Starts a journal at `name` beside `dataFile` for `table` as the window
    // has it now, read from the register that `header` describes. Never
    // replaces or follows anything at the name; the journal takes the
    // register's access (its mode and group), or a new register's.
    bool Begin(const std::string& name, const std::string& dataFile, const CStudent& table,
               const journal::Header& header);
    // Goes on with the journal found at `name` for `table`, cut to its first
    // `length` bytes (its whole entries); `replayed` are the slots its
    // entries changed, which are this window's work from now on too.
    bool Resume(const std::string& name, const std::string& dataFile, const CStudent& table,
                const journal::Header& header, std::int64_t length,
                std::vector<std::int32_t> replayed, std::vector<std::string> toTell);
    // Appends what the changed slots hold now and syncs it.
    bool Record(const std::vector<journal::SlotImage>& changes);
    // The same for `slots` as the table holds them now, written entry by
    // entry: a change of a million slots never stands in memory twice.
    bool RecordSlots(const std::vector<std::int32_t>& slots);
    // Notes that `file`, stamped `stamp`, holds every change so far: called
    // once it is written and synced, before it takes its name. A file whose
    // stamp could not be read is not noted: the next start then cannot take
    // it for one that holds the work.
    void MarkSaved(const std::string& file, const FileStamp& stamp);
    // Notes that the user is about to be told of `file` (work kept there),
    // and then that the user was: a start after a crash in between tells
    // again.
    void NoteToTell(const std::string& file);
    void NoteTold(const std::string& file);
    // Every change so far is now in a file the user can find.
    void WorkKept() { kept_ = true; }
    // Closes the journal, and removes it when its work is kept.
    void End();
    // Closes the journal and leaves it where it is, whatever it holds.
    void Abandon();

    bool Writing() const { return stream_ != nullptr; }
    // Why the journal stopped, once it has.
    const std::string& Failure() const { return failure_; }
    // Where the journal is.
    const std::string& Name() const { return name_; }
    // Once after the journal was found gone from its name and written anew:
    // true, with the name it now has.
    bool TakeRewrittenNotice(std::string& name);

    // Past this many bytes beyond the register's own size, a journal is
    // rewritten with only the latest image of each changed slot.
    static constexpr std::int64_t kGrowthMargin = 4 << 20;

private:
    bool Open(const std::string& name, bool create);
    bool Append(const std::string& bytes);
    void Note(std::int32_t slot);
    // Appends the Changes entries of `count` slots, the `i`th of which
    // `image` gives, and syncs them once; rewrites the journal first when
    // it would outgrow the register. `inTable`: the table holds the images
    // already, so a rewrite has them and they are not appended again.
    bool AppendChanges(std::size_t count,
                       const std::function<journal::SlotImage(std::size_t i)>& image,
                       bool inTable);
    // Writes the journal's whole work so far (the header, the files yet to
    // be told of, the last save of the register, the changed slots as the
    // table holds them) as the new journal, in place of the old one
    // (`replace`) or where the old one is gone; false with the journal stopped.
    bool Rewrite(bool replace);
    void Stop(const std::string& why);

    std::string name_;
    std::string dataFile_;
    const CStudent* table_ = nullptr;
    journal::Header header_;
    FILE* stream_ = nullptr;
    // Whether the file at the name was this journal's when it stopped.
    bool ownedAtName_ = false;
    std::int64_t size_ = 0;  // bytes in the journal file
    bool kept_ = true;
    std::string failure_;
    // Every slot this journal's entries changed, once each.
    std::vector<std::int32_t> changed_;
    std::vector<bool> isChanged_;
    // Files the user is yet to be told of, carried into a rewritten journal.
    std::vector<std::string> toTell_;
    // The last save of the register that the journal noted.
    bool saved_ = false;
    FileStamp savedStamp_;
    std::string rewrittenNotice_;
    std::int64_t growthMargin_ = kGrowthMargin;
};
