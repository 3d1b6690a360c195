// SIGTERM after an Add or during a rename: the new student or name is kept,
// in the file or beside it.
#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "Unit1.h"

namespace {

using SignalAfterAddTest = ProgramTest;

TEST_F(SignalAfterAddTest, TheAddedStudentIsSaved) {
    Start();
    EXPECT_TRUE(Add("42", "Kim", "20").empty());
    kill(getpid(), SIGTERM);
    // The handler only wakes the event loop, which then saves.
    for (int i = 0; i < 500 && !std::filesystem::exists(DataFile()); ++i) ProcessEvents();
    const std::string bytes = ReadBytes(DataFile());
    ASSERT_EQ(bytes.size(), 21200u);
    EXPECT_EQ(bytes.substr(0, 212), FileImageOf(Student(42, "Kim", 20)));
}

TEST_F(SignalAfterAddTest, AFileChangedUnderneathIsKeptAndTheStudentGoesBeside) {
    const std::string restored = FileImage(2);
    WriteBytes(DataFile(), FileImage(3));
    Start();
    EXPECT_TRUE(Add("42", "Kim", "20").empty());
    WriteBytes(DataFile(), restored);
    kill(getpid(), SIGTERM);
    for (int i = 0; i < 500 && UnsavedCopies().empty(); ++i) ProcessEvents();
    EXPECT_EQ(ReadBytes(DataFile()), restored);
    ASSERT_EQ(UnsavedCopies().size(), 1u);
    EXPECT_EQ(SlotIn(UnsavedCopies()[0], 42), 2);  // the loaded register's first empty slot
}

TEST_F(SignalAfterAddTest, ANameStillBeingTypedGoesThroughTheRenameRulesWithoutABox) {
    const struct {
        const char* why;
        std::string typed;
        std::string stored;
    } cases[] = {
        {"accepted", "zed", "zed"},
        // Refused: nobody is there to read why, and the file keeps the old name.
        {"refused", "\xF0\x9F\x98\x80", "alice"},
    };
    for (const auto& edit : cases) {
        SCOPED_TRACE(edit.why);
        WriteBytes(DataFile(), FileImageOf(Student(1, "alice", 20)));
        Start();
        TypeRowName(0, edit.typed);
        const std::vector<ShownBox> boxes = AnswerBoxes([] {
            kill(getpid(), SIGTERM);
            for (int i = 0; i < 500 && !Application->Terminated(); ++i) ProcessEvents();
        });
        EXPECT_TRUE(boxes.empty());
        ASSERT_TRUE(Application->Terminated());
        EXPECT_EQ(ReadBytes(DataFile()).substr(0, 212),
                  FileImageOf(Student(1, edit.stored.c_str(), 20)));
        EXPECT_TRUE(UnsavedCopies().empty());
    }
}

}  // namespace
