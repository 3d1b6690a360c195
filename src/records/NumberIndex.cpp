#include "NumberIndex.h"

#include <cstdlib>
#include <new>

#include "LargePages.h"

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

std::uint32_t* ZeroedWords(std::size_t count) {
    auto* words = static_cast<std::uint32_t*>(std::calloc(count, sizeof(std::uint32_t)));
    if (!words) throw std::bad_alloc();
    // The index is probed all over: in small pages, nearly every probe of a
    // large one would miss the processor's cache of address translations,
    // which costs more than getting its few large pages (the slots, read in
    // order and forty times its size, stay in small ones). Asked before the
    // first touch, so that the pages come large from the start.
    PreferLargePages(words, count * sizeof(std::uint32_t));
    return words;
}

}  // namespace

void NumberIndex::FreeWords::operator()(std::uint32_t* words) const {
    std::free(words);
}

void NumberIndex::Reset(std::int32_t slots) {
    // At most half full: a load's inserts then mostly find their first
    // probe empty, and a processor that guesses that right wastes no work
    // on a wrong guess, which at three quarters full cost a load of a
    // hundred thousand slots a tenth of its time. The most slots there can
    // be, 2^31 - 1, still take no more than 2^32 - 1 entries.
    const std::uint64_t wanted = slots > 0 ? static_cast<std::uint64_t>(slots) : 0;
    const auto capacity = static_cast<std::uint32_t>(wanted * 2 + 1);
    entries_.reset(ZeroedWords(capacity));
    links_.reset();
    capacity_ = capacity;
    slots_ = static_cast<std::uint32_t>(wanted);
    // An entry's slot plus one is at most `slots`; the bits above it carry hash.
    slotBits_ = 1;
    while (slotBits_ < 32 && (wanted >> slotBits_) != 0) ++slotBits_;
    slotMask_ = static_cast<std::uint32_t>((std::uint64_t{1} << slotBits_) - 1);
    size_ = 0;
}

std::uint32_t NumberIndex::Hash(std::int32_t no) {
    return Mix(static_cast<std::uint32_t>(no));
}

std::uint32_t NumberIndex::Home(std::uint32_t hash) const {
    // The high half of a 64-bit product maps the hash onto 0 .. capacity-1;
    // the entry's hash bits are its low ones, which this hardly depends on.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(hash) * capacity_) >> 32);
}

std::uint32_t NumberIndex::Entry(std::uint32_t hash, std::uint32_t slot) const {
    // A shift in 64 bits: with 32 slot bits no hash bits are left.
    return static_cast<std::uint32_t>(std::uint64_t{hash} << slotBits_) | (slot + 1);
}

std::uint32_t NumberIndex::Place(const StudentRecord* data, std::int32_t no,
                                 std::uint32_t hash) const {
    const std::uint32_t tag = Entry(hash, 0) & ~slotMask_;
    std::uint32_t at = Home(hash);
    for (std::uint32_t entry; (entry = entries_[at]) != 0; at = Next(at)) {
        // Only an entry whose hash bits agree is worth a look at its record.
        if ((entry & ~slotMask_) == tag && data[SlotOf(entry)].no == no) return at;
    }
    return at;
}

std::uint32_t NumberIndex::After(std::uint32_t slot) const {
    return links_ && links_[slot] != 0 ? links_[slot] - 1 : slot;
}

std::uint32_t NumberIndex::Below(const StudentRecord* data, std::int32_t no, std::uint32_t slot,
                                 std::uint32_t lowest) const {
    // Up the ring from its lowest slot and down the slots from `slot`, a step
    // of each in turn: whichever meets the answer first ends the search. Every
    // used slot holding `no`, apart from `slot`, is in the ring, so the walk
    // down needs no links. A number shared by many slots in a run is found
    // in a few steps down, one shared by a few slots far apart in a few steps
    // up; both long at once would take a table of their product's size.
    std::uint32_t up = lowest;
    std::uint32_t down = slot - 1;
    for (;;) {
        const std::uint32_t next = links_[up] - 1;
        if (next >= slot) return up;
        up = next;
        if (data[down].used != 0 && data[down].no == no) return down;
        --down;
    }
}

void NumberIndex::MakeLinks() {
    if (!links_) links_.reset(ZeroedWords(slots_ > 0 ? slots_ : 1));
}

void NumberIndex::Link(std::uint32_t at, std::uint32_t hash, std::uint32_t tail,
                       std::uint32_t slot) {
    // `slot` goes above the highest slot `tail`, and becomes the entry.
    MakeLinks();
    links_[slot] = After(tail) + 1;
    links_[tail] = slot + 1;
    entries_[at] = Entry(hash, slot);
}

std::int32_t NumberIndex::Lowest(const StudentRecord* data, std::int32_t no) const {
    if (capacity_ == 0) return -1;
    const std::uint32_t entry = entries_[Place(data, no, Hash(no))];
    if (entry == 0) return -1;
    // The ring's highest slot links to its lowest.
    return static_cast<std::int32_t>(After(SlotOf(entry)));
}

void NumberIndex::InsertAbove(const StudentRecord* data, std::uint32_t slot, std::uint32_t hash) {
    const std::uint32_t at = Place(data, data[slot].no, hash);
    if (entries_[at] == 0) {
        entries_[at] = Entry(hash, slot);
    } else {
        Link(at, hash, SlotOf(entries_[at]), slot);
    }
    ++size_;
}

void NumberIndex::InsertAbove(const StudentRecord* data, const std::int32_t* slots, int count) {
    std::uint32_t hashes[kBatch];
    for (int k = 0; k < count; ++k) {
        hashes[k] = Hash(data[slots[k]].no);
        __builtin_prefetch(&entries_[Home(hashes[k])], 1);
    }
    for (int k = 0; k < count; ++k) {
        InsertAbove(data, static_cast<std::uint32_t>(slots[k]), hashes[k]);
    }
}

void NumberIndex::Insert(const StudentRecord* data, std::int32_t slot, std::int32_t no) {
    const std::uint32_t hash = Hash(no);
    const std::uint32_t at = Place(data, no, hash);
    const auto added = static_cast<std::uint32_t>(slot);
    const std::uint32_t entry = entries_[at];
    if (entry == 0) {
        entries_[at] = Entry(hash, added);
    } else if (added > SlotOf(entry)) {
        Link(at, hash, SlotOf(entry), added);
    } else {
        MakeLinks();
        const std::uint32_t highest = SlotOf(entry);
        const std::uint32_t lowest = After(highest);
        // A new lowest slot follows the highest in the ring.
        const std::uint32_t before = added < lowest ? highest : Below(data, no, added, lowest);
        links_[added] = After(before) + 1;
        links_[before] = added + 1;
    }
    ++size_;
}

void NumberIndex::Erase(const StudentRecord* data, std::int32_t slot) {
    const std::int32_t no = data[slot].no;
    const std::uint32_t hash = Hash(no);
    const std::uint32_t at = Place(data, no, hash);
    const std::uint32_t entry = entries_[at];
    if (entry == 0) return;  // not indexed
    const auto erased = static_cast<std::uint32_t>(slot);
    const std::uint32_t highest = SlotOf(entry);
    const std::uint32_t next = After(erased);
    if (next == erased) {
        // Alone under its number: the number's entry goes.
        if (highest != erased) return;  // not indexed
        RemoveEntry(data, at);
        --size_;
        return;
    }
    const std::uint32_t lowest = After(highest);
    const std::uint32_t before = erased == lowest ? highest : Below(data, no, erased, lowest);
    // A slot left alone has no link.
    links_[before] = next == before ? 0 : next + 1;
    links_[erased] = 0;
    if (erased == highest) entries_[at] = Entry(hash, before);
    --size_;
}

void NumberIndex::RemoveEntry(const StudentRecord* data, std::uint32_t hole) {
    // Backward shift: later entries of the run whose home allows it move into
    // the hole, so that no path is broken and no marker is left behind.
    std::uint32_t at = hole;
    for (;;) {
        at = Next(at);
        if (entries_[at] == 0) break;
        const std::uint32_t home = Home(Hash(data[SlotOf(entries_[at])].no));
        // The entry may move back when its home is not in (hole, at], cyclically.
        const bool homeBetween =
            hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
        if (homeBetween) continue;
        entries_[hole] = entries_[at];
        hole = at;
    }
    entries_[hole] = 0;
}
