#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "StandardStreams.h"

// Buffered output to a standard stream or to an open file. The buffer has a
// fixed size, so exporting a register of any size never holds more than it
// in memory. It is handed on only at the end of a line (or when a single line
// outgrows it), so a console never receives half of a character.
class Output {
public:
    explicit Output(StandardStream stream) : stream_(stream) {}
    // Writes to `file`, which the caller owns and closes.
    explicit Output(FILE* file) : file_(file) {}
    ~Output() { Flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    Output& operator<<(std::string_view text);
    Output& operator<<(char c) { return *this << std::string_view(&c, 1); }
    Output& operator<<(long long value);
    Output& operator<<(int value) { return *this << static_cast<long long>(value); }

    // Hands on everything written so far; false when any write has failed.
    bool Flush();
    bool Failed() const { return failed_; }

    // Called before text is handed on, so that a progress line on the same
    // terminal can make way for it.
    void SetBeforeSend(std::function<void()> beforeSend) { beforeSend_ = std::move(beforeSend); }

private:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    void Send(std::size_t size);

    StandardStream stream_ = StandardStream::Output;
    FILE* file_ = nullptr;
    std::string buffer_;
    bool failed_ = false;
    std::function<void()> beforeSend_;
};
