#pragma once

#include <cstdint>
#include <filesystem>

// A file's size and a checksum of its bytes: enough to tell that a register
// came back from a run of the program byte for byte as it went in.
struct FileDigest {
    bool read = false;  // false: the file could not be read
    std::uint64_t size = 0;
    std::uint64_t sum = 0;

    bool operator==(const FileDigest& other) const {
        return read && other.read && size == other.size && sum == other.sum;
    }
};

FileDigest DigestOf(const std::filesystem::path& file);

// One line on whether `after` is `before`; true if it is.
bool PrintRegisterCheck(const FileDigest& before, const FileDigest& after);
