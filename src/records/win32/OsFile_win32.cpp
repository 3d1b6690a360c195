// Windows file calls for the load and the safe save. Names arrive as UTF-8 and
// are widened for the ...W functions, so any name works whatever the system's
// code page.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "OsFile.h"
#include "Utf16.h"

namespace osfile {
namespace {

Error ErrorFromLastError() {
    const DWORD code = GetLastError();
    Error error;
    error.notFound = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
    error.alreadyExists = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
    wchar_t* message = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    error.text = length ? Narrow(message, static_cast<int>(length))
                        : "Windows error " + std::to_string(code);
    if (message) LocalFree(message);
    while (!error.text.empty() && (error.text.back() == '\n' || error.text.back() == '\r')) {
        error.text.pop_back();
    }
    return error;
}

// The file a symbolic link leads to, so that a save replaces it and keeps the link.
bool FinalPath(const std::string& name, std::string& path, Error& error) {
    HANDLE handle =
        CreateFileW(Widen(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = ErrorFromLastError();
        return false;
    }
    wchar_t buffer[32768];
    const DWORD length = GetFinalPathNameByHandleW(handle, buffer, 32768, FILE_NAME_NORMALIZED);
    if (length == 0 || length >= 32768) error = ErrorFromLastError();
    CloseHandle(handle);
    if (length == 0 || length >= 32768) return false;
    path = Narrow(buffer, static_cast<int>(length));
    return true;
}

}  // namespace

FILE* Open(const std::string& name, const char* mode, Error& error) {
    FILE* stream = _wfopen(Widen(name).c_str(), Widen(mode).c_str());
    if (!stream) error = ErrorFromErrno(errno);
    return stream;
}

FILE* CreateNew(const std::string& name, Error& error, bool) {
    // Access is the folder's rules, which the file takes as it is made.
    const std::wstring wide = Widen(name);
    const int fd = _wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                          _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        error = ErrorFromErrno(errno);
        return nullptr;
    }
    FILE* stream = _fdopen(fd, "wb");
    if (!stream) {
        error = ErrorFromErrno(errno);
        _close(fd);
        _wunlink(wide.c_str());
    }
    return stream;
}

namespace {

// The plain file at the name itself, for reading and, when `write`, writing:
// a reparse point (a link) is opened as what it is, and then refused, never
// followed. Read alone, it lets others go on with the file.
FILE* OpenPlain(const std::string& name, bool write, Error& error) {
    HANDLE file = CreateFileW(
        Widen(name).c_str(), write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
        write ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = ErrorFromLastError();
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        CloseHandle(file);
        error = Error{};
        error.text = name + " is not a regular file";
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file),
                                   (write ? _O_RDWR : _O_RDONLY) | _O_BINARY);
    if (fd < 0) {
        error = ErrorFromErrno(errno);
        CloseHandle(file);
        return nullptr;
    }
    FILE* stream = _fdopen(fd, write ? "r+b" : "rb");
    if (!stream) {
        error = ErrorFromErrno(errno);
        _close(fd);
    }
    return stream;
}

}  // namespace

FILE* OpenPlainFile(const std::string& name, Error& error) {
    return OpenPlain(name, true, error);
}

FILE* OpenPlainFileToRead(const std::string& name, Error& error) {
    return OpenPlain(name, false, error);
}

bool IsFileAtName(FILE* stream, const std::string& name) {
    BY_HANDLE_FILE_INFORMATION open;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &open)) return false;
    HANDLE named =
        CreateFileW(Widen(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool same = GetFileInformationByHandle(named, &info) &&
                      info.dwVolumeSerialNumber == open.dwVolumeSerialNumber &&
                      info.nFileIndexHigh == open.nFileIndexHigh &&
                      info.nFileIndexLow == open.nFileIndexLow;
    CloseHandle(named);
    return same;
}

NameKind KindAt(const std::string& name) {
    const DWORD attributes = GetFileAttributesW(Widen(name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return NameKind::Nothing;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return NameKind::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return NameKind::Folder;
    if (attributes & FILE_ATTRIBUTE_READONLY) return NameKind::ReadOnlyFile;
    return NameKind::PlainFile;
}

void TakeAccessOf(FILE*, const SaveTarget&) {
    // The folder's access rules, which the file took as it was made: as the
    // register has them.
}

bool IsRegularFile(FILE* stream) {
    struct _stat64 status;
    return _fstat64(_fileno(stream), &status) == 0 && (status.st_mode & _S_IFREG) != 0;
}

int Seek(FILE* stream, std::int64_t offset, int origin) {
    return _fseeki64(stream, offset, origin);
}

std::int64_t Tell(FILE* stream) {
    return _ftelli64(stream);
}

bool Sync(FILE* stream, Error& error) {
    if (_commit(_fileno(stream)) == 0) return true;
    error = ErrorFromErrno(errno);
    return false;
}

bool SyncData(FILE* stream, Error& error) {
    // Windows has no lighter flush than FlushFileBuffers.
    return Sync(stream, error);
}

bool Truncate(FILE* stream, std::int64_t size, Error& error) {
    const errno_t code = _chsize_s(_fileno(stream), size);
    if (code == 0) return true;
    error = ErrorFromErrno(code);
    return false;
}

// What a file's attributes say of it that a new file in its place should say
// too. Read-only is not among them: such a file is never replaced.
const DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                              FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool SetPermissions(FILE* stream, unsigned attributes, Error& error) {
    // Windows files carry no permission bits; what the old file carried of
    // its own is its attributes (its access list goes over with ReplaceFileW).
    FILE_BASIC_INFO info = {};  // zero times: left as they are
    info.FileAttributes =
        (attributes & kKeptAttributes) ? (attributes & kKeptAttributes) : FILE_ATTRIBUTE_NORMAL;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    if (SetFileInformationByHandle(handle, FileBasicInfo, &info, sizeof(info))) return true;
    error = ErrorFromLastError();
    return false;
}

void SetOwner(FILE*, long long, long long) {
    // A new file takes its owner and access rules from the directory it is
    // made in, which it shares with the old one.
}

bool MayWrite(const std::string& path, Error& error) {
    // A rename over the file would go around what keeps this user from
    // writing it: the read-only attribute and the file's access list. The
    // attribute is read as such (Wine, run as root, lets a write open through
    // it); the list answers an open for writing, which writes and truncates
    // nothing. Without FILE_FLAG_BACKUP_SEMANTICS a backup operator's right
    // to go around the list does not count.
    const std::wstring wide = Widen(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        error = ErrorFromLastError();
        return false;
    }
    HANDLE file = CreateFileW(wide.c_str(), FILE_WRITE_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return true;
    }
    // Anything else (the file gone meanwhile, another program holding it)
    // is not a refusal of this user; the save meets it at its own step.
    if (GetLastError() != ERROR_ACCESS_DENIED) return true;
    error = ErrorFromLastError();
    return false;
}

bool ResolveSaveTarget(const std::string& name, SaveTarget& target, Error& error) {
    const DWORD attributes = GetFileAttributesW(Widen(name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = ErrorFromLastError();
        if (!error.notFound) return false;
        target = SaveTarget{name, false, false, 0, -1, -1};
        return true;
    }
    std::string path = name;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !FinalPath(name, path, error)) return false;
    const DWORD final = path == name ? attributes : GetFileAttributesW(Widen(path).c_str());
    if (final == INVALID_FILE_ATTRIBUTES) {
        error = ErrorFromLastError();
        return false;
    }
    target = SaveTarget{
        path, true, (final & FILE_ATTRIBUTE_DIRECTORY) == 0, static_cast<unsigned>(final), -1, -1};
    return true;
}

bool Replace(const std::string& from, const std::string& to, Error& error) {
    const std::wstring source = Widen(from);
    const std::wstring target = Widen(to);
    // ReplaceFileW gives the new file what the old one carried: its access
    // list, its attributes, its creation time. Some file systems (FAT, some
    // network shares) refuse it; there a plain rename over the old file does
    // the same safe step without them.
    const bool oldThere = GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (oldThere && ReplaceFileW(target.c_str(), source.c_str(), nullptr,
                                 REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        return true;
    }
    if (MoveFileExW(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    error = ErrorFromLastError();
    // A failed ReplaceFileW may have taken the old file away already
    // (Windows does, reporting ERROR_UNABLE_TO_MOVE_REPLACEMENT; other
    // failures and other systems' versions of the call differ), so whether it
    // is still there is found by looking. Gone, the new file is all there is
    // of the register on disk, and it must stay. Where the name cannot be
    // looked at, the new file stays too: a file left over loses nothing.
    error.sourceKept = oldThere && GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES;
    return false;
}

bool PlaceNew(const std::string& from, const std::string& to, Error& error) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails when anything, a link
    // included, has the name.
    if (MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    error = ErrorFromLastError();
    return false;
}

void Remove(const std::string& name) {
    _wunlink(Widen(name).c_str());
}

void SyncDirectoryOf(const std::string&) {
    // MOVEFILE_WRITE_THROUGH has already made the rename durable.
}

namespace {

// A directory or a link at the lock's name is refused at once; only a plain
// file whose removal is pending is worth waiting for.
bool IsPlainFileOrNothing(const std::wstring& name) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ||
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
}

}  // namespace

bool TakeLock(const std::string& name, long long& handle, Error& error) {
    // Opened with no sharing at all: while this handle is open, every other
    // open of the file fails with a sharing violation. The name itself is
    // opened, never what a link at it leads to.
    const std::wstring wide = Widen(name);
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD code = ERROR_SUCCESS;
    // A lock file whose last handle is closing (its holder ended a moment
    // ago and a scanner still looks at it) refuses access until it is gone.
    for (int attempt = 0; attempt < 20; ++attempt) {
        file =
            CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        code = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (code != ERROR_ACCESS_DENIED || !IsPlainFileOrNothing(wide)) break;
        Sleep(50);
    }
    if (file == INVALID_HANDLE_VALUE) {
        SetLastError(code);
        error = ErrorFromLastError();
        error.locked = code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
        return false;
    }
    // Only a plain, empty file is a lock file (the lock file is never
    // written): never a link, which would be removed in place of the lock,
    // and never a file with anything in it.
    BY_HANDLE_FILE_INFORMATION info;
    const bool plain =
        GetFileInformationByHandle(file, &info) &&
        !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
        info.nFileSizeHigh == 0 && info.nFileSizeLow == 0;
    if (!plain) {
        CloseHandle(file);
        error = Error{};
        error.text = name + " is not a lock file";
        return false;
    }
    handle = reinterpret_cast<long long>(file);
    return true;
}

void ReleaseLock(long long handle, const std::string&) {
    // Marked for removal only now: while the removal is pending, another
    // program's open fails with "access denied" rather than with the
    // sharing violation that says "held". Removed by this handle, so only
    // the lock file itself; a crash leaves it, empty, for the next start.
    const auto file = reinterpret_cast<HANDLE>(handle);
    FILE_DISPOSITION_INFO disposition = {TRUE};
    SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof(disposition));
    CloseHandle(file);
}

// Windows has no call that drops a range of a file's cached bytes; its
// cache manager lets them go when the old file goes.
long long OpenCache(const std::string&) {
    return -1;
}

void DropCached(long long, std::int64_t, std::int64_t) {}

void CloseCache(long long) {}

std::vector<std::string> SiblingsOf(const std::string& name) {
    std::vector<std::string> paths;
    const std::size_t slash = name.find_last_of("\\/");
    const std::string directory =
        slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Widen(directory + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return paths;
    do {
        paths.push_back(directory + Narrow(found.cFileName, lstrlenW(found.cFileName)));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return paths;
}

namespace {

bool StampOfHandle(HANDLE handle, FileStamp& stamp) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info)) return false;
    stamp.exists = true;
    stamp.device = info.dwVolumeSerialNumber;
    stamp.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    stamp.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) |
                                           info.nFileSizeLow);
    stamp.modified = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
        info.ftLastWriteTime.dwLowDateTime);
    return true;
}

}  // namespace

void FixModifiedTime(FILE* stream) {
    // A file system sets the time of a handle that wrote again when it is
    // closed, unless the program set it itself.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    SetFileTime(handle, nullptr, nullptr, &now);
}

bool StampOfStream(FILE* stream, FileStamp& stamp) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    return handle != INVALID_HANDLE_VALUE && StampOfHandle(handle, stamp);
}

bool StampOfName(const std::string& name, FileStamp& stamp) {
    HANDLE handle = CreateFileW(Widen(name).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool known = StampOfHandle(handle, stamp);
    CloseHandle(handle);
    return known;
}

}  // namespace osfile
