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
    // In batches: the index's entries for a batch are fetched from memory
    // together, and then filled in slot order.
    const int kBatch = 16;
    std::int32_t batch[kBatch];
    int size = 0;
    for (std::int32_t i = first; i < last; ++i) {
        if (slots[i].used == 0) continue;
        empty.MarkUsed(i);
        numbers.Prefetch(slots[i].no);
        batch[size++] = i;
        if (size < kBatch && i + 1 < last) continue;
        for (int k = 0; k < size; ++k) numbers.InsertAbove(slots, batch[k]);
        size = 0;
    }
    for (int k = 0; k < size; ++k) numbers.InsertAbove(slots, batch[k]);
}
