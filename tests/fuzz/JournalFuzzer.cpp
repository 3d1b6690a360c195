// Any bytes as the journal beside a register, read by the start-up's
// recovery: on their own, and after a header written against the very
// register (so that the entries are replayed). The recovery takes exactly
// the whole, undamaged entries before the first bad one, never changes
// "Student.dat", and leaves the journal either gone, cut to those entries,
// or renamed whole beside the register.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "CStudent.h"
#include "JournalFormat.h"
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
    if (size == 0) return 0;
    TempDir dir;
    const std::string register_ = dir.File("Student.dat");
    const std::string image = FileImageOf(Student(1, "alice", 20)) + std::string(212 * 7, '\0');
    WriteBytes(register_, image);
    CStudent table(0);
    const LoadResult loaded = table.Load(register_);

    // The first byte chooses: the bytes as they are, or after a true header.
    const bool withHeader = (data[0] & 1) != 0;
    std::string journalBytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (withHeader) {
        journal::Header header;
        header.slotCount = table.count;
        header.base = loaded.stamp;
        journalBytes = journal::EncodeHeader(header) + journalBytes;
    }
    WriteBytes(JournalName(register_), journalBytes);

    // What the recovery must take: the whole entries, read here on their own.
    std::string expected = image;
    std::size_t wholeLength = journal::kHeaderSize;
    int changes = 0;
    journal::Header header;
    const bool headerRead = journal::DecodeHeader(journalBytes.data(), journalBytes.size(), header);
    bool lastIsSaved = false;
    bool fits = headerRead && header.slotCount == table.count;
    if (headerRead) {
        for (;;) {
            journal::Entry entry;
            const std::size_t taken = journal::DecodeEntry(
                journalBytes.data() + wholeLength, journalBytes.size() - wholeLength, entry);
            if (taken == 0) break;
            // Each entry is written back as it was read.
            const std::string again = entry.kind == journal::EntryKind::Changes
                                          ? journal::EncodeChanges(entry.changes)
                                          : journal::EncodeSaved(entry.file, entry.stamp);
            Require(again == journalBytes.substr(wholeLength, taken), "entries re-encode");
            wholeLength += taken;
            lastIsSaved = entry.kind == journal::EntryKind::Saved;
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
    }

    RegisterJournal journal;
    const JournalRecovery recovery =
        RecoverJournal(register_, loaded.stamp, table, journal, 1700000000);
    Require(ReadBytes(register_) == image, "the register is never written");
    using Outcome = JournalRecovery::Outcome;
    switch (recovery.outcome) {
        case Outcome::Replayed:
            Require(withHeader && fits && changes > 0, "only a journal of this register replays");
            Require(Bytes(table) == expected, "replayed are exactly the whole entries");
            // The index answers as a scan of the slots would.
            for (std::int32_t slot = 0; slot < table.count; ++slot) {
                const StudentRecord& record = table.data[slot];
                if (record.used == 0) continue;
                std::int32_t lowest = 0;
                while (table.data[lowest].used == 0 || table.data[lowest].no != record.no) ++lowest;
                Require(table.Find(record.no) == lowest, "Find gives the lowest slot");
            }
            Require(fs::file_size(JournalName(register_)) == wholeLength, "the bad tail is cut");
            break;
        case Outcome::Removed:
            Require(!fs::exists(JournalName(register_)), "removed is gone");
            Require(Bytes(table) == image, "nothing replayed");
            Require(changes == 0 || lastIsSaved || !headerRead, "only work already kept goes");
            break;
        case Outcome::KeptBeside:
            Require(!recovery.keptName.empty(), "kept under a name");
            Require(ReadBytes(recovery.keptName) == journalBytes, "kept whole");
            Require(Bytes(table) == image, "nothing replayed");
            break;
        case Outcome::None:
        case Outcome::Unusable:
            Require(false, "a journal file is always dealt with");
            break;
    }
    journal.End();
    return 0;
}
