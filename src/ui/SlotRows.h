#pragma once

#include <cstdint>
#include <unordered_map>

// Which row of the list shows which slot of the table, both ways, without a
// walk over either. The rows of the load are keyed by their slots, in slot
// order; a row added later gets the next key above every slot, remembered
// here with its slot until the row goes. Rows with the same number (only a
// file can hold such) are thus in slot order, the k-th such row showing the
// k-th used slot with that number.
class SlotRows {
public:
    // The rows of a table of `slots` slots are about to be added in slot
    // order, each keyed by its slot; rows added after them start above.
    void StartAbove(std::int32_t slots);
    // The key for the row of `slot`, added after the load (-1: a row of no slot).
    std::int64_t KeyForAdded(std::int32_t slot);
    // The key of the row that shows the used slot `slot`.
    std::int64_t KeyOf(std::int32_t slot) const;
    // The slot shown by the row keyed `key`, or -1.
    std::int32_t SlotOf(std::int64_t key) const;
    // The row of `slot` has gone.
    void Forget(std::int32_t slot);
    // The row keyed `key`, which showed `slot` before it went, is back.
    void Restore(std::int32_t slot, std::int64_t key);

private:
    std::int64_t firstAdded_ = 0;
    std::int64_t next_ = 0;
    std::unordered_map<std::int32_t, std::int64_t> keyOfAdded_;
    std::unordered_map<std::int64_t, std::int32_t> slotOfAdded_;
};
