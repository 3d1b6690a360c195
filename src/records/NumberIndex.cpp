#include "NumberIndex.h"

#include <cstdlib>
#include <new>

namespace {

// Spreads consecutive student numbers over the whole index.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace

void NumberIndex::FreeEntries::operator()(std::uint32_t* entries) const {
    std::free(entries);
}

void NumberIndex::Reset(std::int32_t slots) {
    // At most three quarters full, so that a probe path stays short.
    const std::uint64_t wanted = slots > 0 ? static_cast<std::uint64_t>(slots) : 0;
    const auto capacity = static_cast<std::uint32_t>(wanted + wanted / 3 + 1);
    auto* entries = static_cast<std::uint32_t*>(std::calloc(capacity, sizeof(std::uint32_t)));
    if (!entries) throw std::bad_alloc();
    entries_.reset(entries);
    capacity_ = capacity;
    size_ = 0;
}

std::uint32_t NumberIndex::Home(std::int32_t no) const {
    // The high half of a 64-bit product maps the hash onto 0 .. capacity-1.
    return static_cast<std::uint32_t>(
        (static_cast<std::uint64_t>(Mix(static_cast<std::uint32_t>(no))) * capacity_) >> 32);
}

std::int32_t NumberIndex::Lowest(const StudentRecord* data, std::int32_t no) const {
    if (capacity_ == 0) return -1;
    for (std::uint32_t at = Home(no); entries_[at] != 0; at = Next(at)) {
        const std::uint32_t slot = entries_[at] - 1;
        if (data[slot].no == no) return static_cast<std::int32_t>(slot);
    }
    return -1;
}

void NumberIndex::Insert(const StudentRecord* data, std::int32_t slot) {
    const std::int32_t no = data[slot].no;
    auto carried = static_cast<std::uint32_t>(slot) + 1;
    std::uint32_t at = Home(no);
    // Along the path, a higher slot of the same number gives its place to the
    // lower one and moves on, which keeps such slots in slot order.
    for (; entries_[at] != 0; at = Next(at)) {
        if (entries_[at] > carried && data[entries_[at] - 1].no == no) {
            const std::uint32_t higher = entries_[at];
            entries_[at] = carried;
            carried = higher;
        }
    }
    entries_[at] = carried;
    ++size_;
}

void NumberIndex::InsertAbove(const StudentRecord* data, std::int32_t slot) {
    std::uint32_t at = Home(data[slot].no);
    while (entries_[at] != 0) at = Next(at);
    entries_[at] = static_cast<std::uint32_t>(slot) + 1;
    ++size_;
}

void NumberIndex::Erase(const StudentRecord* data, std::int32_t slot) {
    const auto entry = static_cast<std::uint32_t>(slot) + 1;
    std::uint32_t hole = Home(data[slot].no);
    while (entries_[hole] != entry) {
        if (entries_[hole] == 0) return;  // not indexed
        hole = Next(hole);
    }
    // Backward shift: later entries of the run whose home allows it move into
    // the hole, so that no path is broken and no marker is left behind.
    // Entries keep their order, and with it the slot order of shared numbers.
    std::uint32_t at = hole;
    for (;;) {
        at = Next(at);
        if (entries_[at] == 0) break;
        const std::uint32_t home = Home(data[entries_[at] - 1].no);
        // The entry may move back when its home is not in (hole, at], cyclically.
        const bool homeBetween =
            hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
        if (homeBetween) continue;
        entries_[hole] = entries_[at];
        hole = at;
    }
    entries_[hole] = 0;
    --size_;
}
