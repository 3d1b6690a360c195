// POSIX file calls for the load and the safe save.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include "OsFile.h"

namespace osfile {
namespace {

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool ReadLink(const std::string& path, std::string& target) {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0) return false;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// A stdio stream on a descriptor that open() gave; the descriptor is closed
// when no stream can be made.
FILE* StreamOf(int fd, const char* mode, Error& error) {
    FILE* stream = fdopen(fd, mode);
    if (!stream) {
        error = ErrorFromErrno(errno);
        close(fd);
    }
    return stream;
}

}  // namespace

FILE* Open(const std::string& name, const char* mode, Error& error) {
    const std::string how(mode);
    if (how != "r" && how != "rb") {
        FILE* stream = std::fopen(name.c_str(), mode);
        if (!stream) error = ErrorFromErrno(errno);
        return stream;
    }
    // A FIFO opened for reading without O_NONBLOCK waits for a writer, for
    // ever if none comes. Regular files do not care about the flag.
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = ErrorFromErrno(errno);
        return nullptr;
    }
    return StreamOf(fd, "rb", error);
}

FILE* CreateNew(const std::string& name, Error& error, bool ownerOnly) {
    // 0666 less the umask: what a plain fopen would create.
    const int fd =
        open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
    if (fd < 0) {
        error = ErrorFromErrno(errno);
        return nullptr;
    }
    FILE* stream = StreamOf(fd, "wb", error);
    if (!stream) unlink(name.c_str());
    return stream;
}

namespace {

// The plain file at the name itself, for reading and, when `write`, writing:
// a link there (ELOOP), a directory or anything else is never opened through.
FILE* OpenPlain(const std::string& name, bool write, Error& error) {
    const int fd =
        open(name.c_str(), (write ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = ErrorFromErrno(errno);
        return nullptr;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        error = Error{};
        error.text = name + " is not a regular file";
        return nullptr;
    }
    return StreamOf(fd, write ? "r+b" : "rb", error);
}

}  // namespace

FILE* OpenPlainFile(const std::string& name, Error& error) {
    return OpenPlain(name, true, error);
}

FILE* OpenPlainFileToRead(const std::string& name, Error& error) {
    return OpenPlain(name, false, error);
}

bool IsFileAtName(FILE* stream, const std::string& name) {
    struct stat opened;
    struct stat named;
    return fstat(fileno(stream), &opened) == 0 && lstat(name.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

NameKind KindAt(const std::string& name) {
    struct stat status;
    if (lstat(name.c_str(), &status) != 0) return NameKind::Nothing;
    if (S_ISLNK(status.st_mode)) return NameKind::Link;
    if (S_ISDIR(status.st_mode)) return NameKind::Folder;
    if (!S_ISREG(status.st_mode)) return NameKind::Other;
    return access(name.c_str(), W_OK) == 0 ? NameKind::PlainFile : NameKind::ReadOnlyFile;
}

bool IsRegularFile(FILE* stream) {
    struct stat status;
    return fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode);
}

int Seek(FILE* stream, std::int64_t offset, int origin) {
    return fseeko(stream, static_cast<off_t>(offset), origin);
}

std::int64_t Tell(FILE* stream) {
    return ftello(stream);
}

bool Sync(FILE* stream, Error& error) {
    if (fsync(fileno(stream)) == 0) return true;
    error = ErrorFromErrno(errno);
    return false;
}

bool SyncData(FILE* stream, Error& error) {
    if (fdatasync(fileno(stream)) == 0) return true;
    error = ErrorFromErrno(errno);
    return false;
}

bool Truncate(FILE* stream, std::int64_t size, Error& error) {
    if (ftruncate(fileno(stream), static_cast<off_t>(size)) == 0) return true;
    error = ErrorFromErrno(errno);
    return false;
}

bool SetPermissions(FILE* stream, unsigned permissions, Error& error) {
    if (fchmod(fileno(stream), static_cast<mode_t>(permissions)) == 0) return true;
    error = ErrorFromErrno(errno);
    return false;
}

void SetOwner(FILE* stream, long long owner, long long group) {
    // Root may give the file to anyone; another user only to a group of its
    // own. Either way the file keeps working for the user who saves it.
    const int fd = fileno(stream);
    if (fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(group)) == 0) return;
    (void)!fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(group));
}

void TakeAccessOf(FILE* stream, const SaveTarget& model) {
    // The owner first: changing it may clear permission bits.
    // Named in full: ADL would find a wrapping layer's function too.
    osfile::SetOwner(stream, model.owner, model.group);
    // Its owner goes on writing it, whatever the model allows.
    Error ignored;
    osfile::SetPermissions(stream, model.permissions | S_IRUSR | S_IWUSR, ignored);
}

bool MayWrite(const std::string& path, Error& error) {
    // With the effective ids, as an open for writing would check them.
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return true;
    if (errno != EACCES && errno != EPERM && errno != EROFS) return true;
    error = ErrorFromErrno(errno);
    return false;
}

bool ResolveSaveTarget(const std::string& name, SaveTarget& target, Error& error) {
    // Follow a chain of links by hand: realpath() gives up on a dangling link,
    // where a plain fopen would create the file the link names.
    std::string path = name;
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                error = ErrorFromErrno(errno);
                return false;
            }
            target = SaveTarget{path, false, false, 0, -1, -1};
            return true;
        }
        if (!S_ISLNK(status.st_mode)) {
            target = SaveTarget{path,
                                true,
                                S_ISREG(status.st_mode) != 0,
                                static_cast<unsigned>(status.st_mode & 07777),
                                static_cast<long long>(status.st_uid),
                                static_cast<long long>(status.st_gid)};
            return true;
        }
        std::string link;
        if (!ReadLink(path, link)) {
            error = ErrorFromErrno(errno);
            return false;
        }
        path = link.compare(0, 1, "/") == 0 ? link : DirectoryOf(path) + link;
    }
    error = ErrorFromErrno(ELOOP);
    return false;
}

bool Replace(const std::string& from, const std::string& to, Error& error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = ErrorFromErrno(errno);
    return false;
}

bool PlaceNew(const std::string& from, const std::string& to, Error& error) {
    // One step that fails when anything, a dangling link included, has the
    // name. Some file systems cannot do it; a hard link is the same promise.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EINVAL || errno == ENOSYS) {
        if (link(from.c_str(), to.c_str()) == 0) {
            unlink(from.c_str());
            return true;
        }
    }
    error = ErrorFromErrno(errno);
    error.alreadyExists = errno == EEXIST;
    return false;
}

void Remove(const std::string& name) {
    unlink(name.c_str());
}

void SyncDirectoryOf(const std::string& name) {
    std::string directory = DirectoryOf(name);
    if (directory.empty()) directory = ".";
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool TakeLock(const std::string& name, long long& handle, Error& error) {
    // A holder that ends removes the lock file while it still holds the lock.
    // A file this open found may be gone from the name by the time the lock
    // is granted: then the lock is on a file nobody else will ever find, and
    // the next try opens whatever is at the name now.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Never through a link (a link's target must not be made or locked),
        // and never waiting on whatever sits at the name, a FIFO included.
        const int fd =
            open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd < 0) {
            error = ErrorFromErrno(errno);
            return false;
        }
        // The lock file is never written: one with anything in it is not ours.
        struct stat locked;
        if (fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode) || locked.st_size != 0) {
            error = Error{};
            error.text = name + " is not a lock file";
            close(fd);
            return false;
        }
        // flock locks belong to the open file, not the process: a second open
        // in this process meets the lock as another program would.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            error = ErrorFromErrno(errno);
            error.locked = errno == EWOULDBLOCK;
            close(fd);
            return false;
        }
        struct stat named;
        if (lstat(name.c_str(), &named) == 0 && SameFile(named, locked)) {
            handle = fd;
            return true;
        }
        close(fd);
    }
    error = ErrorFromErrno(EAGAIN);
    return false;
}

void ReleaseLock(long long handle, const std::string& name) {
    // Removed while still locked, so that no other program can be holding
    // the file at this name; one that opened it meanwhile finds, once its
    // lock is granted, that the name has gone, and tries again. Only the
    // file this handle locked is removed.
    const int fd = static_cast<int>(handle);
    struct stat locked;
    struct stat named;
    if (fstat(fd, &locked) == 0 && lstat(name.c_str(), &named) == 0 && SameFile(named, locked)) {
        unlink(name.c_str());
    }
    close(fd);
}

long long OpenCache(const std::string& name) {
    // Read only, and never waiting on whatever sits at the name.
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

void DropCached(long long cache, std::int64_t offset, std::int64_t length) {
    // Dirty pages are written back first, never dropped.
    if (cache >= 0) posix_fadvise(static_cast<int>(cache), offset, length, POSIX_FADV_DONTNEED);
}

void CloseCache(long long cache) {
    if (cache >= 0) close(static_cast<int>(cache));
}

std::vector<std::string> SiblingsOf(const std::string& name) {
    std::vector<std::string> paths;
    const std::string directory = DirectoryOf(name);
    DIR* listing = opendir(directory.empty() ? "." : directory.c_str());
    if (!listing) return paths;
    while (const dirent* entry = readdir(listing)) {
        paths.push_back(directory + entry->d_name);
    }
    closedir(listing);
    return paths;
}

namespace {

FileStamp StampFrom(const struct stat& status) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(status.st_dev);
    stamp.file = static_cast<std::uint64_t>(status.st_ino);
    stamp.size = static_cast<std::int64_t>(status.st_size);
    stamp.modified =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace

void FixModifiedTime(FILE*) {
    // The time a write set is the file's; closing does not change it.
}

bool StampOfStream(FILE* stream, FileStamp& stamp) {
    struct stat status;
    if (fstat(fileno(stream), &status) != 0) return false;
    stamp = StampFrom(status);
    return true;
}

bool StampOfName(const std::string& name, FileStamp& stamp) {
    struct stat status;
    if (stat(name.c_str(), &status) != 0) return false;
    stamp = StampFrom(status);
    return true;
}

}  // namespace osfile
