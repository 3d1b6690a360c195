// A window ended outright, as a crash, "End task", an out-of-memory kill or
// a power cut ends it: every change it had confirmed comes back at the next
// start, which says so, and a second crash during that start loses nothing.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "ChildSession.h"
#include "FileFlags.h"
#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "Unit1.h"

namespace {

namespace fs = std::filesystem;

std::string Initial() {
    return FileImageOf(Student(1, "alice", 20)) + FileImageOf(Student(2, "bob", 30)) +
           std::string(212 * 8, '\0');
}

class SessionTest : public ProgramTest {
protected:
    // The work of the session every test here makes: each kind of command.
    static void Commands() {
        EXPECT_TRUE(Add("3", "carol", "30").empty());
        EXPECT_TRUE(Add("4", "dave", "40").empty());
        EXPECT_TRUE(Delete("1").empty());
        EXPECT_TRUE(Rename(0, "zed").empty());  // bob's row, first now
    }
};

const std::vector<std::string> kRowsAfterCommands{"zed", "carol", "dave"};
const char kFourBack[] = "그때 바꾼 내용 4건을 되살렸소.";

// The sessions that the tests below run in a process of their own, which
// they end outright. Run on their own, they do nothing.
class CrashedSession : public SessionTest {
protected:
    void SetUp() override {
        if (ChildDirectory().empty()) GTEST_SKIP() << "the session of a crash test";
        fs::current_path(fs::u8path(ChildDirectory()));
    }
};

TEST_F(CrashedSession, KilledAfterEachKindOfCommand) {
    Start();
    Commands();
    DieAtOnce();
}

TEST_F(CrashedSession, KilledAfterTheJournalWasRemovedMidway) {
    Start();
    Add("3", "carol", "30");
    Add("4", "dave", "40");
    fs::remove("Student.dat.journal");
    Add("5", "erin", "50");  // says once that the journal was written anew
    Delete("1");
    DieAtOnce();
}

// Killed while the close says where the register went: another program had
// replaced "Student.dat", so the work went beside it.
TEST_F(CrashedSession, KilledWhileTheCloseTellsOfTheCopyBeside) {
    Start();
    Add("3", "carol", "30");
    WriteBytes("Student.dat", FileImageOf(Student(9, "other", 50)));
    Close({Answer::No}, [](const ShownBox& box) {
        if (box.text.find("파일에 저장하였소.") != std::string::npos) DieAtOnce();
    });
}

// Killed while the start says where it set a damaged journal aside.
TEST_F(CrashedSession, KilledWhileTheStartTellsOfAJournalSetAside) {
    Start({}, [](const ShownBox&) { DieAtOnce(); });
}

// With a folder at the journal's name, the window journals under a dated
// name; it is killed after a command.
TEST_F(CrashedSession, KilledWhileJournalingUnderADatedName) {
    Start();
    Add("3", "carol", "30");
    DieAtOnce();
}

TEST_F(CrashedSession, KilledWhileTheStartTellsOfTheWorkBroughtBack) {
    Start({}, [](const ShownBox&) { DieAtOnce(); });
}

using CrashRecoveryTest = SessionTest;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(CrashRecoveryTest, KilledTwiceTheWorkComesBackAndANormalEndWritesWhatAClosedSessionWould) {
    // What the same session writes when it ends normally.
    fs::create_directory("normal");
    fs::current_path("normal");
    WriteBytes("Student.dat", Initial());
    Start();
    Commands();
    EXPECT_TRUE(Close().empty());
    const std::string closedNormally = ReadBytes("Student.dat");
    Application->DestroyForms();
    fs::current_path(dir.Path());
    fs::remove_all("normal");

    WriteBytes(DataFile(), Initial());
    ASSERT_TRUE(
        RunChildSession("CrashedSession.KilledAfterEachKindOfCommand", dir.Path().u8string()));
    EXPECT_EQ(ReadBytes(DataFile()), Initial());  // nothing was saved
    ASSERT_TRUE(RunChildSession("CrashedSession.KilledWhileTheStartTellsOfTheWorkBroughtBack",
                                dir.Path().u8string()));
    EXPECT_EQ(ReadBytes(DataFile()), Initial());

    const std::vector<ShownBox> boxes = Start();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Contains(boxes[0].text, kFourBack)) << boxes[0].text;
    EXPECT_EQ(RowCaptions(), kRowsAfterCommands);
    EXPECT_TRUE(Close().empty());
    EXPECT_EQ(ReadBytes(DataFile()), closedNormally);
    EXPECT_TRUE(UnsavedCopies().empty());
    EXPECT_TRUE(OtherEntries().empty());

    // Nothing is brought back twice.
    EXPECT_TRUE(Start().empty());
    EXPECT_EQ(RowCaptions(), kRowsAfterCommands);
}

TEST_F(CrashRecoveryTest, ARegisterReplacedWhileTheWindowWasDeadIsLeftAsItIs) {
    WriteBytes(DataFile(), Initial());
    ASSERT_TRUE(
        RunChildSession("CrashedSession.KilledAfterEachKindOfCommand", dir.Path().u8string()));
    const std::string journal = ReadBytes(dir.File("Student.dat.journal"));
    // Another program puts its own register in its place.
    const std::string other = FileImageOf(Student(9, "other", 50)) + std::string(212 * 4, '\0');
    fs::remove(DataFile());
    WriteBytes(DataFile(), other);

    const std::vector<ShownBox> boxes = Start();
    ASSERT_EQ(boxes.size(), 1u);
    const std::vector<std::string> kept = dir.EntriesStartingWith("Student.dat.journal-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(Contains(boxes[0].text, kept[0] + " 파일에 보관하였소.")) << boxes[0].text;
    EXPECT_EQ(ReadBytes(dir.File(kept[0])), journal);
    EXPECT_EQ(RowCaptions(), std::vector<std::string>{"other"});
    EXPECT_TRUE(Close().empty());
    EXPECT_EQ(ReadBytes(DataFile()), other);
    EXPECT_EQ(ReadBytes(dir.File(kept[0])), journal);
}

TEST_F(CrashRecoveryTest, AFolderAtTheJournalsNameIsToldAsOneAndTheWorkIsJournaledBesideIt) {
    WriteBytes(DataFile(), Initial());
    // Something that is not a journal at its name: never written, never removed.
    fs::create_directory(dir.File("Student.dat.journal"));
    const std::vector<ShownBox> boxes = Start();
    ASSERT_EQ(boxes.size(), 1u);
    const std::vector<std::string> beside = dir.EntriesStartingWith("Student.dat.journal-");
    ASSERT_EQ(beside.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Student.dat.journal 자리에 폴더가 있어 손대지 않았소.\n이번에 바꾸는 내용은 " +
                  beside[0] + " 파일에 기록하오.");
    Commands();  // not one more box
    EXPECT_TRUE(Close().empty());
    EXPECT_GE(SlotIn("Student.dat", 4), 0);
    EXPECT_TRUE(fs::is_directory(dir.File("Student.dat.journal")));
    EXPECT_TRUE(dir.EntriesStartingWith("Student.dat.journal-").empty());
}

TEST_F(CrashRecoveryTest, DamageInsideTheJournalIsNamedAndNothingOfItIsReplayedOrCut) {
    // Each command's entry: length, checksum, kind, count, slot, record.
    const std::size_t header = 64;
    const std::size_t entry = 8 + 4 + 4 + 4 + 212;
    for (const int damagedEntry : {1, 3}) {
        SCOPED_TRACE(damagedEntry);
        WriteBytes(DataFile(), Initial());
        ASSERT_TRUE(
            RunChildSession("CrashedSession.KilledAfterEachKindOfCommand", dir.Path().u8string()));
        std::string journal = ReadBytes(dir.File("Student.dat.journal"));
        ASSERT_EQ(journal.size(), header + 4 * entry);
        journal[header + (damagedEntry - 1) * entry + 100] ^= 0x10;
        WriteBytes(dir.File("Student.dat.journal"), journal);

        const std::vector<ShownBox> boxes = Start();
        ASSERT_EQ(boxes.size(), 1u);
        const std::vector<std::string> kept = dir.EntriesStartingWith("Student.dat.journal-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(Contains(
            boxes[0].text,
            "그때 남긴 기록 가운데 " + std::to_string(damagedEntry) + "번째 것이 망가졌소."))
            << boxes[0].text;
        EXPECT_TRUE(Contains(boxes[0].text, kept[0] + " 파일에 보관하였소.")) << boxes[0].text;
        EXPECT_EQ(ReadBytes(dir.File(kept[0])), journal);
        EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"alice", "bob"}));
        EXPECT_TRUE(Close().empty());
        EXPECT_EQ(ReadBytes(DataFile()), Initial());
        fs::remove(dir.File(kept[0]));
        Application->DestroyForms();  // the window's hold goes with it
    }
}

TEST_F(CrashRecoveryTest, ARegisterTouchedAfterTheCrashIsStillTheSameRegister) {
    WriteBytes(DataFile(), Initial());
    ASSERT_TRUE(
        RunChildSession("CrashedSession.KilledAfterEachKindOfCommand", dir.Path().u8string()));
    fs::last_write_time(DataFile(), fs::last_write_time(DataFile()) + std::chrono::hours(1));
    const std::vector<ShownBox> boxes = Start();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Contains(boxes[0].text, kFourBack)) << boxes[0].text;
    EXPECT_EQ(RowCaptions(), kRowsAfterCommands);
    EXPECT_TRUE(dir.EntriesStartingWith("Student.dat.journal-").empty());
}

TEST_F(CrashRecoveryTest, AJournalRemovedDuringTheSessionIsWrittenAnewAndNothingIsLost) {
    {
        // Some systems keep a file that is open from being removed at all.
        std::ofstream open(dir.File("probe"));
        std::error_code error;
        fs::remove(dir.File("probe"), error);
        if (error) GTEST_SKIP() << "an open file cannot be removed here";
    }
    WriteBytes(DataFile(), Initial());
    ASSERT_TRUE(RunChildSession("CrashedSession.KilledAfterTheJournalWasRemovedMidway",
                                dir.Path().u8string()));
    const std::vector<ShownBox> boxes = Start();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Contains(boxes[0].text, "되살렸소.")) << boxes[0].text;
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"bob", "carol", "dave", "erin"}));
}

TEST_F(CrashRecoveryTest, AStartThatCannotTakeTheJournalReplaysItLeavesItAndLosesNothing) {
    struct Case {
        const char* what;
        bool pinJournal;  // else: no hold, with a folder at the lock's name
    };
    for (const Case c : {Case{"no hold", false}, Case{"a journal that cannot be written", true}}) {
        SCOPED_TRACE(c.what);
        WriteBytes(DataFile(), Initial());
        ASSERT_TRUE(
            RunChildSession("CrashedSession.KilledAfterEachKindOfCommand", dir.Path().u8string()));
        const std::string journal = dir.File("Student.dat.journal");
        const std::string journalBytes = ReadBytes(journal);
        if (c.pinJournal) {
            if (!MakeUnreplaceable(journal)) {
                std::cout << "skipped: no way to pin a file here\n";
                continue;
            }
            // Root under Wine writes a read-only file all the same.
            if (std::ofstream(journal, std::ios::app).is_open()) {
                MakeReplaceable(journal);
                std::cout << "skipped: a pinned file is still written here\n";
                continue;
            }
        } else {
            // The killed window's lock file stays; a folder in its place.
            fs::remove(dir.File("Student.dat.lock"));
            fs::create_directory(dir.File("Student.dat.lock"));
        }

        const std::vector<ShownBox> boxes = Start();
        ASSERT_FALSE(boxes.empty());
        const std::string& told = boxes.back().text;
        EXPECT_TRUE(Contains(told, kFourBack)) << told;
        EXPECT_TRUE(Contains(told, "이 창이 맡지 못하여 Student.dat.journal 파일에 그대로 두었소."))
            << told;
        EXPECT_EQ(RowCaptions(), kRowsAfterCommands);
        EXPECT_TRUE(Close().empty());
        EXPECT_EQ(ReadBytes(journal), journalBytes);
        EXPECT_GE(SlotIn("Student.dat", 3), 0);
        EXPECT_EQ(SlotIn("Student.dat", 1), -1);

        // Once the journal can be taken, its work is seen to be saved.
        if (c.pinJournal) {
            MakeReplaceable(journal);
        } else {
            fs::remove(dir.File("Student.dat.lock"));
        }
        EXPECT_TRUE(Start().empty());
        EXPECT_EQ(RowCaptions(), kRowsAfterCommands);
        EXPECT_TRUE(Close().empty());
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_TRUE(dir.EntriesStartingWith("Student.dat.journal-").empty());
        Application->DestroyForms();
    }
}

// The work a killed window left in a file beside the register is named by
// the next start once, whatever the window was saying when it died.
TEST_F(CrashRecoveryTest, WorkBesideTheRegisterThatNoOneWasToldOfIsNamedOnce) {
    struct Case {
        const char* what;
        const char* session;
        std::function<void(const TempDir&)> before;  // what the test does first
        const char* prefix;                          // of the file named
    };
    const Case cases[] = {
        {"a copy beside", "CrashedSession.KilledWhileTheCloseTellsOfTheCopyBeside",
         [](const TempDir&) {}, "Student.dat.unsaved-"},
        {"a journal set aside", "CrashedSession.KilledWhileTheStartTellsOfAJournalSetAside",
         [](const TempDir& d) {
             ASSERT_TRUE(RunChildSession("CrashedSession.KilledAfterEachKindOfCommand",
                                         d.Path().u8string()));
             std::string journal = ReadBytes(d.File("Student.dat.journal"));
             journal[64 + 100] ^= 0x10;  // the first of four entries
             WriteBytes(d.File("Student.dat.journal"), journal);
         },
         "Student.dat.journal-"},
        {"a window's dated journal", "CrashedSession.KilledWhileJournalingUnderADatedName",
         [](const TempDir& d) { fs::create_directory(d.File("Student.dat.journal")); },
         "Student.dat.journal-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : dir.Entries()) fs::remove_all(dir.File(name));
        WriteBytes(DataFile(), Initial());
        c.before(dir);
        ASSERT_TRUE(RunChildSession(c.session, dir.Path().u8string()));
        const std::vector<std::string> left = dir.EntriesStartingWith(c.prefix);
        ASSERT_EQ(left.size(), 1u);

        std::vector<ShownBox> boxes = Start();
        ASSERT_FALSE(boxes.empty());
        EXPECT_TRUE(
            Contains(boxes.back().text, "지난번 작업 내용이 " + left[0] + " 파일에 남아 있소."))
            << boxes.back().text;
        Close({Answer::No});
        Application->DestroyForms();
        boxes = Start();
        for (const ShownBox& box : boxes) {
            EXPECT_FALSE(Contains(box.text, "지난번 작업 내용이")) << box.text;
        }
        Close({Answer::No});
        Application->DestroyForms();
    }
}

}  // namespace
