#include "RegisterJournal.h"

#include <filesystem>

#include "CStudent.h"
#include "DatedName.h"
#include "JournalFormat.h"
#include "OsFile.h"

std::string JournalName(const std::string& dataFile) {
    return dataFile + ".journal";
}

bool JournalBeside(const std::string& dataFile) {
    std::error_code error;
    const auto status =
        std::filesystem::symlink_status(std::filesystem::u8path(JournalName(dataFile)), error);
    return std::filesystem::exists(status) || std::filesystem::is_symlink(status);
}

void RegisterJournal::End() {
    if (stream_) {
        osfile::Error ignored;
        osfile::Close(stream_, ignored);
        stream_ = nullptr;
    }
    // The hold on the register is given back after this: no other window
    // can meet a journal whose work is saved.
    if (kept_ && !name_.empty()) osfile::Remove(name_);
    name_.clear();
}

bool RegisterJournal::Begin(const std::string& dataFile, std::int32_t slotCount,
                            const FileStamp& base) {
    name_ = JournalName(dataFile);
    kept_ = true;
    osfile::Error error;
    // Never over anything, and never through a link.
    stream_ = osfile::CreateNew(name_, error);
    if (!stream_) {
        const std::string why = error.text;
        name_.clear();  // not ours: never removed
        Stop(why);
        return false;
    }
    journal::Header header;
    header.slotCount = slotCount;
    header.base = base;
    if (!Append(journal::EncodeHeader(header))) {
        // Only a header, if anything, was written: nothing of the user's.
        osfile::Remove(name_);
        name_.clear();
        return false;
    }
    // The journal's own name must survive a power cut too.
    osfile::SyncDirectoryOf(name_);
    return true;
}

bool RegisterJournal::Resume(const std::string& dataFile, std::int64_t length) {
    name_ = JournalName(dataFile);
    kept_ = false;
    osfile::Error error;
    stream_ = osfile::OpenPlainFile(name_, error);
    // A torn entry at the end is cut off, so that what follows is read.
    if (!stream_ || !osfile::Truncate(stream_, length, error) ||
        osfile::Seek(stream_, length, SEEK_SET) != 0 || !osfile::SyncData(stream_, error)) {
        Stop(error.text);
        return false;
    }
    return true;
}

bool RegisterJournal::Record(const std::vector<journal::SlotImage>& changes) {
    kept_ = false;
    if (!stream_) return false;
    return changes.empty() || Append(journal::EncodeChanges(changes));
}

void RegisterJournal::MarkSaved(const std::string& file, const FileStamp& stamp) {
    if (stream_) Append(journal::EncodeSaved(file, stamp));
}

bool RegisterJournal::Append(const std::string& bytes) {
    osfile::Error error;
    if (osfile::Write(stream_, bytes.data(), bytes.size(), 1, error) != 1 ||
        !osfile::Flush(stream_, error) || !osfile::SyncData(stream_, error)) {
        Stop(error.text);
        return false;
    }
    return true;
}

void RegisterJournal::Stop(const std::string& why) {
    if (stream_) {
        osfile::Error ignored;
        osfile::Close(stream_, ignored);
        stream_ = nullptr;
    }
    failure_ = why.empty() ? "the journal could not be written" : why;
}

namespace {

// Everything of the journal file `name`, or false with the reason.
bool ReadWhole(const std::string& name, std::string& bytes, osfile::Error& error) {
    FILE* stream = osfile::OpenPlainFile(name, error);
    if (!stream) return false;
    bytes.clear();
    char buffer[1 << 16];
    for (;;) {
        const std::size_t read = osfile::Read(stream, buffer, 1, sizeof(buffer), error);
        bytes.append(buffer, read);
        if (read < sizeof(buffer)) break;
    }
    const bool ended = std::feof(stream) != 0;
    osfile::Error ignored;
    osfile::Close(stream, ignored);
    return ended;
}

struct ParsedJournal {
    journal::Header header;
    std::vector<journal::Entry> entries;  // every whole entry, in order
    std::size_t length = 0;               // the bytes they take, with the header
};

// A journal that ended in a crash can only be torn at its end; the entries
// before the first bad one are the ones its window confirmed.
ParsedJournal Parse(const std::string& bytes) {
    ParsedJournal parsed;
    parsed.length = journal::kHeaderSize;
    for (;;) {
        journal::Entry entry;
        const std::size_t taken =
            journal::DecodeEntry(bytes.data() + parsed.length, bytes.size() - parsed.length, entry);
        if (taken == 0) break;
        parsed.entries.push_back(std::move(entry));
        parsed.length += taken;
    }
    return parsed;
}

// Renames the journal beside the register under a dated name; the name, or
// empty with `reason` when no name could be given.
std::string KeepBeside(const std::string& dataFile, std::time_t now, std::string& reason) {
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string name = DatedName(dataFile + ".journal-", now, attempt);
        osfile::Error error;
        if (osfile::PlaceNew(JournalName(dataFile), name, error)) {
            osfile::SyncDirectoryOf(name);
            return name;
        }
        if (!error.alreadyExists) {
            reason = error.text;
            return {};
        }
    }
    reason = "every name was taken";
    return {};
}

// Whether the change entries fit a table of `slots` slots: a journal of
// another size is not this register's.
bool FitsTable(const ParsedJournal& parsed, std::int32_t slots) {
    if (parsed.header.slotCount != slots) return false;
    for (const journal::Entry& entry : parsed.entries) {
        for (const journal::SlotImage& image : entry.changes) {
            if (image.slot < 0 || image.slot >= slots) return false;
        }
    }
    return true;
}

}  // namespace

JournalRecovery RecoverJournal(const std::string& dataFile, const FileStamp& loaded,
                               CStudent& table, RegisterJournal& journal, std::time_t now) {
    using Outcome = JournalRecovery::Outcome;
    JournalRecovery recovery;
    const std::string name = JournalName(dataFile);
    std::string bytes;
    osfile::Error error;
    if (!ReadWhole(name, bytes, error)) {
        if (error.notFound) return recovery;
        recovery.outcome = Outcome::Unusable;
        recovery.reason = error.text;
        return recovery;
    }
    ParsedJournal parsed;
    if (!journal::DecodeHeader(bytes.data(), bytes.size(), parsed.header)) {
        // The header is synced before any change is confirmed: a journal
        // that ends inside it never held one.
        if (bytes.size() <= journal::kHeaderSize) {
            osfile::Remove(name);
            recovery.outcome = Outcome::Removed;
            return recovery;
        }
        recovery.outcome = Outcome::KeptBeside;
        recovery.keptName = KeepBeside(dataFile, now, recovery.reason);
        return recovery;
    }
    const journal::Header header = parsed.header;
    parsed = Parse(bytes);
    parsed.header = header;

    // Its work is in the file the last save named, as that save wrote it.
    const journal::Entry* last = parsed.entries.empty() ? nullptr : &parsed.entries.back();
    if (!last || (last->kind == journal::EntryKind::Saved && StampOf(last->file) == last->stamp)) {
        osfile::Remove(name);
        recovery.outcome = Outcome::Removed;
        return recovery;
    }

    // The register as the journal began, or as one of its saves wrote it:
    // the changes since then are the ones it lacks. Every entry holds slots
    // as they ended up, so replaying all of them onto either gives the same.
    bool matched = parsed.header.base == loaded;
    int changesSince = 0;
    for (const journal::Entry& entry : parsed.entries) {
        if (entry.kind == journal::EntryKind::Changes) {
            ++changesSince;
        } else if (entry.file == dataFile && entry.stamp == loaded) {
            matched = true;
            changesSince = 0;
        }
    }
    if (matched && changesSince == 0) {
        osfile::Remove(name);
        recovery.outcome = Outcome::Removed;
        return recovery;
    }
    if (!matched || !FitsTable(parsed, table.count)) {
        recovery.outcome = Outcome::KeptBeside;
        recovery.keptName = KeepBeside(dataFile, now, recovery.reason);
        return recovery;
    }
    // Each slot through the table's own index: the cost is the journal's,
    // whatever the register's size.
    for (const journal::Entry& entry : parsed.entries) {
        for (const journal::SlotImage& image : entry.changes) table.Put(image.slot, image.record);
    }
    recovery.outcome = Outcome::Replayed;
    recovery.changes = changesSince;
    journal.Resume(dataFile, static_cast<std::int64_t>(parsed.length));
    return recovery;
}
