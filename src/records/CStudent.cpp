#include "CStudent.h"

#include <new>
#include <utility>

#include "SlotArray.h"

CStudent::CStudent(std::int32_t n) {
    SetSize(n);
}

CStudent::~CStudent() {
    FreeSlotArray(data);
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
    // A record given with `used` 0 leaves the slot empty. Indexed first, so
    // that a failure leaves the slot as it was.
    if (record.used != 0) numbers_.Insert(data, slot, record.no);
    data[slot] = record;
    if (record.used != 0) empty_.MarkUsed(slot);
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
    if (record.used != 0) numbers_.Insert(data, index, record.no);
    data[index] = record;
    if (record.used != 0) empty_.MarkUsed(index);
}
