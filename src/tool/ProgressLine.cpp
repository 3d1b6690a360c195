#include "ProgressLine.h"

#include <algorithm>
#include <utility>

#include "NameText.h"

ProgressLine::ProgressLine(bool terminal, Clock now, Sink write)
    : terminal_(terminal), now_(std::move(now)), write_(std::move(write)) {
    if (!terminal_) return;
    start_ = now_();
    drawnAt_ = start_;
}

void ProgressLine::Show(std::string_view phase, std::uint64_t done, std::uint64_t total) {
    if (!terminal_) return;
    // The clock is read on every call, so callers in a tight loop call
    // now and then (per piece of a file, per thousands of slots).
    const TimePoint now = now_();
    if (now - start_ < kQuietTime || now - drawnAt_ < kRedrawInterval) return;

    std::string text(phase);
    if (total > 0) {
        const std::string percent = std::to_string(std::min(done, total) * 100 / total);
        // Right-aligned, so the line keeps its width as the number grows.
        text += std::string(4 - std::min<std::size_t>(percent.size(), 3), ' ') + percent + '%';
    }
    if (text == drawn_) return;
    const std::size_t width = DisplayWidth(text);
    // "\r" goes back to the line's start; blanks cover what a longer line left.
    write_("\r" + text + std::string(drawnWidth_ > width ? drawnWidth_ - width : 0, ' '));
    drawn_ = std::move(text);
    drawnWidth_ = width;
    drawnAt_ = now;
}

void ProgressLine::Clear() {
    if (drawnWidth_ == 0) return;
    write_("\r" + std::string(drawnWidth_, ' ') + "\r");
    drawn_.clear();
    drawnWidth_ = 0;
}

void ProgressLine::End() {
    Clear();
    terminal_ = false;
}

FileProgress ProgressLine::Follow(std::string phase) {
    return [this, phase = std::move(phase)](std::uint64_t done, std::uint64_t total) {
        Show(phase, done, total);
        return true;
    };
}
