#include "CStudent.h"

#include <cstdlib>
#include <new>
#include <utility>

#include "LargePages.h"

CStudent::CStudent(std::int32_t n) {
    SetSize(n);
}

CStudent::~CStudent() {
    FreeSlotArray(data);
}

StudentRecord* CStudent::AllocateSlots(std::int32_t n, bool zeroed) {
    // At least one record, so that even a table of no slots has an array.
    const std::size_t records = n > 0 ? static_cast<std::size_t>(n) : 1;
    void* slots = zeroed ? std::calloc(records, sizeof(StudentRecord))
                         : std::malloc(records * sizeof(StudentRecord));
    // Before the first touch, so that the pages come large from the start.
    if (slots) PreferLargePages(slots, records * sizeof(StudentRecord));
    return static_cast<StudentRecord*>(slots);
}

void CStudent::FreeSlotArray(StudentRecord* slots) {
    std::free(slots);
}

void CStudent::IndexSlots(const StudentRecord* slots, std::int32_t first, std::int32_t last,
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

void CStudent::SetSize(std::int32_t n) {
    if (n < 0) n = 0;
    // Everything new is made before anything old goes, so that a failed
    // allocation keeps the old table whole.
    NumberIndex numbers;
    numbers.Reset(n);
    FreeSlots empty;
    empty.Reset(n);
    // All-zero records are empty slots.
    StudentRecord* slots = AllocateSlots(n, true);
    if (!slots) throw std::bad_alloc();
    FreeSlotArray(data);
    data = slots;
    count = n;
    numbers_ = std::move(numbers);
    empty_ = std::move(empty);
}

void CStudent::Reindex() {
    NumberIndex numbers;
    numbers.Reset(count);
    FreeSlots empty;
    empty.Reset(count);
    if (data) IndexSlots(data, 0, count, numbers, empty);
    numbers_ = std::move(numbers);
    empty_ = std::move(empty);
}

std::int32_t CStudent::Find(std::int32_t no) const {
    return data ? numbers_.Lowest(data, no) : -1;
}

std::int32_t CStudent::FindEmpty() const {
    return data ? empty_.Lowest() : -1;
}

std::int32_t CStudent::Add(const StudentRecord& record) {
    if (!data) return -1;
    const std::int32_t slot = FindEmpty();
    if (slot < 0) return -1;
    data[slot] = record;
    // A record given with `used` 0 leaves the slot empty.
    if (record.used != 0) {
        numbers_.Insert(data, slot);
        empty_.MarkUsed(slot);
    }
    return slot;
}

void CStudent::Remove(std::int32_t index) {
    if (!data || index < 0 || index >= count) return;
    // Out of the index while the record still holds its number.
    if (data[index].used != 0) {
        numbers_.Erase(data, index);
        empty_.MarkEmpty(index);
    }
    data[index].Clear();
}

void CStudent::Put(std::int32_t index, const StudentRecord& record) {
    if (!data || index < 0 || index >= count) return;
    Remove(index);
    data[index] = record;
    if (record.used != 0) {
        numbers_.Insert(data, index);
        empty_.MarkUsed(index);
    }
}
