#include "SlotBook.h"

#include <algorithm>
#include <cstring>

static_assert(sizeof(StudentRecord::reserved) >= 32, "an entry fits in the reserved bytes");

SlotBook::Entry SlotBook::Get(std::int32_t slot) const {
    Entry entry;
    std::memcpy(&entry, table_.data[slot].reserved, sizeof(entry));
    return entry;
}

void SlotBook::Set(std::int32_t slot, const Entry& entry) {
    std::memcpy(table_.data[slot].reserved, &entry, sizeof(entry));
}

std::int32_t SlotBook::Bucket(std::int32_t no) const {
    // Numbers in runs of 16 stay side by side, so that a file of consecutive
    // numbers walks through the table rather than jumping all over it; the
    // runs themselves are spread by Fibonacci hashing.
    const auto bits = static_cast<std::uint32_t>(no);
    const std::uint32_t run = (bits >> 4) * 2654435769u;
    const std::uint64_t spread = static_cast<std::uint64_t>(run) * 16 + (bits & 15);
    return static_cast<std::int32_t>(spread % static_cast<std::uint64_t>(table_.count));
}

void SlotBook::Place(std::int32_t slot, const StudentRecord& record, long long line) {
    // The slot may already head a bucket's chain; that stays.
    Entry entry;
    entry.head = Get(slot).head;
    entry.line = line;
    entry.firstLine = line;
    table_.data[slot] = record;
    Set(slot, entry);

    const std::int32_t bucket = Bucket(record.no);
    for (std::int32_t at = Get(bucket).head - 1; at >= 0; at = Get(at).next - 1) {
        if (table_.data[at].no != record.no) continue;
        // A number seen before: the slot that stands for it learns the earliest line.
        Entry first = Get(at);
        first.firstLine = std::min(first.firstLine, line);
        Set(at, first);
        entry = Get(slot);
        entry.same = at + 1;
        Set(slot, entry);
        return;
    }
    entry = Get(slot);
    entry.next = Get(bucket).head;
    Set(slot, entry);
    Entry head = Get(bucket);  // the slot itself, when it is its own bucket
    head.head = slot + 1;
    Set(bucket, head);
}

void SlotBook::ForEachDuplicate(const std::function<void(const Duplicate&)>& found) const {
    for (std::int32_t slot = 0; slot < table_.count; ++slot) {
        const Entry entry = Get(slot);
        if (entry.line == 0) continue;
        const long long first = entry.same ? Get(entry.same - 1).firstLine : entry.firstLine;
        if (entry.line != first) found(Duplicate{table_.data[slot].no, entry.line, first});
    }
}

void SlotBook::Clear() {
    static const Entry kNone;
    for (std::int32_t slot = 0; slot < table_.count; ++slot) {
        // Only what was written: untouched slots stay untouched memory.
        if (std::memcmp(table_.data[slot].reserved, &kNone, sizeof(kNone)) != 0) Set(slot, kNone);
    }
}
