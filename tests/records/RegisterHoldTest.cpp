// One program at a time on a register: the hold and what meets it.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
