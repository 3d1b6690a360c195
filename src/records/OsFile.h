#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FileStamp.h"

// The few operating system file calls that the load and the safe save need
// beyond standard stdio. Each platform has its own implementation file; names
// are UTF-8 everywhere.
namespace osfile {

struct Error {
    bool notFound = false;       // the named file does not exist
    bool alreadyExists = false;  // a file of that name is in the way
    bool locked = false;         // someone else holds the lock asked for
    bool sourceKept = false;     // a failed Replace left the only copy in its source
    std::string text;            // the system's own words
};

// Where a save of a name must land: the name itself, or, when the name is a
// symbolic link, the file the link leads to, so that the link survives.
struct SaveTarget {
    std::string path;
    bool exists = false;
    bool regular = false;
    unsigned permissions = 0;  // of the existing file
    long long owner = -1;      // of the existing file, where the system has owners
    long long group = -1;
};

// fopen. Opening for reading never waits: a FIFO at the name opens at once
// (and is then found not to be a regular file).
FILE* Open(const std::string& name, const char* mode, Error& error);
// Creates `name`, failing if anything already has that name, opened for binary
// writing. `ownerOnly`: readable by its owner alone until TakeAccessOf widens
// it, so that nobody opens it in between and reads what is written later.
FILE* CreateNew(const std::string& name, Error& error, bool ownerOnly = false);

// stdio's reading, writing, flushing and closing, each saying why it failed.
std::size_t Read(FILE* stream, void* buffer, std::size_t size, std::size_t count, Error& error);
std::size_t Write(FILE* stream, const void* buffer, std::size_t size, std::size_t count,
                  Error& error);
bool Flush(FILE* stream, Error& error);
// The stream is gone afterwards either way; false means its last data may not have been written.
bool Close(FILE* stream, Error& error);

// Opens the existing plain file `name` for reading and writing, binary, at
// its start. The name itself: a link there, a directory or anything but a
// plain file is never opened through (`error.notFound` when nothing is there).
FILE* OpenPlainFile(const std::string& name, Error& error);

// The same for reading only: enough to read a file this process may not write.
FILE* OpenPlainFileToRead(const std::string& name, Error& error);
// Whether `name` itself (not followed) is the very file `stream` has open:
// false once it has been removed, renamed or replaced.
bool IsFileAtName(FILE* stream, const std::string& name);

// What is at a name, the name itself, not followed.
enum class NameKind { Nothing, PlainFile, ReadOnlyFile, Folder, Link, Other };
NameKind KindAt(const std::string& name);

// Gives a file just made the access of `model` (an existing file): its owner
// and group, as far as this process may, and its permissions (its owner may
// always read and write it), so that a file beside a private register is as
// private. Nothing where the system keeps access in the folder's rules,
// which the file takes as it is made.
void TakeAccessOf(FILE* stream, const SaveTarget& model);

bool IsRegularFile(FILE* stream);
int Seek(FILE* stream, std::int64_t offset, int origin);
std::int64_t Tell(FILE* stream);
// Pushes what the system has buffered for the stream to the disk.
bool Sync(FILE* stream, Error& error);
// The same for the file's data and length only, which is all an append needs.
bool SyncData(FILE* stream, Error& error);
// Cuts the file to its first `size` bytes.
bool Truncate(FILE* stream, std::int64_t size, Error& error);
bool SetPermissions(FILE* stream, unsigned permissions, Error& error);
// Gives the new file the old one's owner and group, as far as this process
// may; what it may not change stays as the system made it.
void SetOwner(FILE* stream, long long owner, long long group);
// False, with the system's words, when this process may not write to the
// existing file: replacing it would go around its permissions.
bool MayWrite(const std::string& path, Error& error);

bool ResolveSaveTarget(const std::string& name, SaveTarget& target, Error& error);
// Puts `from` in the place of `to` in one step: `to` is either the old or the new file.
bool Replace(const std::string& from, const std::string& to, Error& error);
// Gives `from` the name `to` only if nothing has that name yet, not even a
// link: `error.alreadyExists` when something has. Never replaces anything.
bool PlaceNew(const std::string& from, const std::string& to, Error& error);
void Remove(const std::string& name);
// Makes a completed rename durable; best effort.
void SyncDirectoryOf(const std::string& name);
// The paths of everything in the directory that holds `name`.
std::vector<std::string> SiblingsOf(const std::string& name);

// The cached bytes of the plain file at `name` (through links), for a save
// about to replace it: a handle on them, or -1 when there is none to have.
// Best effort, as is each call on the handle: a cache is never a reason to
// fail.
long long OpenCache(const std::string& name);
// Lets go of the cached bytes from `offset` on, `length` of them (0: to the
// end), so that their memory is free for other use at once. Bytes not yet
// on the disk stay until they are.
void DropCached(long long cache, std::int64_t offset, std::int64_t length);
void CloseCache(long long cache);

// Sets the file's modification time now, so that closing the stream does not
// set it again on systems that would (Windows), and a stamp read before the
// close stays true.
void FixModifiedTime(FILE* stream);
bool StampOfStream(FILE* stream, FileStamp& stamp);
// Follows symbolic links; false when nothing can be seen at the name.
bool StampOfName(const std::string& name, FileStamp& stamp);

// Opens `name` (made if missing, never read) and locks it for this one handle,
// without waiting: false with `error.locked` set when another handle, in this
// process or another, has the lock. A link, a directory or anything else that
// is not a plain file at the name is never opened through, nor made, nor
// removed. The system drops the lock when the process ends.
bool TakeLock(const std::string& name, long long& handle, Error& error);
// Gives the lock back and removes the lock file `name` that `handle` holds.
void ReleaseLock(long long handle, const std::string& name);

// The system's words for the error number that stdio left in errno.
std::string ErrnoText(int errnum);
Error ErrorFromErrno(int errnum);

}  // namespace osfile
