// Loading and saving the table: "Student.dat" is the raw slot array, 212 bytes a slot.
#include <cstdint>
#include <memory>
#include <utility>

#include "CStudent.h"
#include "RegisterSize.h"
#include "SafeSave.h"
#include "TFILE.h"

namespace {

LoadResult LoadFailure(std::string reason) {
    return LoadResult{LoadStatus::Failed, std::move(reason), {}};
}

}  // namespace

LoadResult CStudent::Load(const std::string& fileName) {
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
    if (records > kMostSlots) {
        return LoadFailure(fileName + " holds " + std::to_string(records) +
                           " records, more than a register may have (" +
                           std::to_string(kMostSlots) + ")");
    }

    // Read into a new array and keep the old slots until the read has succeeded.
    // The one read writes every byte of the array, so it is not cleared first.
    const auto n = static_cast<std::int32_t>(records);
    std::unique_ptr<StudentRecord, void (*)(StudentRecord*)> slots(AllocateSlots(n, false),
                                                                   &FreeSlots);
    if (!slots) return LoadFailure("not enough memory for " + std::to_string(n) + " records");
    if (n > 0 && file.Read(slots.get(), sizeof(StudentRecord) * n, 1) != 1) {
        return LoadFailure(file.error.text);
    }

    FreeSlots(data);
    data = slots.release();
    count = n;
    return LoadResult{LoadStatus::Loaded, {}, stamp};
}

SaveResult CStudent::Save(const std::string& fileName) const {
    return SaveFileSafely(fileName, data, sizeof(StudentRecord) * static_cast<std::size_t>(count));
}
