#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "FileOutcome.h"
#include "FileProgress.h"
#include "FreeSlots.h"
#include "NumberIndex.h"
#include "PieceLoaded.h"
#include "StudentRecord.h"

// The student table: a fixed number of slots, looked up by student number,
// filled first-fit. It grows or shrinks only through SetSize (a load sizes it
// to the file).
//
// The table keeps an index of its used slots by number and of its empty
// slots, so that Find, FindEmpty, Add and Remove cost the same at any size.
// SetSize, Load, Add and Remove keep it exact. Code that changes a slot's
// `used` or `no` through `data` itself must call Reindex before the table is
// asked anything again; the other fields may be written freely.
class CStudent {
public:
    explicit CStudent(std::int32_t n);
    ~CStudent();

    CStudent(const CStudent&) = delete;
    CStudent& operator=(const CStudent&) = delete;

    // Replaces every slot with `n` empty ones (a negative count counts as 0).
    // The new array is allocated first, so a failed allocation keeps the old one.
    void SetSize(std::int32_t n);

    // The lowest used slot holding student `no`, or -1.
    std::int32_t Find(std::int32_t no) const;
    // The lowest empty slot, or -1 when every slot is used.
    std::int32_t FindEmpty() const;
    // Copies `record` into the lowest empty slot; its index, or -1 when full.
    // Throws std::bad_alloc, with the table unchanged, when the first number
    // that more than one slot holds finds no memory for the index's links.
    std::int32_t Add(const StudentRecord& record);
    // Empties slot `index`; an index outside the table is ignored.
    void Remove(std::int32_t index);
    // Makes slot `index` hold `record`, used or not, whatever it held; an
    // index outside the table is ignored. Throws std::bad_alloc as Add does,
    // leaving the slot empty.
    void Put(std::int32_t index, const StudentRecord& record);
    // How many slots are used.
    std::int32_t Used() const { return numbers_.Size(); }

    // Builds the index again from the slots, in one pass: for code that has
    // written `used` or `no` through `data`. Throws std::bad_alloc.
    void Reindex();

    // Replaces the table with the records of `fileName`: all of them, or none.
    // `progress` hears of each piece read and may stop the read; `loaded` of
    // each piece's slots once they are indexed.
    LoadResult Load(const std::string& fileName, const FileProgress& progress = {},
                    const PieceLoaded& loaded = {});
    // Writes every slot to `fileName`, replacing the old file only once the new
    // one is safely on disk.
    // `beforePlace` hears of the new file just before it takes the name;
    // `progress` of each piece written.
    SaveResult Save(const std::string& fileName,
                    const std::function<void(const FileStamp&)>& beforePlace = {},
                    const FileProgress& progress = {}) const;

    StudentRecord* data = nullptr;
    std::int32_t count = 0;

private:
    NumberIndex numbers_;  // the used slots by number
    FreeSlots empty_;      // the empty slots
};
