#include "RegisterJournal.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "CStudent.h"
#include "DatedName.h"
#include "JournalFormat.h"
#include "OsFile.h"
#include "RegisterPlace.h"
#include "SafeSave.h"

namespace {

// Writes the Changes entries of `count` slots, the `i`th of which `image`
// gives, an entry at a time.
bool WriteChanges(FILE* stream, std::size_t count,
                  const std::function<journal::SlotImage(std::size_t i)>& image,
                  osfile::Error& error) {
    const std::size_t most = journal::MaxSlotsPerEntry();
    std::vector<journal::SlotImage> entry;
    entry.reserve(std::min(count, most));
    for (std::size_t first = 0; first < count; first += most) {
        entry.clear();
        for (std::size_t i = first; i < count && i < first + most; ++i) entry.push_back(image(i));
        const std::string encoded = journal::EncodeChanges(entry);
        if (osfile::Write(stream, encoded.data(), encoded.size(), 1, error) != 1) return false;
    }
    return true;
}

}  // namespace

std::string JournalName(const std::string& dataFile) {
    return RegisterPlace(dataFile) + ".journal";
}

std::string DatedJournalName(const std::string& dataFile, std::time_t when, int attempt) {
    return DatedName(RegisterPlace(dataFile) + ".journal-", when, attempt);
}

bool JournalBeside(const std::string& dataFile) {
    return osfile::KindAt(JournalName(dataFile)) != osfile::NameKind::Nothing;
}

void RegisterJournal::End() {
    bool ours = ownedAtName_;
    if (stream_) {
        ours = osfile::IsFileAtName(stream_, name_);
        osfile::Error ignored;
        osfile::Close(stream_, ignored);
        stream_ = nullptr;
    }
    // The hold on the register is given back after this: no other window
    // can meet a journal whose work is saved. Whatever another program put
    // at the name meanwhile is not this journal, and stays.
    if (kept_ && ours && !name_.empty()) osfile::Remove(name_);
    name_.clear();
}

void RegisterJournal::Abandon() {
    if (stream_) {
        osfile::Error ignored;
        osfile::Close(stream_, ignored);
        stream_ = nullptr;
    }
    name_.clear();
}

bool RegisterJournal::Begin(const std::string& name, const std::string& dataFile,
                            const CStudent& table, const journal::Header& header) {
    name_ = name;
    dataFile_ = dataFile;
    table_ = &table;
    header_ = header;
    kept_ = true;
    changed_.clear();
    isChanged_.clear();
    toTell_.clear();
    saved_ = false;
    if (!Open(name, true)) {
        name_.clear();  // not ours: never removed
        return false;
    }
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

bool RegisterJournal::Resume(const std::string& name, const std::string& dataFile,
                             const CStudent& table, const journal::Header& header,
                             std::int64_t length, std::vector<std::int32_t> replayed,
                             std::vector<std::string> toTell) {
    name_ = name;
    dataFile_ = dataFile;
    table_ = &table;
    header_ = header;
    kept_ = false;
    toTell_ = std::move(toTell);
    for (const std::int32_t slot : replayed) Note(slot);
    if (!Open(name, false)) return false;
    // A torn entry at the end is cut off, so that what follows is read.
    osfile::Error error;
    if (!osfile::Truncate(stream_, length, error) || osfile::Seek(stream_, length, SEEK_SET) != 0 ||
        !osfile::SyncData(stream_, error)) {
        Stop(error.text);
        return false;
    }
    size_ = length;
    return true;
}

bool RegisterJournal::Open(const std::string& name, bool create) {
    osfile::Error error;
    if (create) {
        // As private as the register: made for its owner alone, then given
        // the register's access. A new register gets what the system gives
        // a new file, and so does its journal.
        osfile::SaveTarget model;
        const bool like = osfile::ResolveSaveTarget(dataFile_, model, error) && model.regular;
        stream_ = osfile::CreateNew(name, error, like);
        if (stream_ && like) osfile::TakeAccessOf(stream_, model);
        size_ = 0;
    } else {
        stream_ = osfile::OpenPlainFile(name, error);
        if (stream_ && osfile::Seek(stream_, 0, SEEK_END) == 0) size_ = osfile::Tell(stream_);
    }
    if (!stream_) {
        Stop(error.text);
        return false;
    }
    ownedAtName_ = true;
    return true;
}

void RegisterJournal::Note(std::int32_t slot) {
    if (slot < 0 || slot >= table_->count) return;
    if (isChanged_.empty()) isChanged_.resize(static_cast<std::size_t>(table_->count));
    const auto at = static_cast<std::size_t>(slot);
    if (isChanged_[at]) return;
    isChanged_[at] = true;
    changed_.push_back(slot);
}

bool RegisterJournal::Record(const std::vector<journal::SlotImage>& changes) {
    kept_ = false;
    if (!stream_) return false;
    for (const journal::SlotImage& image : changes) Note(image.slot);
    return AppendChanges(
        changes.size(), [&changes](std::size_t i) { return changes[i]; }, false);
}

bool RegisterJournal::RecordSlots(const std::vector<std::int32_t>& slots) {
    kept_ = false;
    if (!stream_) return false;
    for (const std::int32_t slot : slots) Note(slot);
    return AppendChanges(
        slots.size(),
        [this, &slots](std::size_t i) {
            return journal::SlotImage{slots[i], table_->data[slots[i]]};
        },
        true);
}

bool RegisterJournal::AppendChanges(std::size_t count,
                                    const std::function<journal::SlotImage(std::size_t i)>& image,
                                    bool inTable) {
    if (count == 0) return true;
    const std::int64_t bytes = journal::ChangesBytes(count);
    const std::int64_t limit = static_cast<std::int64_t>(table_->count) *
                                   static_cast<std::int64_t>(4 + sizeof(StudentRecord)) +
                               growthMargin_;
    bool rewritten = false;
    if (!osfile::IsFileAtName(stream_, name_)) {
        // Removed, renamed or replaced since the last change: what was
        // written there is no longer where the next start looks.
        if (!Rewrite(false)) return false;
        rewritten = true;
    } else if (size_ + bytes > limit) {
        if (!Rewrite(true)) return false;
        rewritten = true;
    }
    if (rewritten && inTable) return true;
    // One sync for them all.
    osfile::Error error;
    if (!WriteChanges(stream_, count, image, error) || !osfile::Flush(stream_, error) ||
        !osfile::SyncData(stream_, error)) {
        Stop(error.text);
        return false;
    }
    size_ += bytes;
    return true;
}

void RegisterJournal::MarkSaved(const std::string& file, const FileStamp& stamp) {
    if (!stamp.exists) return;
    if (file == dataFile_) {
        saved_ = true;
        savedStamp_ = stamp;
    }
    if (stream_) Append(journal::EncodeSaved(file, stamp));
}

void RegisterJournal::NoteToTell(const std::string& file) {
    toTell_.push_back(file);
    if (stream_) Append(journal::EncodeNotice(journal::EntryKind::ToTell, file));
}

void RegisterJournal::NoteTold(const std::string& file) {
    for (auto it = toTell_.begin(); it != toTell_.end(); ++it) {
        if (*it == file) {
            toTell_.erase(it);
            break;
        }
    }
    if (stream_) Append(journal::EncodeNotice(journal::EntryKind::Told, file));
}

bool RegisterJournal::Rewrite(bool replace) {
    // Written piece by piece, straight from the table: a journal of a
    // million changed slots is never held whole in memory.
    const SafeSaveWriter write = [this](FILE* stream, std::string& reason) {
        std::string head = journal::EncodeHeader(header_);
        for (const std::string& file : toTell_) {
            head += journal::EncodeNotice(journal::EntryKind::ToTell, file);
        }
        if (saved_) head += journal::EncodeSaved(dataFile_, savedStamp_);
        osfile::Error error;
        const bool written =
            osfile::Write(stream, head.data(), head.size(), 1, error) == 1 &&
            WriteChanges(
                stream, changed_.size(),
                [this](std::size_t i) {
                    return journal::SlotImage{changed_[i], table_->data[changed_[i]]};
                },
                error);
        if (!written) reason = error.text;
        return written;
    };
    // Closed first: a file held open cannot be replaced everywhere.
    osfile::Error ignored;
    osfile::Close(stream_, ignored);
    stream_ = nullptr;
    SaveResult written;
    std::string placed = name_;
    if (replace) {
        // The old journal stays whole until the new one, synced, takes its name.
        written = SaveFileSafely(name_, write);
    } else {
        // Never over whatever now has the name: then under a dated name.
        written = SaveNewFileSafely(name_, write, dataFile_);
        const std::time_t now = std::time(nullptr);
        for (int attempt = 1; !written && written.nameTaken && attempt <= 100; ++attempt) {
            placed = DatedJournalName(dataFile_, now, attempt);
            written = SaveNewFileSafely(placed, write, dataFile_);
        }
    }
    if (!written) {
        Stop(written.reason);
        return false;
    }
    if (!replace) rewrittenNotice_ = placed;
    name_ = placed;
    return Open(name_, false);
}

bool RegisterJournal::TakeRewrittenNotice(std::string& name) {
    if (rewrittenNotice_.empty()) return false;
    name = std::exchange(rewrittenNotice_, std::string());
    return true;
}

bool RegisterJournal::Append(const std::string& bytes) {
    osfile::Error error;
    if (osfile::Write(stream_, bytes.data(), bytes.size(), 1, error) != 1 ||
        !osfile::Flush(stream_, error) || !osfile::SyncData(stream_, error)) {
        Stop(error.text);
        return false;
    }
    size_ += static_cast<std::int64_t>(bytes.size());
    return true;
}

void RegisterJournal::Stop(const std::string& why) {
    if (stream_) {
        ownedAtName_ = osfile::IsFileAtName(stream_, name_);
        osfile::Error ignored;
        osfile::Close(stream_, ignored);
        stream_ = nullptr;
    } else {
        ownedAtName_ = false;
    }
    failure_ = why.empty() ? "the journal could not be written" : why;
}
