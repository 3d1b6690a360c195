#include "SlotArray.h"

#include <cstdlib>

namespace {

// How many slots ahead of the one it reads the indexing pass fetches a slot.
constexpr std::int32_t kSlotsAhead = 32;

}  // namespace

StudentRecord* AllocateSlots(std::int32_t n, bool zeroed) {
    const std::size_t records = n > 0 ? static_cast<std::size_t>(n) : 1;
    // Small pages, though a pass over millions of slots would take fewer
    // address translations in large ones: a large page needs 2 MiB of free
    // memory in one run, which a system that hands its free memory back to
    // the machine it runs on (a virtual machine) must first fetch back, and a
    // fresh program reading ten million slots then waited seconds longer.
    // Small pages come from memory just freed.
    void* slots = zeroed ? std::calloc(records, sizeof(StudentRecord))
                         : std::malloc(records * sizeof(StudentRecord));
    return static_cast<StudentRecord*>(slots);
}

void FreeSlotArray(StudentRecord* slots) {
    std::free(slots);
}

void IndexSlots(const StudentRecord* slots, std::int32_t first, std::int32_t last,
                NumberIndex& numbers, FreeSlots& empty) {
    // A word of the empty slots' bits at a time: its used slots are marked
    // together, and their entries in the index fetched from memory together.
    static_assert(NumberIndex::kBatch >= 64, "a batch holds a word of slots");
    std::int32_t batch[NumberIndex::kBatch];
    for (std::int32_t i = first; i < last;) {
        const std::int32_t word = i / 64;
        const std::int32_t end = last - i > 64 - i % 64 ? i - i % 64 + 64 : last;
        std::uint64_t bits = 0;
        int size = 0;
        for (; i < end; ++i) {
            // Slots are 212 bytes apart, so each is a cache line of its own,
            // and the processor's own prefetching stops at every page; asking
            // for one a few dozen slots ahead keeps the pass from waiting on
            // memory.
            if (last - i > kSlotsAhead) __builtin_prefetch(&slots[i + kSlotsAhead]);
            if (slots[i].used == 0) continue;
            bits |= std::uint64_t{1} << (i % 64);
            batch[size++] = i;
        }
        if (bits != 0) empty.MarkUsedBits(word, bits);
        numbers.InsertAbove(slots, batch, size);
    }
}
