#include "FreeSlots.h"

namespace {

const std::uint64_t kFull = ~std::uint64_t{0};

std::size_t WordsFor(std::size_t bits) {
    return bits == 0 ? 1 : (bits + 63) / 64;
}

int LowestZeroBit(std::uint64_t word) {
    return __builtin_ctzll(~word);
}

}  // namespace

void FreeSlots::Reset(std::int32_t slots) {
    std::vector<std::vector<std::uint64_t>> levels;
    std::size_t bits = slots > 0 ? static_cast<std::size_t>(slots) : 0;
    for (;;) {
        const std::size_t words = WordsFor(bits);
        std::vector<std::uint64_t> level(words, 0);
        // The bits past the end of the level stand for nothing: marked full.
        if (bits % 64 != 0 || bits == 0) level.back() = kFull << (bits % 64);
        levels.push_back(std::move(level));
        if (words == 1) break;
        bits = words;
    }
    // The levels above start clear: a last word holds at least one real,
    // empty bit, except the single word of a table of no slots, which has no
    // level above it.
    levels_ = std::move(levels);
}

void FreeSlots::MarkUsed(std::int32_t slot) {
    const auto word = static_cast<std::size_t>(slot) / 64;
    MarkUsedBits(static_cast<std::int32_t>(word), std::uint64_t{1} << (slot % 64));
}

void FreeSlots::MarkUsedBits(std::int32_t word, std::uint64_t bits) {
    std::uint64_t& lowest = levels_[0][static_cast<std::size_t>(word)];
    lowest |= bits;
    // The level above changes only when this word has just become full.
    if (lowest == kFull) MarkFullAbove(static_cast<std::size_t>(word));
}

void FreeSlots::MarkFullAbove(std::size_t word) {
    // Each level has a bit per word of the level below.
    std::size_t bit = word;
    for (std::size_t at = 1; at < levels_.size(); ++at) {
        std::uint64_t& above = levels_[at][bit / 64];
        above |= std::uint64_t{1} << (bit % 64);
        if (above != kFull) return;
        bit /= 64;
    }
}

void FreeSlots::MarkEmpty(std::int32_t slot) {
    auto bit = static_cast<std::size_t>(slot);
    for (std::vector<std::uint64_t>& level : levels_) {
        std::uint64_t& word = level[bit / 64];
        const bool wasFull = word == kFull;
        word &= ~(std::uint64_t{1} << (bit % 64));
        // The level above changes only when this word was full until now.
        if (!wasFull) return;
        bit /= 64;
    }
}

std::int32_t FreeSlots::Lowest() const {
    if (levels_.empty() || levels_.back()[0] == kFull) return -1;
    std::size_t word = 0;
    for (std::size_t at = levels_.size(); at-- > 0;) {
        word = word * 64 + static_cast<std::size_t>(LowestZeroBit(levels_[at][word]));
    }
    return static_cast<std::int32_t>(word);
}
