// The file calls that standard C already makes the same on every system:
// the stream reads and writes, and the words for an error number.
#include <cerrno>
#include <cstring>

#include "OsFile.h"

namespace osfile {

std::string ErrnoText(int errnum) {
    return std::strerror(errnum);
}

Error ErrorFromErrno(int errnum) {
    Error error;
    error.notFound = errnum == ENOENT;
    error.alreadyExists = errnum == EEXIST;
    error.text = ErrnoText(errnum);
    return error;
}

std::size_t Read(FILE* stream, void* buffer, std::size_t size, std::size_t count, Error& error) {
    errno = 0;
    const std::size_t done = std::fread(buffer, size, count, stream);
    if (done == count) return done;
    // A short read with no error number is the end of the file.
    const int errnum = errno;
    error = errnum ? ErrorFromErrno(errnum) : Error{};
    if (!errnum) error.text = "the file ended early";
    return done;
}

std::size_t Write(FILE* stream, const void* buffer, std::size_t size, std::size_t count,
                  Error& error) {
    errno = 0;
    const std::size_t done = std::fwrite(buffer, size, count, stream);
    if (done != count) error = ErrorFromErrno(errno ? errno : EIO);
    return done;
}

bool Flush(FILE* stream, Error& error) {
    if (std::fflush(stream) == 0) return true;
    error = ErrorFromErrno(errno);
    return false;
}

bool Close(FILE* stream, Error& error) {
    if (std::fclose(stream) == 0) return true;
    error = ErrorFromErrno(errno);
    return false;
}

}  // namespace osfile
