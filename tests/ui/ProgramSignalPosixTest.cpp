// The real program, ended by a signal instead of its close box, and a second
// copy of it started on a register that a window already holds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "FileStamp.h"
#include "RecordFixtures.h"
#include "RegisterHold.h"
#include "TempDir.h"
#include "posix/ProgramProcess_posix.h"

namespace fs = std::filesystem;

namespace {

pid_t StartProgramIn(const TempDir& dir) {
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.Path().c_str()) != 0) _exit(127);
        execl(PROGRAM_PATH, PROGRAM_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

void WaitUntilReady(pid_t program, int signal) {
    for (int i = 0; i < 1000 && !Catches(program, signal); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(Catches(program, signal)) << "the program never got ready";
}

// The register has been read once its window's journal is there: a signal
// before that ends the program without writing anything.
void WaitUntilRead(const TempDir& dir) {
    for (int i = 0; i < 1000 && !fs::exists(dir.File("Student.dat.journal")); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fs::exists(dir.File("Student.dat.journal"))) << "the register was never read";
}

class ProgramSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(ProgramSignalTest, SavesLikeAClose) {
    TempDir dir;
    const std::string image = FileImage(5);
    WriteBytes(dir.File("Student.dat"), image + "tail");
    const pid_t program = StartProgramIn(dir);
    WaitUntilReady(program, GetParam());
    WaitUntilRead(dir);
    kill(program, GetParam());
    EXPECT_EQ(EndsWithin(program, 30), 0);
    // The tail shorter than a record is gone: the file was written anew.
    EXPECT_EQ(ReadBytes(dir.File("Student.dat")), image);
    // The hold's lock file went with the program.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Student.dat"});
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramSignalTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

TEST(ProgramStartTest, ASignalWhileTheStartUpReportShowsEndsTheProgramAndKeepsTheRegister) {
    TempDir dir;
    fs::create_directory(dir.File("Student.dat"));  // cannot be read: a report at start-up
    const pid_t program = StartProgramIn(dir);
    WaitUntilReady(program, SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the report is up
    kill(program, SIGTERM);
    EXPECT_EQ(EndsWithin(program, 10), 0) << "the signal must end the program";
    EXPECT_TRUE(fs::is_directory(dir.File("Student.dat")));
    const std::vector<std::string> copies = dir.EntriesStartingWith("Student.dat.unsaved-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(dir.File(copies[0])), std::string(21200, '\0'));
}

TEST(ProgramStartTest, ASecondProgramOnAHeldRegisterNeitherReadsNorWritesIt) {
    TempDir dir;
    const std::string image = FileImage(4);
    WriteBytes(dir.File("Student.dat"), image);
    // The first window, as another program sees it: the register's hold.
    RegisterHold firstWindow;
    ASSERT_EQ(firstWindow.Take(dir.File("Student.dat")).status, HoldStatus::Taken);

    const FileStamp before = StampOf(dir.File("Student.dat"));
    const pid_t second = StartProgramIn(dir);
    WaitUntilReady(second, SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // its message is up
    kill(second, SIGTERM);
    EXPECT_EQ(EndsWithin(second, 10), 0);
    // Not even rewritten with the same bytes: any save makes a new file.
    EXPECT_EQ(StampOf(dir.File("Student.dat")), before);
    EXPECT_EQ(ReadBytes(dir.File("Student.dat")), image);
    EXPECT_TRUE(dir.EntriesStartingWith("Student.dat.unsaved-").empty());

    // Once the first has gone, the next program works on the register again.
    firstWindow.Release();
    const pid_t next = StartProgramIn(dir);
    WaitUntilReady(next, SIGTERM);
    kill(next, SIGTERM);
    EXPECT_EQ(EndsWithin(next, 30), 0);
    EXPECT_TRUE(fs::exists(dir.File("Student.dat")));
    EXPECT_TRUE(dir.EntriesStartingWith("Student.dat.unsaved-").empty());
}

TEST(ProgramStartTest, AFifoAtTheNameIsReportedWithoutAHang) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("Student.dat").c_str(), 0666), 0);
    const pid_t program = StartProgramIn(dir);
    WaitUntilReady(program, SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(program, SIGTERM);
    EXPECT_EQ(EndsWithin(program, 10), 0);
    struct stat status;
    ASSERT_EQ(lstat(dir.File("Student.dat").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(dir.EntriesStartingWith("Student.dat.unsaved-").size(), 1u);
}

}  // namespace
