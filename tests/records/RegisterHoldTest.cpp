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

TEST(RegisterHoldTest, TheHoldGoesWithItsObject) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    {
        RegisterHold hold;
        ASSERT_EQ(hold.Take(file).status, HoldStatus::Taken);
    }
    RegisterHold again;
    EXPECT_EQ(again.Take(file).status, HoldStatus::Taken);
}

}  // namespace
