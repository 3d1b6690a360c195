#pragma once

#include <cstdint>
#include <memory>

#include "StudentRecord.h"

// The used slots of the table by student number, so that a number is found
// without looking at the other slots. Open addressing with linear probing:
// an entry is a slot index and nothing more, and the number it stands for is
// read from that slot's record, so the index costs about 5 bytes a slot.
// Slots that share a number (a file can hold such) lie along the probe path
// in slot order, so the first one met is the lowest.
class NumberIndex {
public:
    // Room for a table of `slots` slots, holding none. Throws std::bad_alloc.
    void Reset(std::int32_t slots);

    // The lowest indexed slot whose record holds `no`, or -1.
    std::int32_t Lowest(const StudentRecord* data, std::int32_t no) const;
    // Indexes `slot` under the number its record holds now.
    void Insert(const StudentRecord* data, std::int32_t slot);
    // The same for a slot above every slot indexed so far (a load, in slot
    // order), which needs no look at other records.
    void InsertAbove(const StudentRecord* data, std::int32_t slot);
    // Asks the processor to fetch the entries where `no` will go, so that a
    // batch of insertions waits for memory once rather than once each.
    void Prefetch(std::int32_t no) const { __builtin_prefetch(&entries_[Home(no)], 1); }
    // Takes `slot` out; its record must still hold the number it was indexed under.
    void Erase(const StudentRecord* data, std::int32_t slot);

    std::int32_t Size() const { return size_; }

private:
    struct FreeEntries {
        void operator()(std::uint32_t* entries) const;
    };

    std::uint32_t Home(std::int32_t no) const;
    std::uint32_t Next(std::uint32_t at) const { return at + 1 == capacity_ ? 0 : at + 1; }

    // Each entry is 0 (empty) or a slot index plus one. Zeroed memory is an
    // empty index, so a new one costs nothing until it is written.
    std::unique_ptr<std::uint32_t[], FreeEntries> entries_;
    std::uint32_t capacity_ = 0;
    std::int32_t size_ = 0;
};
