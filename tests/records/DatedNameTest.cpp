// Names made from the local time: the copies kept beside the register and
// the journal's, named on the threads that save.
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "DatedName.h"

namespace {

// The moment the local clock shows `hour`:`minute`:`second` on 15 December 2026.
std::time_t LocalMoment(int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 15;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

TEST(DatedNameTest, TheLocalTimeThenTheAttemptFromTheSecondOn) {
    const std::time_t when = LocalMoment(10, 15, 0);
    EXPECT_EQ(DatedName("Student.dat.unsaved-", when, 1), "Student.dat.unsaved-20261215-101500");
    EXPECT_EQ(DatedName("x-", when, 2), "x-20261215-101500-2");
    EXPECT_EQ(DatedName("x-", when, 12), "x-20261215-101500-12");
}

// Threads that name files at once each get their own time, never another's.
TEST(DatedNameTest, ThreadsNamingAtOnceEachGetTheirOwnTime) {
    const std::time_t morning = LocalMoment(9, 0, 1);
    const std::time_t evening = LocalMoment(21, 59, 58);
    std::atomic<int> wrong{0};
    const auto nameMany = [&wrong](std::time_t when, const std::string& expected) {
        for (int i = 0; i < 100000; ++i) {
            if (DatedName("x-", when, 1) != expected) ++wrong;
        }
    };
    std::thread other(nameMany, evening, "x-20261215-215958");
    nameMany(morning, "x-20261215-090001");
    other.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
