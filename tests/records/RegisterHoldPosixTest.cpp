// The hold through a symbolic link, and in a separate process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "RegisterHold.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(RegisterHoldPosixTest, ALinkToTheRegisterMeetsTheSameHold) {
    TempDir home, elsewhere;
    // Nothing is ever written at the target, so the link dangles: the hold has to be found from
    // where the link leads, even with no register there yet.
    fs::create_symlink(elsewhere.File("Student.dat"), home.File("Student.dat"));
    RegisterHold first;
    ASSERT_EQ(first.Take(elsewhere.File("Student.dat")).status, HoldStatus::Taken);
    RegisterHold throughLink;
    EXPECT_EQ(throughLink.Take(home.File("Student.dat")).status, HoldStatus::HeldElsewhere);
}

// Saves through the link write beside the file it leads to: so do the
// leftovers of a killed one, which the hold removes there.
TEST(RegisterHoldPosixTest, ThroughALinkTheLeftoversBesideTheFileItLeadsToGo) {
    TempDir home, elsewhere;
    fs::create_symlink(elsewhere.File("Student.dat"), home.File("Student.dat"));
    WriteBytes(elsewhere.File("Student.dat.new-7"), "left over");
    WriteBytes(home.File("Student.dat.new-7"), "not a save's");
    RegisterHold hold;
    ASSERT_EQ(hold.Take(home.File("Student.dat")).status, HoldStatus::Taken);
    // The list is exact: the leftover is gone, and the lock file of the hold still alive stands
    // beside the link's target, not beside the link.
    EXPECT_EQ(elsewhere.Entries(), std::vector<std::string>{"Student.dat.lock"});
    EXPECT_EQ(ReadBytes(home.File("Student.dat.new-7")), "not a save's");
}

TEST(RegisterHoldPosixTest, AnotherProcessIsRefusedAndAKilledHolderLeavesNothingBehind) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        RegisterHold hold;
        // The hold is taken after the fork, so it belongs to the child alone; the byte sent next
        // keeps the parent from trying before the child has its answer.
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
    // SIGKILL runs no destructor in the child, so only the system can let the hold go. Waiting for
    // the child's end makes sure that has happened before the same object tries again.
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(mine.Take(file).status, HoldStatus::Taken);
    close(ready[0]);
    close(ready[1]);
}

TEST(RegisterHoldPosixTest, ALinkAtTheLockNameIsNeverFollowedMadeOrRemoved) {
    TempDir dir, elsewhere;
    const std::string file = dir.File("Student.dat");
    const std::string lock = RegisterHold::LockFileFor(file);
    WriteBytes(file, "the register");
    struct Case {
        const char* what;
        std::string target;
    };
    const Case cases[] = {
        {"a dangling link", elsewhere.File("made-through-the-link")},
        {"a link to the register", file},
        {"a link to a directory", elsewhere.Path().string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_symlink(c.target, lock);
        {
            // The hold ends with this block, so the checks below cover what its destructor does as
            // well as what Take did.
            RegisterHold hold;
            const HoldResult result = hold.Take(file);
            EXPECT_TRUE(result.Unguarded());
            EXPECT_FALSE(result.reason.empty());
        }
        EXPECT_TRUE(fs::is_symlink(lock));
        EXPECT_EQ(ReadBytes(file), "the register");
        // In the dangling case, a lock file created through the link would show up here.
        EXPECT_TRUE(elsewhere.Entries().empty());
        fs::remove(lock);
    }
}

TEST(RegisterHoldPosixTest, HoldsRacingForTheRegisterNeverHoldItTogether) {
    // Each taker gives the hold back and so removes the lock file; another
    // may have opened that file a moment before and must not hold it.
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    std::atomic<int> holders{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> taken{0};
    std::vector<std::thread> takers;
    for (int t = 0; t < 4; ++t) {
        takers.emplace_back([&] {
            for (int round = 0; round < 2000; ++round) {
                RegisterHold hold;
                // A refused round is skipped, not tried again, so the number of holds taken varies
                // from run to run and only has to be above zero.
                if (hold.Take(file).status != HoldStatus::Taken) continue;
                // fetch_add returns the count before it: the first holder sees 0, and a second one
                // inside at the same time would see 1 and be counted as an overlap.
                if (holders.fetch_add(1) != 0) overlaps.fetch_add(1);
                taken.fetch_add(1);
                std::this_thread::yield();
                // The count drops while the hold is still held. After the release, the next
                // rightful holder could still see 1 and be taken for an overlap.
                holders.fetch_sub(1);
            }
        });
    }
    for (std::thread& taker : takers) taker.join();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_GT(taken.load(), 0);
    EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
