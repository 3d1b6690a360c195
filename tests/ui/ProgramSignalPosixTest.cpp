// The real program, ended by a signal instead of its close box, still saves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "RecordFixtures.h"
#include "TempDir.h"

namespace {

// True once `pid` catches `signal`: its handlers are in place.
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (signal - 1)) & 1u;
        }
    }
    return false;
}

pid_t StartProgramIn(const TempDir& dir) {
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.Path().c_str()) != 0) _exit(127);
        execl(PROGRAM_PATH, PROGRAM_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

class ProgramSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(ProgramSignalTest, SavesLikeAClose) {
    TempDir dir;
    const std::string image = FileImage(5);
    WriteBytes(dir.File("Student.dat"), image + "tail");
    const pid_t program = StartProgramIn(dir);
    for (int i = 0; i < 1000 && !Catches(program, GetParam()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(Catches(program, GetParam())) << "the program never got ready";
    kill(program, GetParam());
    int status = 0;
    waitpid(program, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The tail shorter than a record is gone: the file was written anew.
    EXPECT_EQ(ReadBytes(dir.File("Student.dat")), image);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramSignalTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

}  // namespace
