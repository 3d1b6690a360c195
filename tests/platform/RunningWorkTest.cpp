// Long work on a thread of its own: its end is seen and woken on, what it
// throws comes back to the window's thread, and a stop reaches only work
// that may stop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "LongWork.h"

namespace {

using std::chrono::milliseconds;

// Work that runs until it is asked to stop, or for at most two seconds.
void UntilStopped(WorkProgress& progress) {
    for (int i = 0; i < 200 && !progress.StopAsked(); ++i) {
        std::this_thread::sleep_for(milliseconds(10));
    }
}

TEST(RunningWorkTest, TheEndWakesTheWaiterOnceAndWhatTheWorkThrewComesBack) {
    std::atomic<int> wakes{0};
    RunningWork work([](WorkProgress&) { throw std::runtime_error("disk gone"); }, false);
    work.OnDone([&] { ++wakes; });
    work.EndNow();
    EXPECT_TRUE(work.Done());
    // A waker set after the end is called at once; an empty one never.
    work.OnDone([&] { ++wakes; });
    work.OnDone({});
    EXPECT_EQ(wakes, 2);
    EXPECT_THROW(work.Finish(), std::runtime_error);
    EXPECT_NO_THROW(work.Finish());
}

TEST(RunningWorkTest, EndingStopsWorkThatMayStopAndWaitsForWorkThatMayNot) {
    RunningWork read(UntilStopped, true);
    read.EndNow();
    EXPECT_TRUE(read.Done());
    EXPECT_TRUE(read.progress.StopAsked());

    std::atomic<bool> finished{false};
    RunningWork write(
        [&](WorkProgress& progress) {
            std::this_thread::sleep_for(milliseconds(100));
            finished = !progress.StopAsked();
        },
        false);
    write.EndNow();
    EXPECT_TRUE(finished);
}

TEST(RunningWorkTest, ProgressIsAPercentOfTheWhole) {
    const struct {
        std::uint64_t done, total;
        int percent;
    } cases[] = {{0, 0, 0}, {0, 10, 0}, {5, 10, 50}, {10, 10, 100}, {11, 10, 100},
                 // Ten million students.
                 {1060000000, 2120000000, 50}};
    for (const auto& c : cases) {
        WorkProgress progress;
        progress.Reached(c.done, c.total);
        EXPECT_EQ(progress.Percent(), c.percent) << c.done << " of " << c.total;
    }
}

}  // namespace
