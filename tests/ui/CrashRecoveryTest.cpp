// A window ended outright, as a crash, "End task", an out-of-memory kill or
// a power cut ends it: every change it had confirmed comes back at the next
// start, which says so, and a second crash during that start loses nothing.
#include <filesystem>

#include "ChildSession.h"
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

}  // namespace
