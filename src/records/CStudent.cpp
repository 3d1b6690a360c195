#include "CStudent.h"

CStudent::CStudent(std::int32_t n) {
    SetSize(n);
}

CStudent::~CStudent() {
    delete[] data;
}

void CStudent::SetSize(std::int32_t n) {
    if (n < 0) n = 0;
    StudentRecord* slots = new StudentRecord[n];
    delete[] data;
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
