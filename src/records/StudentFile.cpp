// Loading and saving the table: "Student.dat" is the raw slot array, 212 bytes a slot.
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#include "CStudent.h"
#include "ContentCheck.h"
#include "LoadIndexer.h"
#include "RegisterSize.h"
#include "SafeSave.h"
#include "SlotArray.h"
#include "TFILE.h"

namespace {

// A read of 1 MiB at a time: few calls, a piece the cache still holds when
// its records are indexed, and progress told often enough.
const std::int32_t kRecordsPerRead = (1 << 20) / sizeof(StudentRecord);

LoadResult LoadFailure(std::string reason) {
    return LoadResult{LoadStatus::Failed, std::move(reason), {}};
}

std::uint64_t Bytes(std::int32_t records) {
    return static_cast<std::uint64_t>(records) * sizeof(StudentRecord);
}

std::string NotEnoughMemory(std::int32_t records) {
    return "not enough memory for " + std::to_string(records) + " records";
}

// The index ran out of memory, or what was told of the pieces threw.
LoadResult IndexFailure(LoadIndexer& indexer, std::int32_t records) {
    indexer.RethrowFailure();
    return LoadFailure(NotEnoughMemory(records));
}

}  // namespace

LoadResult CStudent::Load(const std::string& fileName, const FileProgress& progress,
                          const PieceLoaded& loaded) {
    TFILE file(fileName, "rb");
    if (!file.fp) {
        if (file.error.notFound) return LoadResult{LoadStatus::Missing, {}, {}};
        return LoadFailure(file.error.text);
    }
    // fopen happily opens a directory on some systems; only a regular file is a register.
    if (!osfile::IsRegularFile(file.fp)) return LoadFailure(fileName + " is not a regular file");

    // What was read, so that a later save can tell whether it is still there.
    FileStamp stamp;
    if (!osfile::StampOfStream(file.fp, stamp)) {
        return LoadFailure("the state of " + fileName + " cannot be read");
    }

    const std::int64_t length = file.Size();
    if (length < 0) return LoadFailure("the length of " + fileName + " cannot be determined");
    // A tail shorter than a record belongs to no slot and is dropped.
    const std::int64_t records = length / static_cast<std::int64_t>(sizeof(StudentRecord));
    if (records > kMostCountableSlots ||
        static_cast<std::uint64_t>(records) >
            std::numeric_limits<std::size_t>::max() / sizeof(StudentRecord)) {
        return LoadFailure(fileName + " holds " + std::to_string(records) +
                           " records, more than a register can count");
    }

    // Read into a new array and keep the old slots until the read has succeeded.
    // The reads write every byte of the array, so it is not cleared first.
    const auto n = static_cast<std::int32_t>(records);
    SlotArrayPtr slots(AllocateSlots(n, false));
    if (!slots) return LoadFailure(NotEnoughMemory(n));
    NumberIndex numbers;
    FreeSlots empty;
    ContentCheck content;
    try {
        numbers.Reset(n);
        empty.Reset(n);
    } catch (const std::bad_alloc&) {
        return LoadFailure(NotEnoughMemory(n));
    }
    // The file comes in pieces, indexed while the next one is read: the
    // load's one pass over the slots. A file of one piece is read and
    // indexed sooner than a thread would start.
    {
        // Declared after what it indexes, so that its thread has ended
        // before they go, whichever way the load ends.
        LoadIndexer indexer(slots.get(), numbers, empty, loaded, n > kRecordsPerRead);
        for (std::int32_t first = 0; first < n;) {
            const std::int32_t last = n - first > kRecordsPerRead ? first + kRecordsPerRead : n;
            if (file.Read(slots.get() + first, sizeof(StudentRecord) * (last - first), 1) != 1) {
                return LoadFailure(file.error.text);
            }
            // While the piece is still in the cache.
            content.Add(slots.get() + first, sizeof(StudentRecord) * (last - first));
            if (!indexer.Read(last)) return IndexFailure(indexer, n);
            first = last;
            if (progress && !progress(Bytes(first), Bytes(n))) {
                return LoadResult{LoadStatus::Stopped, {}, {}};
            }
        }
        if (!indexer.Finish()) return IndexFailure(indexer, n);
    }

    FreeSlotArray(data);
    data = slots.release();
    count = n;
    numbers_ = std::move(numbers);
    empty_ = std::move(empty);
    return LoadResult{LoadStatus::Loaded, {}, stamp, content.Value()};
}

SaveResult CStudent::Save(const std::string& fileName,
                          const std::function<void(const FileStamp&)>& beforePlace,
                          const FileProgress& progress) const {
    return SaveFileSafely(fileName, data, sizeof(StudentRecord) * static_cast<std::size_t>(count),
                          beforePlace, progress);
}
