// SIGTERM after an Add: the new student is in the file.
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

}  // namespace
