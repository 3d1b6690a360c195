// The progress line on its own, driven by a clock the test moves and read
// from the text it would write to the terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "ProgressLine.h"

namespace {

using std::chrono::milliseconds;

class ProgressLineTest : public ::testing::Test {
protected:
    std::unique_ptr<ProgressLine> MakeLine(bool terminal) {
        return std::make_unique<ProgressLine>(
            terminal, [this] { return now; },
            [this](std::string_view text) { written.append(text.data(), text.size()); });
    }
    // What the line has written since the last call.
    std::string Taken() {
        std::string text;
        text.swap(written);
        return text;
    }

    std::chrono::steady_clock::time_point now{};
    std::string written;
};

struct Step {
    int at;  // milliseconds since the line was made
    const char* phase;
    std::uint64_t done;
    std::uint64_t total;
    const char* expected;  // what reaches the terminal
};

TEST_F(ProgressLineTest, SilentForASecondThenRedrawnInPlaceAFewTimesASecond) {
    const Step steps[] = {
        {0, "reading", 1, 10, ""},
        {999, "reading", 5, 10, ""},
        {1000, "reading", 6, 10, "\rreading  60%"},
        {1100, "reading", 7, 10, ""},  // too soon after the last
        {1200, "reading", 8, 10, "\rreading  80%"},
        {1500, "reading", 8, 10, ""},  // nothing changed
        {1700, "reading", 10, 10, "\rreading 100%"},
        // A shorter line covers the end of the longer one.
        {1900, "writing", 0, 0, "\rwriting     "},
        {2100, "done", 12, 10, "\rdone 100%"},
        // Hangul takes two columns a syllable.
        {2300, "읽는 중", 3, 4, "\r읽는 중  75%"},
    };
    const std::unique_ptr<ProgressLine> line = MakeLine(true);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        now = std::chrono::steady_clock::time_point{} + milliseconds(step.at);
        line->Show(step.phase, step.done, step.total);
        EXPECT_EQ(Taken(), step.expected);
    }
}

TEST_F(ProgressLineTest, WipedBeforeOtherTextAndAtTheEnd) {
    std::unique_ptr<ProgressLine> line = MakeLine(true);
    line->Clear();
    EXPECT_EQ(Taken(), "") << "nothing drawn, nothing to wipe";

    now += milliseconds(1500);
    line->Show("읽는 중", 1, 2);
    EXPECT_EQ(Taken(), "\r읽는 중  50%");
    line->Clear();
    EXPECT_EQ(Taken(), "\r" + std::string(12, ' ') + "\r");

    // Back at the next redraw, not sooner; the end wipes it for good.
    now += milliseconds(100);
    line->Show("writing", 1, 4);
    EXPECT_EQ(Taken(), "");
    now += milliseconds(100);
    line->Show("writing", 1, 4);
    EXPECT_EQ(Taken(), "\rwriting  25%");
    line.reset();
    EXPECT_EQ(Taken(), "\r" + std::string(12, ' ') + "\r");
}

TEST_F(ProgressLineTest, EndedItIsWipedAndDrawsNoMore) {
    std::unique_ptr<ProgressLine> line = MakeLine(true);
    now += milliseconds(1500);
    line->Show("reading", 1, 2);
    EXPECT_EQ(Taken(), "\rreading  50%");
    line->End();
    EXPECT_EQ(Taken(), "\r" + std::string(12, ' ') + "\r");
    now += milliseconds(1000);
    line->Show("writing", 1, 2);
    line.reset();
    EXPECT_EQ(Taken(), "");
}

TEST_F(ProgressLineTest, AFileProgressShowsAndNeverStopsTheRead) {
    const std::unique_ptr<ProgressLine> line = MakeLine(true);
    const FileProgress follow = line->Follow("reading");
    EXPECT_TRUE(follow(1, 2));
    now += milliseconds(1000);
    EXPECT_TRUE(follow(2, 2));
    EXPECT_EQ(Taken(), "\rreading 100%");
}

TEST_F(ProgressLineTest, NothingAtAllOffATerminal) {
    {
        const std::unique_ptr<ProgressLine> line = MakeLine(false);
        for (int second = 0; second < 5; ++second) {
            now += milliseconds(1000);
            line->Show("reading", static_cast<std::uint64_t>(second), 4);
            line->Clear();
        }
        ProgressLine never;
        never.Show("reading", 1, 2);
    }
    EXPECT_EQ(Taken(), "");
}

}  // namespace
