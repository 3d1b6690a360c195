// Any bytes as the journal beside a register, read by the start-up's
// recovery: on their own, and after a header written against the very
// register (so that the entries are replayed). The recovery never changes
// "Student.dat"; it replays exactly the whole entries of a journal whose bad
// bytes, if any, are a torn tail; it never replays part of a damaged one;
// and it leaves the journal gone (only when its work is all in the register),
// cut to its whole entries, or renamed whole beside the register. A second
// byte's bits choose a start without the hold (nothing may change the
// journal then) and a register that could not be read.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "CStudent.h"
#include "JournalFormat.h"
#include "JournalRecovery.h"
#include "RecordFixtures.h"
#include "RegisterJournal.h"
#include "Require.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const CStudent& table) {
    return std::string(reinterpret_cast<const char*>(table.data),
                       sizeof(StudentRecord) * static_cast<std::size_t>(table.count));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    TempDir dir;
    const std::string register_ = dir.File("Student.dat");
    const std::string image = FileImageOf(Student(1, "alice", 20)) + std::string(212 * 7, '\0');
    WriteBytes(register_, image);
    CStudent table(0);
    LoadResult loaded = table.Load(register_);

    // The first byte chooses: the bytes as they are, or after a true header;
    // the second, how the start went.
    const bool withHeader = (data[0] & 1) != 0;
    const bool held = (data[1] & 1) == 0;
    const bool readFailed = (data[1] & 2) != 0;
    std::string journalBytes(reinterpret_cast<const char*>(data + 2), size - 2);
    if (withHeader) {
        journal::Header header;
        header.slotCount = table.count;
        header.base = loaded.stamp;
        header.contentKnown = true;
        header.content = loaded.content;
        journalBytes = journal::EncodeHeader(header) + journalBytes;
    }
    WriteBytes(JournalName(register_), journalBytes);
    if (readFailed) {
        loaded = LoadResult{LoadStatus::Failed, "unreadable", {}};
    }

    // What the recovery must take: the whole entries, read here on their own,
    // and whether bytes after the first bad one hold a whole entry.
    std::string expected = image;
    std::size_t wholeLength = journal::kHeaderSize;
    int changes = 0;
    journal::Header header;
    const bool headerRead = journal::DecodeHeader(journalBytes.data(), journalBytes.size(), header);
    bool lastIsSaved = false;
    bool fits = headerRead && header.slotCount == table.count;
    bool damaged = false;
    if (headerRead) {
        for (;;) {
            journal::Entry entry;
            const std::size_t taken = journal::DecodeEntry(
                journalBytes.data() + wholeLength, journalBytes.size() - wholeLength, entry);
            if (taken == 0) break;
            // Each entry is written back as it was read.
            std::string again;
            switch (entry.kind) {
                case journal::EntryKind::Changes:
                    again = journal::EncodeChanges(entry.changes);
                    break;
                case journal::EntryKind::Saved:
                    again = journal::EncodeSaved(entry.file, entry.stamp);
                    break;
                case journal::EntryKind::ToTell:
                case journal::EntryKind::Told:
                    again = journal::EncodeNotice(entry.kind, entry.file);
                    break;
            }
            Require(again == journalBytes.substr(wholeLength, taken), "entries re-encode");
            wholeLength += taken;
            // What the user is told of is no work of the register's.
            const bool notice = entry.kind == journal::EntryKind::ToTell ||
                                entry.kind == journal::EntryKind::Told;
            if (!notice) lastIsSaved = entry.kind == journal::EntryKind::Saved;
            if (entry.kind == journal::EntryKind::Changes) ++changes;
            for (const journal::SlotImage& slot : entry.changes) {
                if (slot.slot < 0 || slot.slot >= table.count) {
                    fits = false;
                    continue;
                }
                std::memcpy(&expected[212 * static_cast<std::size_t>(slot.slot)], &slot.record,
                            212);
            }
        }
        for (std::size_t at = wholeLength + 1; at < journalBytes.size() && !damaged; ++at) {
            damaged = journal::IsWholeEntry(journalBytes.data() + at, journalBytes.size() - at);
        }
    }

    RegisterJournal journal;
    const JournalRecovery recovery =
        RecoverJournal(register_, loaded, table, journal, 1700000000, held);
    Require(ReadBytes(register_) == image, "the register is never written");
    const bool journalThere = fs::exists(JournalName(register_));
    if (!held || readFailed) {
        Require(journalThere && ReadBytes(JournalName(register_)) == journalBytes,
                "a journal not taken is never changed");
    }
    using Outcome = JournalRecovery::Outcome;
    switch (recovery.outcome) {
        case Outcome::Replayed:
        case Outcome::ReplayedInPlace:
            Require(withHeader && fits && changes > 0 && !damaged,
                    "only a whole journal of this register replays");
            Require(Bytes(table) == expected, "replayed are exactly the whole entries");
            // The index answers as a scan of the slots would.
            for (std::int32_t slot = 0; slot < table.count; ++slot) {
                const StudentRecord& record = table.data[slot];
                if (record.used == 0) continue;
                std::int32_t lowest = 0;
                while (table.data[lowest].used == 0 || table.data[lowest].no != record.no) ++lowest;
                Require(table.Find(record.no) == lowest, "Find gives the lowest slot");
            }
            if (recovery.outcome == Outcome::Replayed) {
                Require(fs::file_size(JournalName(register_)) == wholeLength,
                        "the torn tail is cut");
            }
            break;
        case Outcome::Removed:
            Require(held && !journalThere, "removed is gone, and only when held");
            Require(Bytes(table) == image, "nothing replayed");
            Require(!damaged, "damage is never removed");
            Require(changes == 0 || lastIsSaved || !headerRead || expected == image,
                    "only work already kept goes");
            break;
        case Outcome::KeptBeside:
        case Outcome::Damaged:
            Require(held, "set aside only when held");
            Require(!recovery.keptName.empty(), "kept under a name");
            Require(ReadBytes(recovery.keptName) == journalBytes, "kept whole");
            Require(Bytes(table) == image, "nothing replayed");
            Require(recovery.outcome == Outcome::KeptBeside || damaged || !headerRead,
                    "damage is named only where there is some");
            break;
        case Outcome::Waiting:
            Require(readFailed, "waits only for a register that could not be read");
            break;
        case Outcome::LeftAlone:
        case Outcome::None:
            Require(!held || recovery.outcome == Outcome::LeftAlone,
                    "a journal taken is always dealt with");
            Require(Bytes(table) == image, "nothing replayed");
            break;
        case Outcome::Unusable:
            Require(!headerRead, "a journal with a whole header is never refused");
            break;
    }
    journal.End();
    return 0;
}
