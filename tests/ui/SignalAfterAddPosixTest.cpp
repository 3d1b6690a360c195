// SIGTERM after an Add: the new student is kept, in the file or beside it.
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

}  // namespace
