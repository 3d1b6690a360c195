#include "CStudent.h"

#include <cstdlib>
#include <new>

CStudent::CStudent(std::int32_t n) {
    SetSize(n);
}

CStudent::~CStudent() {
    FreeSlots(data);
}

StudentRecord* CStudent::AllocateSlots(std::int32_t n, bool zeroed) {
    // At least one record, so that even a table of no slots has an array.
    const std::size_t records = n > 0 ? static_cast<std::size_t>(n) : 1;
    void* slots = zeroed ? std::calloc(records, sizeof(StudentRecord))
                         : std::malloc(records * sizeof(StudentRecord));
    return static_cast<StudentRecord*>(slots);
}

void CStudent::FreeSlots(StudentRecord* slots) {
    std::free(slots);
}

void CStudent::SetSize(std::int32_t n) {
    if (n < 0) n = 0;
    // All-zero records are empty slots.
    StudentRecord* slots = AllocateSlots(n, true);
    if (!slots) throw std::bad_alloc();
    FreeSlots(data);
    data = slots;
    count = n;
}

std::int32_t CStudent::Find(std::int32_t no) const {
    for (std::int32_t i = 0; i < count; ++i) {
        if (data[i].used != 0 && data[i].no == no) return i;
    }
    return -1;
}

std::int32_t CStudent::FindEmpty() const {
    for (std::int32_t i = 0; i < count; ++i) {
        if (data[i].used == 0) return i;
    }
    return -1;
}

std::int32_t CStudent::Add(const StudentRecord& record) {
    if (!data) return -1;
    const std::int32_t slot = FindEmpty();
    if (slot >= 0) data[slot] = record;
    return slot;
}

void CStudent::Remove(std::int32_t index) {
    if (data && index >= 0 && index < count) data[index].Clear();
}
