#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "JournalFormat.h"

// Reads a journal file from its start, one entry at a time, holding no more
// than an entry and a piece of the file in memory, whatever the journal's
// size.
//
// Each entry is synced before the next command is confirmed, so a crash can
// tear only the last one: bad bytes after which no whole entry follows are
// that torn tail, and the entries before them are everything the window
// confirmed. Bad bytes with a whole entry after them are damage.
class JournalReader {
public:
    JournalReader() = default;
    ~JournalReader();
    JournalReader(const JournalReader&) = delete;
    JournalReader& operator=(const JournalReader&) = delete;

    enum class Opened {
        Journal,    // a whole header: the entries follow
        Unwritten,  // nothing, or the beginning of a header: no change was ever confirmed
        Damaged,    // the program's magic, but the header is not whole and sound
        Foreign,    // not a journal of this program
        Failed,     // it could not be opened or read (Failure says why)
    };
    // The name itself, never through a link; only reading.
    Opened Open(const std::string& name);
    // A file at any name, links followed: a journal the user names.
    Opened OpenFollowing(const std::string& name);

    enum class Next {
        Entry,    // `entry` holds the next one
        End,      // every entry was whole
        Torn,     // what follows the entries read is a torn last entry
        Damaged,  // damage with whole entries after it (DamagedEntry says which)
        Failed,   // the file could not be read (Failure says why)
    };
    Next Read(journal::Entry& entry);

    const journal::Header& Header() const { return header_; }
    // The header and the whole entries read so far, in bytes.
    std::int64_t WholeLength() const { return offset_; }
    std::int64_t FileSize() const { return size_; }
    // The entries read so far.
    std::int64_t EntriesRead() const { return entries_; }
    // After Damaged: the number (from 1) of the first entry that is not whole.
    std::int64_t DamagedEntry() const { return entries_ + 1; }
    const std::string& Failure() const { return failure_; }

    // Goes back to the first entry, to read them again.
    bool Rewind();

private:
    Opened Start(FILE* stream);
    // At least `count` bytes from the read position in the buffer, fewer
    // only at the file's end. False when reading failed.
    bool Have(std::size_t count);
    // Whether a whole entry starts anywhere after the read position.
    bool WholeEntryFollows();

    FILE* stream_ = nullptr;
    journal::Header header_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;    // the read position in the buffer
    std::size_t end_ = 0;      // the end of what the buffer holds
    bool atEnd_ = false;       // nothing more to read from the file
    std::int64_t offset_ = 0;  // the file offset of the read position
    std::int64_t read_ = 0;    // bytes read from the file so far
    std::int64_t size_ = 0;
    std::int64_t entries_ = 0;
    std::string failure_;
};
