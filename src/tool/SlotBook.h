#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "CStudent.h"

// What an import needs to remember about the students it has placed, kept
// in the reserved bytes of their own slots, so that it takes no memory beyond
// the register: the line each came from, and a hash table of student numbers
// chained through the slots (bucket heads in the slot of the bucket's index).
// Clear() gives every reserved byte back its zero before the table is saved.
class SlotBook {
public:
    explicit SlotBook(CStudent& table) : table_(table) {}

    // Copies `record` into the empty slot `slot`, remembering `line`.
    void Place(std::int32_t slot, const StudentRecord& record, long long line);
    long long LineOf(std::int32_t slot) const { return Get(slot).line; }

    struct Duplicate {
        std::int32_t no;
        long long line;       // of a row whose number an earlier row gave
        long long firstLine;  // of the first row that gave it
    };
    // Hands each duplicate to `found`, in slot order, holding none of them.
    void ForEachDuplicate(const std::function<void(const Duplicate&)>& found) const;

    void Clear();

private:
    struct Entry {
        long long line = 0;       // 0: no student placed here
        long long firstLine = 0;  // of the number's first row, in the slot that stands for it
        std::int32_t head = 0;    // 1 + the first slot of this bucket's chain; 0: none
        std::int32_t next = 0;    // 1 + the next slot in the chain; 0: the end
        std::int32_t same = 0;    // 1 + the slot that stands for this number; 0: this one
        std::int32_t unused = 0;  // no padding, so the bytes are all known
    };

    Entry Get(std::int32_t slot) const;
    void Set(std::int32_t slot, const Entry& entry);
    std::int32_t Bucket(std::int32_t no) const;

    CStudent& table_;
};
