#include "TFILE.h"

#include <cerrno>
#include <utility>

TFILE::TFILE(std::string name, const char* mode) {
    fp = osfile::Open(name, mode, error);
}

TFILE::~TFILE() {
    if (fp) std::fclose(fp);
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
    errno = 0;
    const std::size_t done = std::fread(buffer, size, count, fp);
    if (done != count) error.text = errno ? osfile::ErrnoText(errno) : "the file ended early";
    return done;
}

std::size_t TFILE::Write(const void* buffer, std::size_t size, std::size_t count) {
    errno = 0;
    const std::size_t done = std::fwrite(buffer, size, count, fp);
    if (done != count) error.text = osfile::ErrnoText(errno ? errno : EIO);
    return done;
}

bool TFILE::Flush() {
    if (std::fflush(fp) == 0) return true;
    error.text = osfile::ErrnoText(errno);
    return false;
}

bool TFILE::Sync() {
    return osfile::Sync(fp, error);
}

bool TFILE::Close() {
    FILE* stream = std::exchange(fp, nullptr);
    if (std::fclose(stream) == 0) return true;
    error.text = osfile::ErrnoText(errno);
    return false;
}
