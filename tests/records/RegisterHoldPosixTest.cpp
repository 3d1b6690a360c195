// The hold through a symbolic link, and in a separate process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "RegisterHold.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(RegisterHoldPosixTest, ALinkToTheRegisterMeetsTheSameHold) {
    TempDir home, elsewhere;
    fs::create_symlink(elsewhere.File("Student.dat"), home.File("Student.dat"));
    RegisterHold first;
    ASSERT_EQ(first.Take(elsewhere.File("Student.dat")).status, HoldStatus::Taken);
    RegisterHold throughLink;
    EXPECT_EQ(throughLink.Take(home.File("Student.dat")).status, HoldStatus::HeldElsewhere);
}

TEST(RegisterHoldPosixTest, AnotherProcessIsRefusedAndAKilledHolderLeavesNothingBehind) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        RegisterHold hold;
        const bool taken = hold.Take(file).status == HoldStatus::Taken;
        (void)!write(ready[1], taken ? "y" : "n", 1);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    RegisterHold mine;
    EXPECT_EQ(mine.Take(file).status, HoldStatus::HeldElsewhere);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(mine.Take(file).status, HoldStatus::Taken);
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
