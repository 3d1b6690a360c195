/*
 * Sets or clears the immutable flag of a file by reading its flags, changing that one bit and
 * writing them back, which keeps the others.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "FileFlags.h"

namespace {

bool SetImmutable(const std::string& path, bool immutable) {
    // Opened for reading, because an immutable file refuses to be opened for writing.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
}

}  // namespace

bool MakeUnreplaceable(const std::string& path) {
    return SetImmutable(path, true);
}

void MakeReplaceable(const std::string& path) {
    SetImmutable(path, false);
}
