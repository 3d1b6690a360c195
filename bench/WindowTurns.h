#pragma once

#include <string>

// What the window's event loop does while a command runs, for benchmarks.

// Counts how long the event loop goes without turning, from its start until
// it is destroyed: the longest a desktop's ping would wait for an answer.
class LoopGapMeter {
public:
    LoopGapMeter();
    ~LoopGapMeter();
    LoopGapMeter(const LoopGapMeter&) = delete;
    LoopGapMeter& operator=(const LoopGapMeter&) = delete;
    // The longest gap so far, in milliseconds.
    double LongestMs() const;

private:
    struct Native;
    Native* native_;
};

// The next file dialog that opens is answered with `path`, as a user types
// it and presses Enter.
void AnswerNextFileDialog(const std::string& path);
