#pragma once

#include <cstdint>
#include <string>

// What a file is at a moment: which file sits at a name, how long it is and
// when it was last written. Two stamps differ when the file was replaced,
// rewritten, removed or created in between.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;  // the volume
    std::uint64_t file = 0;    // the file on that volume (inode, file index)
    std::int64_t size = 0;
    std::int64_t modified = 0;  // last write, in the system's finest unit

    bool operator==(const FileStamp& other) const {
        return exists == other.exists && device == other.device && file == other.file &&
               size == other.size && modified == other.modified;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of the file at `fileName` now, symbolic links followed; one that
// does not exist when nothing can be seen there.
FileStamp StampOf(const std::string& fileName);
