// One program at a time on a register: the hold and what meets it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RegisterHold.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(RegisterHoldTest, ASecondHoldOnTheSameRegisterIsRefusedUntilTheFirstGoes) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    RegisterHold first;
    ASSERT_EQ(first.Take(file).status, HoldStatus::Taken);
    EXPECT_TRUE(first.Held());
    {
        RegisterHold second;
        EXPECT_EQ(second.Take(file).status, HoldStatus::HeldElsewhere);
        EXPECT_FALSE(second.Held());
    }
    // Another register in the same directory is not in the way.
    RegisterHold other;
    EXPECT_EQ(other.Take(dir.File("Other.dat")).status, HoldStatus::Taken);

    first.Release();
    RegisterHold third;
    EXPECT_EQ(third.Take(file).status, HoldStatus::Taken);
    // Nothing is written at the register's own name.
    EXPECT_FALSE(fs::exists(file));
}

TEST(RegisterHoldTest, TheHoldGoesWithItsObjectAndLeavesNoFile) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    {
        RegisterHold hold;
        ASSERT_EQ(hold.Take(file).status, HoldStatus::Taken);
        EXPECT_TRUE(fs::exists(RegisterHold::LockFileFor(file)));
    }
    EXPECT_TRUE(dir.Entries().empty());
    RegisterHold again;
    EXPECT_EQ(again.Take(file).status, HoldStatus::Taken);
}

TEST(RegisterHoldTest, WhatIsNotALockFileAtItsNameIsNeitherHeldNorTouched) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    const std::string lock = RegisterHold::LockFileFor(file);
    {
        SCOPED_TRACE("a directory");
        fs::create_directory(lock);
        RegisterHold hold;
        const HoldResult result = hold.Take(file);
        EXPECT_TRUE(result.Unguarded());
        EXPECT_FALSE(result.reason.empty());
        EXPECT_FALSE(hold.Held());
        hold.Release();
        EXPECT_TRUE(fs::is_directory(lock));
        fs::remove(lock);
    }
    {
        SCOPED_TRACE("a file with something in it");
        WriteBytes(lock, "not a lock");
        RegisterHold hold;
        EXPECT_TRUE(hold.Take(file).Unguarded());
        hold.Release();
        EXPECT_EQ(ReadBytes(lock), "not a lock");
    }
}

// A killed save leaves a new file as large as the register, which may stand
// in the way of the next save: the next holder removes it, and nothing that
// merely looks like one. A save under way is left alone by one refused.
TEST(RegisterHoldTest, TakingItRemovesWhatKilledSavesLeftAndNothingElse) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    for (const char* name :
         {"Other.dat.new-5", "Student.dat", "Student.dat.new-abc", "Student.dat.newer"}) {
        WriteBytes(dir.File(name), "keep");
    }
    const std::string leftover = dir.File("Student.dat.new-123");

    RegisterHold saving;
    ASSERT_EQ(saving.Take(file).status, HoldStatus::Taken);
    WriteBytes(leftover, "being written");
    RegisterHold refused;
    EXPECT_EQ(refused.Take(file).status, HoldStatus::HeldElsewhere);
    EXPECT_EQ(ReadBytes(leftover), "being written");

    saving.Release();  // as when its program is killed
    RegisterHold next;
    ASSERT_EQ(next.Take(file).status, HoldStatus::Taken);
    EXPECT_EQ(dir.Entries(),
              (std::vector<std::string>{"Other.dat.new-5", "Student.dat", "Student.dat.lock",
                                        "Student.dat.new-abc", "Student.dat.newer"}));
}

}  // namespace
