// The journal beside a register, driven as the window drives it, with the
// crashes simulated by dropping the journal without keeping its work.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "CStudent.h"
#include "FileFlags.h"
#include "JournalFormat.h"
#include "JournalRecovery.h"
#include "RecordFixtures.h"
#include "RegisterJournal.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using Outcome = JournalRecovery::Outcome;

const std::time_t kNow = 1700000000;

std::string Bytes(const CStudent& table) {
    return std::string(reinterpret_cast<const char*>(table.data),
                       sizeof(StudentRecord) * static_cast<std::size_t>(table.count));
}

// One window's life on the register in `dir`: the start as the window makes
// it, its commands, its save; dropped without End, it is a crash.
class Window {
public:
    // `held`: whether this window took the hold on the register.
    explicit Window(const std::string& dataFile, bool held = true) : dataFile_(dataFile) {
        const LoadResult loaded = table.Load(dataFile_);
        recovery = RecoverJournal(dataFile_, loaded, table, *journal, kNow, held);
        BeginWindowJournal(dataFile_, loaded, table, recovery, *journal, kNow);
    }

    void Add(int no, const char* name) {
        const std::int32_t slot = table.Add(Student(no, name, 20));
        journal->Record({{slot, table.data[slot]}});
    }
    void Delete(int no) {
        const std::int32_t slot = table.Find(no);
        journal->Record({{slot, StudentRecord()}});
        table.Remove(slot);
    }
    void Rename(int no, const char* name) {
        StudentRecord& record = table.data[table.Find(no)];
        std::memset(record.name, 0, sizeof(record.name));
        std::strcpy(record.name, name);
        journal->Record({{table.Find(no), record}});
    }
    // The save at close; `atRename` runs once the journal has noted the new
    // file, just before it takes its name.
    SaveResult Save(const std::function<void()>& atRename = {}) {
        const SaveResult saved = table.Save(dataFile_, [&](const FileStamp& written) {
            journal->MarkSaved(dataFile_, written);
            if (atRename) atRename();
        });
        if (saved) journal->WorkKept();
        return saved;
    }
    void Close() { journal->End(); }
    // The process is gone: nothing more happens to the journal.
    void Crash() { journal.reset(new RegisterJournal); }

    CStudent table{10};
    JournalRecovery recovery;
    std::unique_ptr<RegisterJournal> journal = std::make_unique<RegisterJournal>();

private:
    std::string dataFile_;
};

class JournalTest : public ::testing::Test {
protected:
    JournalTest() {
        WriteBytes(data, FileImageOf(Student(1, "alice", 20)) + FileImageOf(Student(2, "bob", 30)) +
                             std::string(212 * 8, '\0'));
    }
    ~JournalTest() override {
        // A journal left by a "crash" belongs to no window.
        fs::remove(JournalName(data));
    }

    // A session with each kind of command, ended by a crash; the table it
    // confirmed.
    std::string CrashAfterCommands() {
        Window window(data);
        window.Add(3, "carol");
        window.Delete(1);
        window.Rename(2, "zed");
        const std::string confirmed = Bytes(window.table);
        window.Crash();
        return confirmed;
    }

    std::string JournalBytes() const { return ReadBytes(JournalName(data)); }

    TempDir dir;
    std::string data = dir.File("Student.dat");
};

TEST_F(JournalTest, EveryConfirmedChangeComesBackAndStaysThroughASecondCrash) {
    const std::string before = ReadBytes(data);
    const std::string confirmed = CrashAfterCommands();
    EXPECT_EQ(ReadBytes(data), before);  // the crash saved nothing

    Window second(data);
    EXPECT_EQ(second.recovery.outcome, Outcome::Replayed);
    EXPECT_EQ(second.recovery.changes, 3);
    EXPECT_EQ(Bytes(second.table), confirmed);
    EXPECT_EQ(second.table.Find(3), 2);  // the index follows the replayed slots
    EXPECT_EQ(second.table.Find(1), -1);
    second.Crash();  // during the start that brought the work back

    Window third(data);
    EXPECT_EQ(third.recovery.changes, 3);
    EXPECT_EQ(Bytes(third.table), confirmed);
    third.Add(4, "dave");
    ASSERT_TRUE(third.Save());
    third.Close();
    EXPECT_FALSE(fs::exists(JournalName(data)));

    Window fourth(data);
    EXPECT_EQ(fourth.recovery.outcome, Outcome::None);
    EXPECT_EQ(Bytes(fourth.table), Bytes(third.table));
}

TEST_F(JournalTest, ATornOrDamagedEntryEndsTheReplayAndIsCutBeforeTheNextAppend) {
    Window window(data);
    window.Add(3, "carol");
    const std::string afterOne = Bytes(window.table);
    const std::size_t oneEntry = fs::file_size(JournalName(data));
    window.Add(4, "dave");
    const std::string full = JournalBytes();
    window.Crash();

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string damaged = full;
    damaged[oneEntry + 20] ^= 0x40;
    const Case cases[] = {
        {"torn after its length", full.substr(0, oneEntry + 4)},
        {"torn in the record", full.substr(0, oneEntry + 100)},
        {"one byte short", full.substr(0, full.size() - 1)},
        {"a flipped bit", damaged},
    };
    for (const Case& c : cases) {
        WriteBytes(JournalName(data), c.bytes);
        Window next(data);
        EXPECT_EQ(next.recovery.changes, 1) << c.what;
        EXPECT_EQ(Bytes(next.table), afterOne) << c.what;
        // What comes after is readable: the bad tail was cut off.
        next.Add(5, "erin");
        const std::string withErin = Bytes(next.table);
        next.Crash();
        Window after(data);
        EXPECT_EQ(after.recovery.changes, 2) << c.what;
        EXPECT_EQ(Bytes(after.table), withErin) << c.what;
        after.Crash();
    }
}

TEST_F(JournalTest, ASaveThatTookItsNameIsRecognisedAndNothingIsAppliedTwice) {
    Window window(data);
    window.Add(3, "carol");
    std::string atRename;
    ASSERT_TRUE(window.Save([&] { atRename = JournalBytes(); }));
    const std::string saved = ReadBytes(data);
    window.Crash();  // after the rename, before the journal went
    WriteBytes(JournalName(data), atRename);

    Window next(data);
    EXPECT_EQ(next.recovery.outcome, Outcome::Removed);
    EXPECT_EQ(Bytes(next.table), saved);
    next.Close();
    EXPECT_FALSE(fs::exists(JournalName(data)));
}

TEST_F(JournalTest, ASaveThatNeverTookItsNameLeavesTheChangesToReplay) {
    Window window(data);
    window.Add(3, "carol");
    const std::string confirmed = Bytes(window.table);
    std::string atRename;
    // The crash came between the note and the rename: the old file, the
    // very same, is still at the name.
    const std::string old = dir.File("old");
    ASSERT_TRUE(window.Save([&] {
        atRename = JournalBytes();
        fs::create_hard_link(data, old);
    }));
    window.Crash();
    fs::rename(old, data);
    WriteBytes(JournalName(data), atRename);

    Window next(data);
    EXPECT_EQ(next.recovery.outcome, Outcome::Replayed);
    EXPECT_EQ(next.recovery.changes, 1);
    EXPECT_EQ(Bytes(next.table), confirmed);
}

TEST_F(JournalTest, ARegisterReplacedMeanwhileIsLeftAloneAndTheWorkKeptBeside) {
    CrashAfterCommands();
    const std::string journalBytes = JournalBytes();
    const std::string other = FileImageOf(Student(9, "other", 50)) + std::string(212 * 9, '\0');
    fs::remove(data);
    WriteBytes(data, other);

    Window next(data);
    EXPECT_EQ(next.recovery.outcome, Outcome::KeptBeside);
    ASSERT_FALSE(next.recovery.keptName.empty());
    EXPECT_EQ(ReadBytes(next.recovery.keptName), journalBytes);
    EXPECT_EQ(Bytes(next.table), other);
    EXPECT_EQ(ReadBytes(data), other);
    // The window's own journal begins beside it.
    EXPECT_TRUE(next.journal->Writing());
    next.Close();
    EXPECT_TRUE(fs::exists(next.recovery.keptName));
}

TEST_F(JournalTest, AJournalThatNeverHeldAChangeGoesQuietly) {
    {
        Window window(data);
        window.Crash();
    }
    const std::string header = JournalBytes();
    for (const std::string& bytes : {header, header.substr(0, 10), std::string()}) {
        WriteBytes(JournalName(data), bytes);
        Window next(data);
        EXPECT_EQ(next.recovery.outcome, Outcome::Removed) << bytes.size();
        EXPECT_EQ(next.recovery.changes, 0);
        next.Close();
        EXPECT_FALSE(fs::exists(JournalName(data)));
    }
}

// One Changes entry of one slot: its length, its checksum, its kind, its
// count and the slot's image.
constexpr std::size_t kOneSlotEntry = 8 + 4 + 4 + 4 + 212;

TEST_F(JournalTest, DamageWithWholeEntriesAfterItIsNotATornTailAndNothingIsReplayed) {
    const std::string initial = ReadBytes(data);
    CrashAfterCommands();  // three entries, one slot each
    const std::string whole = JournalBytes();
    ASSERT_EQ(whole.size(), journal::kHeaderSize + 3 * kOneSlotEntry);
    struct Case {
        const char* what;
        std::size_t at;
        std::int64_t entry;  // the one named; 0: the header
    };
    const Case cases[] = {
        {"the header", 20, 0},
        {"the first entry", journal::kHeaderSize + 50, 1},
        {"a middle entry", journal::kHeaderSize + kOneSlotEntry + 50, 2},
        {"the length of the first entry", journal::kHeaderSize + 1, 1},
    };
    for (const Case& c : cases) {
        std::string damaged = whole;
        damaged[c.at] ^= 0x40;
        WriteBytes(JournalName(data), damaged);
        Window next(data);
        EXPECT_EQ(next.recovery.outcome, Outcome::Damaged) << c.what;
        EXPECT_EQ(next.recovery.damagedEntry, c.entry) << c.what;
        EXPECT_EQ(Bytes(next.table), initial) << c.what;
        ASSERT_FALSE(next.recovery.keptName.empty()) << c.what;
        EXPECT_EQ(ReadBytes(next.recovery.keptName), damaged) << c.what;
        // The window goes on with a journal of its own at the usual name.
        EXPECT_EQ(next.journal->Name(), JournalName(data)) << c.what;
        next.Close();
        fs::remove(next.recovery.keptName);
    }
}

TEST_F(JournalTest, ARegisterThatCannotBeReadThisOnceLeavesTheJournalForTheNextStart) {
    const std::string confirmed = CrashAfterCommands();
    const std::string journalBytes = JournalBytes();
    {
        // The start that could not read "Student.dat" (no memory, no access).
        CStudent table(100);
        RegisterJournal journal;
        const LoadResult failed{LoadStatus::Failed, "Permission denied", {}};
        const JournalRecovery recovery = RecoverJournal(data, failed, table, journal, kNow);
        EXPECT_EQ(recovery.outcome, Outcome::Waiting);
        BeginWindowJournal(data, failed, table, recovery, journal, kNow);
        // Its own changes go beside, never into the journal it found.
        ASSERT_TRUE(journal.Writing());
        EXPECT_NE(journal.Name(), JournalName(data));
        const std::int32_t slot = table.Add(Student(7, "gus", 20));
        EXPECT_TRUE(journal.Record({{slot, table.data[slot]}}));
        EXPECT_EQ(JournalBytes(), journalBytes);
        const std::string own = journal.Name();
        journal.Abandon();
        fs::remove(own);
    }
    Window next(data);
    EXPECT_EQ(next.recovery.outcome, Outcome::Replayed);
    EXPECT_EQ(Bytes(next.table), confirmed);
}

TEST_F(JournalTest, WithoutTheHoldTheJournalIsReplayedButNeverChanged) {
    const std::string confirmed = CrashAfterCommands();
    const std::string journalBytes = JournalBytes();

    Window unheld(data, false);
    EXPECT_EQ(unheld.recovery.outcome, Outcome::ReplayedInPlace);
    EXPECT_EQ(unheld.recovery.changes, 3);
    EXPECT_EQ(Bytes(unheld.table), confirmed);
    EXPECT_EQ(JournalBytes(), journalBytes);
    ASSERT_TRUE(unheld.journal->Writing());
    const std::string own = unheld.journal->Name();
    EXPECT_NE(own, JournalName(data));
    ASSERT_TRUE(unheld.Save());
    unheld.Close();
    EXPECT_FALSE(fs::exists(own));
    EXPECT_EQ(JournalBytes(), journalBytes);

    // The register now holds the journal's work: the next start that can
    // take the journal sees that and lets it go, with nothing set aside.
    Window next(data);
    EXPECT_EQ(next.recovery.outcome, Outcome::Removed);
    EXPECT_EQ(Bytes(next.table), confirmed);
    EXPECT_TRUE(dir.EntriesStartingWith("Student.dat.journal-").empty());
}

TEST_F(JournalTest, AJournalThatCannotBeWrittenIsReplayedAndLeftWhereItIs) {
    const std::string confirmed = CrashAfterCommands();
    const std::string journalBytes = JournalBytes();
    if (!MakeUnreplaceable(JournalName(data))) GTEST_SKIP() << "no way to pin a file here";
    struct Unpin {
        std::string file;
        ~Unpin() { MakeReplaceable(file); }
    } unpin{JournalName(data)};
    // Root under Wine writes a read-only file all the same.
    if (std::ofstream(JournalName(data), std::ios::app).is_open()) {
        GTEST_SKIP() << "a pinned file is still written here";
    }

    Window next(data);
    EXPECT_EQ(next.recovery.outcome, Outcome::ReplayedInPlace);
    EXPECT_FALSE(next.recovery.reason.empty());
    EXPECT_EQ(Bytes(next.table), confirmed);
    ASSERT_TRUE(next.journal->Writing());
    EXPECT_NE(next.journal->Name(), JournalName(data));
    next.Add(8, "hal");
    EXPECT_EQ(JournalBytes(), journalBytes);
    const std::string own = next.journal->Name();
    next.journal->Abandon();
    fs::remove(own);
}

TEST_F(JournalTest, TheSameBytesUnderANewTimeOrDeviceAreTheSameRegister) {
    const std::string confirmed = CrashAfterCommands();
    const std::string journalBytes = JournalBytes();
    journal::Header header;
    ASSERT_TRUE(journal::DecodeHeader(journalBytes.data(), journalBytes.size(), header));

    // Touched: the same bytes, written at another time.
    fs::last_write_time(data, fs::last_write_time(data) + std::chrono::hours(1));
    {
        Window touched(data);
        EXPECT_EQ(touched.recovery.outcome, Outcome::Replayed);
        EXPECT_EQ(Bytes(touched.table), confirmed);
        touched.Crash();
    }
    // On a disk attached anew: the same file, as another device.
    header.base = StampOf(data);
    header.base.device += 1;
    WriteBytes(JournalName(data),
               journal::EncodeHeader(header) + journalBytes.substr(journal::kHeaderSize));
    {
        Window moved(data);
        EXPECT_EQ(moved.recovery.outcome, Outcome::Replayed);
        EXPECT_EQ(Bytes(moved.table), confirmed);
        moved.Crash();
    }
    // Other bytes of the same length, touched: another register.
    std::string other = ReadBytes(data);
    other[4] ^= 1;
    WriteBytes(data, other);
    WriteBytes(JournalName(data), journalBytes);
    Window changed(data);
    EXPECT_EQ(changed.recovery.outcome, Outcome::KeptBeside);
    EXPECT_EQ(ReadBytes(changed.recovery.keptName), journalBytes);
}

TEST_F(JournalTest, AJournalRemovedOrReplacedDuringTheSessionIsWrittenAnewWithEveryChange) {
    struct Case {
        const char* what;
        bool replaced;  // another file at the name, which must stay
    };
    for (const Case c : {Case{"removed", false}, Case{"replaced", true}}) {
        Window window(data);
        window.Add(3, "carol");
        window.Add(4, "dave");
        std::error_code error;
        fs::rename(JournalName(data), dir.File("moved-away"), error);
        if (error) {
            window.Close();
            GTEST_SKIP() << "this system keeps an open journal where it is: " << error.message();
        }
        if (c.replaced) WriteBytes(JournalName(data), "someone's notes");
        window.Add(5, "erin");
        std::string rewritten;
        ASSERT_TRUE(window.journal->TakeRewrittenNotice(rewritten)) << c.what;
        EXPECT_FALSE(window.journal->TakeRewrittenNotice(rewritten)) << c.what;  // told once
        window.Delete(3);
        const std::string confirmed = Bytes(window.table);
        window.Crash();

        if (c.replaced) {
            EXPECT_NE(rewritten, JournalName(data));
            EXPECT_EQ(JournalBytes(), "someone's notes");
            fs::remove(JournalName(data));
            fs::rename(rewritten, JournalName(data));
        } else {
            EXPECT_EQ(rewritten, JournalName(data));
        }
        Window next(data);
        EXPECT_EQ(next.recovery.outcome, Outcome::Replayed) << c.what;
        EXPECT_EQ(Bytes(next.table), confirmed) << c.what;
        next.Close();
        fs::remove(dir.File("moved-away"));
        // Back to the register as it was, for the next case.
        WriteBytes(data, FileImageOf(Student(1, "alice", 20)) + FileImageOf(Student(2, "bob", 30)) +
                             std::string(212 * 8, '\0'));
    }
}

TEST_F(JournalTest, TheStartRemovesOnlyWhatCannotHoldAChangeAndLeavesOtherFilesAlone) {
    struct Case {
        const char* what;
        std::string bytes;
        Outcome outcome;
    };
    const Case cases[] = {
        {"a power cut's zeros", std::string(64, '\0'), Outcome::Removed},
        {"a few words of the user's", "remember to call", Outcome::Unusable},
        {"a large file of another program", std::string(5000, 'x'), Outcome::Unusable},
    };
    for (const Case& c : cases) {
        WriteBytes(JournalName(data), c.bytes);
        Window next(data);
        EXPECT_EQ(next.recovery.outcome, c.outcome) << c.what;
        if (c.outcome == Outcome::Unusable) {
            EXPECT_EQ(JournalBytes(), c.bytes) << c.what;
        }
        next.Crash();  // the window's own journal, beside it, held no change: it goes
        fs::remove(JournalName(data));
    }
}

TEST_F(JournalTest, AChangeOfAHundredThousandSlotsIsWrittenInEntriesThatEachFitAndComesBack) {
    const std::int32_t slots = 100000;
    WriteBytes(data, std::string(212 * static_cast<std::size_t>(slots), '\0'));
    Window window(data);
    std::vector<journal::SlotImage> changes;
    for (std::int32_t no = 1; no <= slots; ++no) {
        const std::int32_t slot = window.table.Add(Student(no, "kim", 20));
        changes.push_back({slot, window.table.data[slot]});
    }
    ASSERT_TRUE(window.journal->Record(changes));
    const std::string confirmed = Bytes(window.table);
    window.Crash();

    // Every entry on its own is one the reader takes.
    const std::string bytes = JournalBytes();
    std::size_t at = journal::kHeaderSize;
    int entries = 0;
    for (journal::Entry entry; at < bytes.size(); ++entries) {
        const std::size_t taken = journal::DecodeEntry(bytes.data() + at, bytes.size() - at, entry);
        ASSERT_GT(taken, 0u) << "entry " << entries + 1;
        at += taken;
    }
    EXPECT_GT(entries, 1);
    Window next(data);
    EXPECT_EQ(next.recovery.outcome, Outcome::Replayed);
    EXPECT_EQ(Bytes(next.table), confirmed);
}

TEST_F(JournalTest, AJournalPastTheRegistersSizeIsRewrittenWithTheLatestImages) {
    const std::int32_t slots = 5000;
    const std::int64_t limit = slots * 216 + RegisterJournal::kGrowthMargin;
    // Every slot changed again and again, each round one more age, until the
    // journal is rewritten; then a crash. The images go to the journal
    // before the table takes them (as an undo's do), or after, straight from
    // the table (as a paste's do).
    for (const bool fromTable : {false, true}) {
        SCOPED_TRACE(fromTable ? "from the table" : "before the table");
        WriteBytes(data, std::string(212 * static_cast<std::size_t>(slots), '\0'));
        Window window(data);
        std::uintmax_t size = fs::file_size(JournalName(data));
        for (int round = 0;; ++round) {
            ASSERT_LT(round, 10) << "never rewritten";
            std::vector<journal::SlotImage> changes;
            std::vector<std::int32_t> changed;
            for (std::int32_t slot = 0; slot < slots; ++slot) {
                changes.push_back({slot, Student(slot + 1, "lee", 20 + round)});
                changed.push_back(slot);
                if (fromTable) window.table.Put(slot, changes.back().record);
            }
            ASSERT_TRUE(fromTable ? window.journal->RecordSlots(changed)
                                  : window.journal->Record(changes));
            for (const auto& image : changes) window.table.Put(image.slot, image.record);
            const std::uintmax_t grown = fs::file_size(JournalName(data));
            EXPECT_LE(static_cast<std::int64_t>(grown), limit) << "round " << round;
            if (grown < size) break;
            size = grown;
        }
        const std::string confirmed = Bytes(window.table);
        window.Crash();
        Window next(data);
        EXPECT_EQ(next.recovery.outcome, Outcome::Replayed);
        EXPECT_EQ(Bytes(next.table), confirmed);
        next.Close();
    }
}

TEST_F(JournalTest, ASaveWhoseStampIsUnknownIsNeverNoted) {
    Window window(data);
    window.Add(3, "carol");
    const std::string before = JournalBytes();
    window.journal->MarkSaved(data, FileStamp{});
    EXPECT_EQ(JournalBytes(), before);
    window.Crash();
}

// A change of more slots than one entry holds (a paste, an import), written
// from the table: the journal grows by exactly the entries' size, and a
// crash after it brings every slot back.
TEST_F(JournalTest, ALargeChangeIsWrittenEntryByEntryAndReplayedWhole) {
    const std::size_t count = 2 * journal::MaxSlotsPerEntry() + 3;
    WriteBytes(data, std::string(count * sizeof(StudentRecord), '\0'));
    Window window(data);
    std::vector<std::int32_t> slots;
    for (std::size_t i = 0; i < count; ++i) {
        slots.push_back(window.table.Add(Student(static_cast<int>(i) + 1, "kim", 20)));
    }
    const std::size_t before = JournalBytes().size();
    ASSERT_TRUE(window.journal->RecordSlots(slots));
    EXPECT_EQ(static_cast<std::int64_t>(JournalBytes().size() - before),
              journal::ChangesBytes(count));
    const auto confirmed = Bytes(window.table);
    window.Crash();
    Window next(data);
    EXPECT_EQ(next.recovery.outcome, Outcome::Replayed);
    EXPECT_EQ(Bytes(next.table), confirmed);
}

TEST(JournalFormatTest, ACountThatWouldWrapA32BitSizeIsRefused) {
    // One image's bytes under a count of 2^29 + 1: 4 + count * 216 wraps to
    // exactly this payload's size where sizes have 32 bits.
    const std::uint32_t count = (1u << 29) + 1;
    std::string body;
    for (const std::uint32_t value : {1u, count, 0u}) {
        for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    body += std::string(212, '\0');
    std::string entry;
    const std::uint32_t crc = journal::Crc32(body.data(), body.size());
    for (const std::uint32_t value : {static_cast<std::uint32_t>(body.size()), crc}) {
        for (int i = 0; i < 4; ++i) entry.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    entry += body;
    journal::Entry decoded;
    EXPECT_EQ(journal::DecodeEntry(entry.data(), entry.size(), decoded), 0u);
    EXPECT_FALSE(journal::IsWholeEntry(entry.data(), entry.size()));
}

}  // namespace
