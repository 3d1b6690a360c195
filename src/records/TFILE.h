#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "OsFile.h"

// Owns one stdio stream for the length of a single load or save, so the stream
// is closed on every way out.
class TFILE {
public:
    // fopen of `name` in `mode`; `fp` is null when that failed, and `error` says why.
    TFILE(std::string name, const char* mode);
    // Takes over a stream that is already open.
    explicit TFILE(FILE* stream) : fp(stream) {}
    ~TFILE();

    TFILE(const TFILE&) = delete;
    TFILE& operator=(const TFILE&) = delete;

    int Seek(std::int64_t offset, int origin);
    // The file's length in bytes, read position back at 0; -1 when it cannot be told.
    std::int64_t Size();
    std::size_t Read(void* buffer, std::size_t size, std::size_t count);
    std::size_t Write(const void* buffer, std::size_t size, std::size_t count);

    bool Flush();
    bool Sync();
    // Closes now rather than at destruction, so the caller learns whether it worked.
    bool Close();

    FILE* fp = nullptr;
    osfile::Error error;  // why the last failed call failed
};
