// The journal beside a register, driven as the window drives it, with the
// crashes simulated by dropping the journal without keeping its work.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>

#include "CStudent.h"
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
    explicit Window(const std::string& dataFile) : dataFile_(dataFile) {
        const LoadResult loaded = table.Load(dataFile_);
        recovery = RecoverJournal(dataFile_, loaded.stamp, table, *journal, kNow);
        if (recovery.outcome != Outcome::Replayed) {
            journal->Begin(dataFile_, table.count, loaded.stamp);
        }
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

}  // namespace
