#include "SlotArray.h"

#include <cstdlib>

#include "LargePages.h"

StudentRecord* AllocateSlots(std::int32_t n, bool zeroed) {
    const std::size_t records = n > 0 ? static_cast<std::size_t>(n) : 1;
    void* slots = zeroed ? std::calloc(records, sizeof(StudentRecord))
                         : std::malloc(records * sizeof(StudentRecord));
    // Before the first touch, so that the pages come large from the start.
    if (slots) PreferLargePages(slots, records * sizeof(StudentRecord));
    return static_cast<StudentRecord*>(slots);
}

void FreeSlotArray(StudentRecord* slots) {
    std::free(slots);
}

void IndexSlots(const StudentRecord* slots, std::int32_t first, std::int32_t last,
                NumberIndex& numbers, FreeSlots& empty) {
    // In batches, whose entries in the index are fetched from memory together.
    std::int32_t batch[NumberIndex::kBatch];
    int size = 0;
    for (std::int32_t i = first; i < last; ++i) {
        if (slots[i].used == 0) continue;
        empty.MarkUsed(i);
        batch[size++] = i;
        if (size == NumberIndex::kBatch) {
            numbers.InsertAbove(slots, batch, size);
            size = 0;
        }
    }
    numbers.InsertAbove(slots, batch, size);
}
