#pragma once

#include <cstdint>
#include <memory>

#include "StudentRecord.h"

// The used slots of the table by student number, so that a number is found
// without looking at the other slots, however many slots share it (a file
// can hold such).
//
// Open addressing with linear probing, one entry per number: the highest
// slot holding it, packed with a few bits of the number's hash, so that a
// probe passes other numbers' entries without reading their records. The
// number an entry stands for is read from that slot's record, so the index
// costs about 8 bytes a slot. The slots of a number that more than one slot
// holds form a ring in slot order, each linked to the next higher one and
// the highest to the lowest; the links are a side array of 4 bytes a slot,
// allocated the first time a number repeats and written only for slots in
// such rings.
class NumberIndex {
public:
    // Room for a table of `slots` slots, holding none. Throws std::bad_alloc.
    void Reset(std::int32_t slots);

    // The lowest indexed slot whose record holds `no`, or -1.
    std::int32_t Lowest(const StudentRecord* data, std::int32_t no) const;
    // Indexes `slot` under `no`. Reads the other indexed slots' records but
    // not this one's, which may be written afterwards. Throws std::bad_alloc,
    // with the index unchanged, when the links cannot be had.
    void Insert(const StudentRecord* data, std::int32_t slot, std::int32_t no);
    // Indexes `count` slots in ascending order, above every slot indexed so
    // far (a load), each under the number its record holds. The entries of
    // the batch are fetched from memory together, so that it waits for
    // memory once rather than once a slot. At most kBatch slots.
    static const int kBatch = 64;
    void InsertAbove(const StudentRecord* data, const std::int32_t* slots, int count);
    // Takes `slot` out; its record must still hold the number it was indexed under.
    void Erase(const StudentRecord* data, std::int32_t slot);

    std::int32_t Size() const { return size_; }

private:
    struct FreeWords {
        void operator()(std::uint32_t* words) const;
    };

    static std::uint32_t Hash(std::int32_t no);
    std::uint32_t Home(std::uint32_t hash) const;
    std::uint32_t Next(std::uint32_t at) const { return at + 1 == capacity_ ? 0 : at + 1; }
    std::uint32_t Entry(std::uint32_t hash, std::uint32_t slot) const;
    std::uint32_t SlotOf(std::uint32_t entry) const { return (entry & slotMask_) - 1; }
    // Where the entry of `no` is, or the empty entry where it would go.
    std::uint32_t Place(const StudentRecord* data, std::int32_t no, std::uint32_t hash) const;
    // The next slot of `slot`'s ring: itself when no other slot shares its number.
    std::uint32_t After(std::uint32_t slot) const;
    // The highest slot of the ring of `no` below `slot`, which must lie
    // above the ring's lowest slot `lowest`.
    std::uint32_t Below(const StudentRecord* data, std::int32_t no, std::uint32_t slot,
                        std::uint32_t lowest) const;
    void MakeLinks();
    void Link(std::uint32_t at, std::uint32_t hash, std::uint32_t tail, std::uint32_t slot);
    void InsertAbove(const StudentRecord* data, std::uint32_t slot, std::uint32_t hash);
    void RemoveEntry(const StudentRecord* data, std::uint32_t hole);

    // Each entry is 0 (empty), or the highest slot of its number plus one in
    // the low `slotBits` bits and hash bits above them. Zeroed memory is an
    // empty index, so a new one costs nothing until it is written.
    std::unique_ptr<std::uint32_t[], FreeWords> entries_;
    // Per slot, 0 (alone, or not indexed) or the next slot of its ring plus one.
    std::unique_ptr<std::uint32_t[], FreeWords> links_;
    std::uint32_t capacity_ = 0;
    std::uint32_t slots_ = 0;
    int slotBits_ = 32;
    std::uint32_t slotMask_ = ~std::uint32_t{0};
    std::int32_t size_ = 0;
};
