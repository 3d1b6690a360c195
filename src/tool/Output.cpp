/*
 * Collects text in memory and passes it on in large pieces, to the file if one was given and
 * otherwise to the standard stream. Each overload of the operator ends in the one for text, which
 * alone decides when to send.
 */
#include "Output.h"

#include <charconv>

Output& Output::operator<<(std::string_view text) {
    buffer_.append(text.data(), text.size());
    if (buffer_.size() >= kBufferSize) {
        // Up to the last line break; a line longer than the buffer goes whole.
        const std::size_t lineEnd = buffer_.rfind('\n');
        Send(lineEnd == std::string::npos ? buffer_.size() : lineEnd + 1);
    }
    return *this;
}

Output& Output::operator<<(long long value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    return *this << std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
}

void Output::Send(std::size_t size) {
    if (!failed_ && size > 0) {
        if (beforeSend_) beforeSend_();
        const bool written = file_ ? std::fwrite(buffer_.data(), 1, size, file_) == size
                                   : WriteStandard(stream_, buffer_.data(), size);
        failed_ = !written;
    }
    // Dropped even after a failure, so the buffer can't grow without end once writing has failed.
    buffer_.erase(0, size);
}

bool Output::Flush() {
    Send(buffer_.size());
    if (file_ && std::fflush(file_) != 0) failed_ = true;
    return !failed_;
}
