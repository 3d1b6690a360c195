#pragma once

#include <cstdint>
#include <memory>

#include "FreeSlots.h"
#include "NumberIndex.h"
#include "StudentRecord.h"

// The table's slot array and the pass that indexes it, shared by the table's
// own code and its load.
//
// A record is nothing but its 212 bytes, so the array is raw memory: a new
// table takes zeroed pages from the system without writing them, and a load
// reads the file straight into memory that nothing has written before.

// `n` slots (at least one, so that even a table of no slots has an array),
// all zero when `zeroed`, otherwise unwritten. Null when the memory is not there.
StudentRecord* AllocateSlots(std::int32_t n, bool zeroed);
void FreeSlotArray(StudentRecord* slots);

struct SlotArrayFree {
    void operator()(StudentRecord* slots) const { FreeSlotArray(slots); }
};
using SlotArrayPtr = std::unique_ptr<StudentRecord, SlotArrayFree>;

// Indexes slots first .. last-1 of `slots`, all above any slot indexed so far.
// Throws std::bad_alloc when the index cannot link slots that share a number.
void IndexSlots(const StudentRecord* slots, std::int32_t first, std::int32_t last,
                NumberIndex& numbers, FreeSlots& empty);
