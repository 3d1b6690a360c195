/*
 * Translates between table slots and list row keys. Keys below firstAdded_ equal their slots and
 * are not stored; later keys sit in two maps that mirror each other, so both change together.
 * StartAbove comes first, as it sets that boundary.
 */
#include "SlotRows.h"

void SlotRows::StartAbove(std::int32_t slots) {
    firstAdded_ = slots > 0 ? slots : 0;
    next_ = firstAdded_;
    keyOfAdded_.clear();
    slotOfAdded_.clear();
}

std::int64_t SlotRows::KeyForAdded(std::int32_t slot) {
    const std::int64_t key = next_++;
    if (slot >= 0) {
        // A slot's earlier row went when the slot was emptied.
        const auto earlier = keyOfAdded_.find(slot);
        if (earlier != keyOfAdded_.end()) slotOfAdded_.erase(earlier->second);
        keyOfAdded_[slot] = key;
        slotOfAdded_[key] = slot;
    }
    return key;
}

std::int64_t SlotRows::KeyOf(std::int32_t slot) const {
    const auto added = keyOfAdded_.find(slot);
    // The map goes first: a loaded slot emptied and refilled has an added key.
    return added != keyOfAdded_.end() ? added->second : slot;
}

std::int32_t SlotRows::SlotOf(std::int64_t key) const {
    if (key >= 0 && key < firstAdded_) return static_cast<std::int32_t>(key);
    const auto added = slotOfAdded_.find(key);
    return added != slotOfAdded_.end() ? added->second : -1;
}

void SlotRows::Forget(std::int32_t slot) {
    const auto added = keyOfAdded_.find(slot);
    if (added == keyOfAdded_.end()) return;
    slotOfAdded_.erase(added->second);
    keyOfAdded_.erase(added);
}

// With 3 loaded slots, key 1 coming back for slot 1 stores nothing; KeyOf gives 1 again provided
// Forget dropped any added key.
void SlotRows::Restore(std::int32_t slot, std::int64_t key) {
    // A row of the load is keyed by its slot already.
    if (key < firstAdded_) return;
    const auto earlier = keyOfAdded_.find(slot);
    if (earlier != keyOfAdded_.end()) slotOfAdded_.erase(earlier->second);
    keyOfAdded_[slot] = key;
    slotOfAdded_[key] = slot;
}
