#pragma once

#include <cstdint>
#include <vector>

// Which slots of the table are empty, so that the lowest one is found
// without looking at the slots: one bit per slot, and above it levels of one
// bit per word of the level below, set when that word is full. Finding the
// lowest empty slot walks down one word per level (four levels cover
// 16 million slots).
class FreeSlots {
public:
    // `slots` slots, every one empty. Throws std::bad_alloc.
    void Reset(std::int32_t slots);

    void MarkUsed(std::int32_t slot);
    // Marks used the slots whose bits are set in `bits`, slot 64 * `word` + k
    // for bit k: a load's way, a word of slots at a time.
    void MarkUsedBits(std::int32_t word, std::uint64_t bits);
    void MarkEmpty(std::int32_t slot);
    // The lowest empty slot, or -1 when every slot is used.
    std::int32_t Lowest() const;

private:
    // The levels above `word` of the lowest level, which has just become full.
    void MarkFullAbove(std::size_t word);

    // levels_[0] has a bit per slot, each level above a bit per word of the
    // one below; the last level is one word. Bits past the end are set, so
    // that they never look empty.
    std::vector<std::vector<std::uint64_t>> levels_;
};
