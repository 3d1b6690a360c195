#include "JournalRecovery.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "CStudent.h"
#include "JournalReader.h"
#include "OsFile.h"

namespace {

using Outcome = JournalRecovery::Outcome;

// Renames the journal beside the register under a dated name; the name, or
// empty with `reason` when no name could be given.
std::string KeepBeside(const std::string& dataFile, std::time_t now, std::string& reason) {
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string name = DatedJournalName(dataFile, now, attempt);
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

// Whether the register just read is the one the journal was written
// against: the same stamp, or the same bytes under a stamp that differs only
// in its time or its device (touched, or on a disk attached anew).
bool SameRegister(const journal::Header& header, const LoadResult& loaded, std::int32_t slots) {
    if (header.base == loaded.stamp) return true;
    if (loaded.status != LoadStatus::Loaded || !header.contentKnown || !header.base.exists) {
        return false;
    }
    const FileStamp& was = header.base;
    const FileStamp& now = loaded.stamp;
    return was.size == now.size && (was.file == now.file || was.device != now.device) &&
           header.slotCount == slots && header.content == loaded.content;
}

// What a first reading of the journal found.
struct Survey {
    JournalReader::Next ending = JournalReader::Next::End;
    std::int64_t entries = 0;
    bool matched = false;         // the register is the journal's, or one of its saves
    int changesSince = 0;         // Changes entries since that
    bool fits = true;             // every slot is one the table has
    bool lastSavedHolds = false;  // it ends in a save whose file is as it was written
    // The slots whose latest image the register does not hold.
    std::int64_t differing = 0;
    // Files the user was to be told of, and was not.
    std::vector<std::string> untold;
};

void Forget(std::vector<std::string>& names, const std::string& name) {
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
}

// Reads every entry once, changing nothing. Whether the register holds each
// changed slot's latest image is followed as the entries come, with two bits
// a slot, so that nothing of the entries is kept.
Survey Look(JournalReader& reader, const std::string& dataFile, const LoadResult& loaded,
            const CStudent& table) {
    Survey survey;
    survey.matched = SameRegister(reader.Header(), loaded, table.count);
    survey.fits = reader.Header().slotCount == table.count;
    std::vector<bool> touched;
    std::vector<bool> differs;
    if (survey.fits) {
        touched.resize(static_cast<std::size_t>(table.count));
        differs.resize(static_cast<std::size_t>(table.count));
    }
    std::vector<std::string> told;
    std::string lastSaved;
    journal::Entry entry;
    for (;;) {
        survey.ending = reader.Read(entry);
        if (survey.ending != JournalReader::Next::Entry) break;
        if (entry.kind == journal::EntryKind::ToTell) {
            survey.untold.push_back(entry.file);
            continue;
        }
        if (entry.kind == journal::EntryKind::Told) {
            Forget(survey.untold, entry.file);
            told.push_back(entry.file);
            continue;
        }
        ++survey.entries;
        survey.lastSavedHolds = false;
        if (entry.kind == journal::EntryKind::Saved) {
            survey.lastSavedHolds = StampOf(entry.file) == entry.stamp;
            lastSaved = entry.file;
            if (entry.file == dataFile && entry.stamp == loaded.stamp) {
                survey.matched = true;
                survey.changesSince = 0;
            }
            continue;
        }
        ++survey.changesSince;
        for (const journal::SlotImage& image : entry.changes) {
            if (!survey.fits || image.slot < 0 || image.slot >= table.count) {
                survey.fits = false;
                continue;
            }
            const auto at = static_cast<std::size_t>(image.slot);
            const bool differ =
                std::memcmp(&image.record, &table.data[at], sizeof(StudentRecord)) != 0;
            if (!touched[at]) {
                touched[at] = true;
            } else if (differs[at] == differ) {
                continue;
            } else {
                survey.differing -= differs[at] ? 1 : 0;
            }
            differs[at] = differ;
            survey.differing += differ ? 1 : 0;
        }
    }
    // Work kept beside at the close, by a window killed while it said so.
    if (survey.lastSavedHolds && lastSaved != dataFile &&
        std::find(told.begin(), told.end(), lastSaved) == told.end()) {
        survey.untold.push_back(lastSaved);
    }
    return survey;
}

// The journals that windows kept under dated names beside the register
// (their own name being taken) and that no start has told of: each is what
// a window that died left, and no start replays it.
std::vector<std::string> DatedJournalsUntold(const std::string& dataFile) {
    std::vector<std::string> untold;
    const std::string stem = JournalName(dataFile) + "-";
    for (const std::string& path : osfile::SiblingsOf(JournalName(dataFile))) {
        if (path.compare(0, stem.size(), stem) != 0) continue;
        JournalReader reader;
        if (reader.Open(path) != JournalReader::Opened::Journal || !reader.Header().dated) continue;
        bool told = false;
        bool work = false;
        journal::Entry entry;
        while (reader.Read(entry) == JournalReader::Next::Entry) {
            told = told || (entry.kind == journal::EntryKind::Told && entry.file == path);
            work = work || entry.kind == journal::EntryKind::Changes;
        }
        if (work && !told) untold.push_back(path);
    }
    return untold;
}

// Puts every image of every whole entry into the table, in order; the
// slots it changed, once each.
std::vector<std::int32_t> Replay(JournalReader& reader, CStudent& table) {
    std::vector<std::int32_t> replayed;
    std::vector<bool> seen(static_cast<std::size_t>(table.count));
    journal::Entry entry;
    const std::int64_t whole = reader.EntriesRead();
    if (!reader.Rewind()) return replayed;
    while (reader.EntriesRead() < whole && reader.Read(entry) == JournalReader::Next::Entry) {
        for (const journal::SlotImage& image : entry.changes) {
            table.Put(image.slot, image.record);
            if (!seen[static_cast<std::size_t>(image.slot)]) {
                seen[static_cast<std::size_t>(image.slot)] = true;
                replayed.push_back(image.slot);
            }
        }
    }
    return replayed;
}

// RecoverJournal, for the journal at its name.
JournalRecovery RecoverAtName(const std::string& dataFile, const LoadResult& loaded,
                              CStudent& table, RegisterJournal& journal, std::time_t now,
                              bool held) {
    JournalRecovery recovery;
    const std::string name = JournalName(dataFile);
    recovery.found = osfile::KindAt(name);
    switch (recovery.found) {
        case osfile::NameKind::Nothing:
            return recovery;
        case osfile::NameKind::Folder:
        case osfile::NameKind::Link:
        case osfile::NameKind::Other:
            // Nothing the program makes: left alone, never opened through.
            recovery.outcome = Outcome::Unusable;
            return recovery;
        case osfile::NameKind::PlainFile:
        case osfile::NameKind::ReadOnlyFile:
            break;
    }
    // A register that cannot be read this once is no reason to set its
    // journal aside: the start that reads it replays it.
    if (loaded.status != LoadStatus::Loaded && loaded.status != LoadStatus::Missing) {
        recovery.outcome = Outcome::Waiting;
        return recovery;
    }

    // Kept beside under a dated name, when this start may change it.
    const auto setAside = [&](Outcome outcome) {
        if (!held) {
            recovery.outcome = Outcome::LeftAlone;
            return recovery;
        }
        recovery.outcome = outcome;
        recovery.keptName = KeepBeside(dataFile, now, recovery.reason);
        return recovery;
    };
    // Removed, when this start may change it; its work is kept already.
    const auto remove = [&]() {
        if (held) {
            osfile::Remove(name);
            recovery.outcome = Outcome::Removed;
        }
        return recovery;
    };

    JournalReader reader;
    switch (reader.Open(name)) {
        case JournalReader::Opened::Journal:
            break;
        case JournalReader::Opened::Unwritten:
            // The header is synced before any change is confirmed: a journal
            // that ends inside it never held one.
            return remove();
        case JournalReader::Opened::Damaged:
            recovery.damagedEntry = 0;
            return setAside(Outcome::Damaged);
        case JournalReader::Opened::Foreign:
            recovery.outcome = Outcome::Unusable;
            return recovery;
        case JournalReader::Opened::Failed:
            recovery.outcome = Outcome::Unusable;
            recovery.reason = reader.Failure();
            return recovery;
    }

    const Survey survey = Look(reader, dataFile, loaded, table);
    recovery.untold = survey.untold;
    if (survey.ending == JournalReader::Next::Failed) {
        recovery.outcome = Outcome::Unusable;
        recovery.reason = reader.Failure();
        return recovery;
    }
    if (survey.ending == JournalReader::Next::Damaged) {
        // Not a torn last entry: what follows the damage was confirmed too,
        // and no part of it may be replayed without the rest.
        recovery.damagedEntry = reader.DamagedEntry();
        return setAside(Outcome::Damaged);
    }
    // Its work is in the file the last save named, as that save wrote it.
    if (survey.entries == 0 || survey.lastSavedHolds) return remove();
    if (survey.matched && survey.changesSince == 0) return remove();
    if (!survey.matched || !survey.fits) {
        // Another file, or a save the journal could not note: when it holds
        // every slot as the journal left it, nothing is missing.
        if (survey.fits && survey.differing == 0) return remove();
        return setAside(Outcome::KeptBeside);
    }

    // Each slot through the table's own index: the cost is the journal's,
    // whatever the register's size.
    std::vector<std::int32_t> replayed = Replay(reader, table);
    recovery.changes = survey.changesSince;
    if (!held) {
        recovery.outcome = Outcome::ReplayedInPlace;
        return recovery;
    }
    if (!journal.Resume(name, dataFile, table, reader.Header(), reader.WholeLength(),
                        std::move(replayed), survey.untold)) {
        recovery.outcome = Outcome::ReplayedInPlace;
        recovery.reason = journal.Failure();
        return recovery;
    }
    recovery.outcome = Outcome::Replayed;
    return recovery;
}

}  // namespace

JournalRecovery RecoverJournal(const std::string& dataFile, const LoadResult& loaded,
                               CStudent& table, RegisterJournal& journal, std::time_t now,
                               bool held) {
    JournalRecovery recovery = RecoverAtName(dataFile, loaded, table, journal, now, held);
    // Without the hold, another window may be writing a dated journal now.
    if (held) {
        for (const std::string& name : DatedJournalsUntold(dataFile)) {
            recovery.untold.push_back(name);
        }
    }
    // Only what is still there is worth a word.
    std::vector<std::string> there;
    for (const std::string& name : recovery.untold) {
        if (osfile::KindAt(name) != osfile::NameKind::Nothing &&
            std::find(there.begin(), there.end(), name) == there.end()) {
            there.push_back(name);
        }
    }
    recovery.untold = std::move(there);
    return recovery;
}

void NoteToldOf(const JournalRecovery& recovery, RegisterJournal& journal) {
    std::vector<std::string> told = recovery.untold;
    if (!recovery.keptName.empty()) told.push_back(recovery.keptName);
    for (const std::string& name : told) {
        journal.NoteTold(name);
        // A dated journal is told of in itself too, where the next start looks.
        JournalReader reader;
        if (reader.Open(name) != JournalReader::Opened::Journal || !reader.Header().dated) continue;
        osfile::Error error;
        if (FILE* stream = osfile::OpenPlainFile(name, error)) {
            const std::string entry = journal::EncodeNotice(journal::EntryKind::Told, name);
            if (osfile::Seek(stream, 0, SEEK_END) == 0 &&
                osfile::Write(stream, entry.data(), entry.size(), 1, error) == 1) {
                osfile::Flush(stream, error);
                osfile::SyncData(stream, error);
            }
            osfile::Close(stream, error);
        }
    }
}

void BeginWindowJournal(const std::string& dataFile, const LoadResult& loaded,
                        const CStudent& table, const JournalRecovery& recovery,
                        RegisterJournal& journal, std::time_t now) {
    // What the start tells of, noted before it is told, in the journal a
    // crash while it is told leaves.
    const auto noteToTell = [&] {
        if (!recovery.keptName.empty()) journal.NoteToTell(recovery.keptName);
        if (recovery.outcome == Outcome::Replayed) return;  // in the journal already
        for (const std::string& name : recovery.untold) journal.NoteToTell(name);
    };
    if (recovery.outcome == Outcome::Replayed && journal.Writing()) return noteToTell();
    journal::Header header;
    header.slotCount = table.count;
    if (loaded.status == LoadStatus::Loaded || loaded.status == LoadStatus::Missing) {
        header.base = loaded.stamp;
        header.contentKnown = loaded.status == LoadStatus::Loaded;
        header.content = loaded.content;
    }
    const std::string name = JournalName(dataFile);
    if (osfile::KindAt(name) == osfile::NameKind::Nothing &&
        journal.Begin(name, dataFile, table, header)) {
        return noteToTell();
    }
    // The name is another journal's, or something else's: this window's
    // changes go beside it under a name of their own.
    header.dated = true;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string dated = DatedJournalName(dataFile, now, attempt);
        if (journal.Begin(dated, dataFile, table, header)) return noteToTell();
        if (osfile::KindAt(dated) == osfile::NameKind::Nothing) return;
    }
}
