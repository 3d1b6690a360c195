#pragma once

#include <cstdint>
#include <string>

#include "FileStamp.h"

// What a load of "Student.dat" came to. Nothing is thrown: the window shows these.
enum class LoadStatus {
    Loaded,   // the table now holds the file's records
    Missing,  // there is no file (the normal first run); the table is unchanged
    Failed,   // the file exists but could not be read; the table is unchanged
    Stopped,  // the read was asked to stop part-way; the table is unchanged
};

struct LoadResult {
    LoadStatus status = LoadStatus::Loaded;
    std::string reason;  // the system's words for a failure, empty otherwise
    FileStamp stamp;     // the file that was read; one that does not exist when Missing
    // A checksum of the slots' bytes as they were read (ContentCheck), when Loaded.
    std::uint64_t content = 0;
};

struct SaveResult {
    bool ok = true;
    std::string reason;      // the system's words for a failure, empty otherwise
    FileStamp stamp;         // the file now at the name, after a save that worked
    bool nameTaken = false;  // a save to a new name failed because the name was taken

    explicit operator bool() const { return ok; }
};
