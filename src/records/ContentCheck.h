#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// A fast checksum of a register's bytes, taken piece by piece as they are
// read: what tells that a file under a new stamp (touched, or on a disk
// attached anew) still holds the very bytes a journal was written against.
// Not a defence against anyone: a check that the bytes are the same.
class ContentCheck {
public:
    ContentCheck();
    ~ContentCheck();
    ContentCheck(const ContentCheck&) = delete;
    ContentCheck& operator=(const ContentCheck&) = delete;

    void Add(const void* bytes, std::size_t size);
    // Of every byte added so far, in order.
    std::uint64_t Value() const;

    // Of `size` bytes at once.
    static std::uint64_t Of(const void* bytes, std::size_t size);

private:
    struct State;
    std::unique_ptr<State> state_;
};
