#include "TFILE.h"

#include <utility>

TFILE::TFILE(std::string name, const char* mode) {
    fp = osfile::Open(name, mode, error);
}

TFILE::~TFILE() {
    // Reached with the stream still open only on a way out that has already
    // failed or only read, so a failing close has nothing left to report.
    osfile::Error ignored;
    if (fp) osfile::Close(fp, ignored);
}

int TFILE::Seek(std::int64_t offset, int origin) {
    return osfile::Seek(fp, offset, origin);
}

std::int64_t TFILE::Size() {
    if (Seek(0, SEEK_END) != 0) return -1;
    const std::int64_t length = osfile::Tell(fp);
    if (length < 0 || Seek(0, SEEK_SET) != 0) return -1;
    return length;
}

std::size_t TFILE::Read(void* buffer, std::size_t size, std::size_t count) {
    return osfile::Read(fp, buffer, size, count, error);
}

std::size_t TFILE::Write(const void* buffer, std::size_t size, std::size_t count) {
    return osfile::Write(fp, buffer, size, count, error);
}

bool TFILE::Flush() {
    return osfile::Flush(fp, error);
}

bool TFILE::Sync() {
    return osfile::Sync(fp, error);
}

bool TFILE::Close() {
    return osfile::Close(std::exchange(fp, nullptr), error);
}
