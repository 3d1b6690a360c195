#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "FileProgress.h"

// One line on a terminal that tells how far a long command has come. It
// stays silent through the command's first second, so a quick command leaves
// no trace, then redraws itself in place at most a few times a second, and
// is wiped before other text reaches the terminal and when it goes. Off a
// terminal it never writes anything.
class ProgressLine {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Sink = std::function<void(std::string_view text)>;

    static constexpr std::chrono::milliseconds kQuietTime{1000};
    static constexpr std::chrono::milliseconds kRedrawInterval{200};

    // A line that never shows.
    ProgressLine() = default;
    // Draws with `write` when `terminal`. `now` tells the time; the quiet
    // first second counts from here.
    ProgressLine(bool terminal, Clock now, Sink write);
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // `done` of `total` (bytes, slots: any unit) of the work named `phase`.
    void Show(std::string_view phase, std::uint64_t done, std::uint64_t total);
    // Wipes the line, if one is drawn, so that other text starts on a clean line.
    void Clear();
    // Wipes the line for good: it draws nothing more.
    void End();
    // Shows a file's read or write under `phase`; never asks a read to stop.
    FileProgress Follow(std::string phase);

private:
    using TimePoint = std::chrono::steady_clock::time_point;

    bool terminal_ = false;
    Clock now_;
    Sink write_;
    TimePoint start_;
    TimePoint drawnAt_;
    std::string drawn_;           // the text on the terminal now; empty when none
    std::size_t drawnWidth_ = 0;  // its width in columns
};
