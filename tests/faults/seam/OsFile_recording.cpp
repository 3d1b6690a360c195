// The file layer that records (CrashRecorder.h). The real POSIX layer is
// compiled into this file under the name osfile_real, and each osfile
// function below passes the call on to it, then tells the recorder what the
// call may have changed on the disk. Linked in place of the real layer
// (records_recording), so the journal and the save under test are the
// program's own code, unchanged.
#include "CrashRecorder.h"
#include "OsFile.h"

#include "RealOsFile.inc"

namespace osfile {

std::string ErrnoText(int errnum) {
    return osfile_real::ErrnoText(errnum);
}

Error ErrorFromErrno(int errnum) {
    return osfile_real::ErrorFromErrno(errnum);
}

FILE* Open(const std::string& name, const char* mode, Error& error) {
    FILE* stream = osfile_real::Open(name, mode, error);
    crash::Changed("Open");
    return stream;
}

FILE* CreateNew(const std::string& name, Error& error, bool ownerOnly) {
    FILE* stream = osfile_real::CreateNew(name, error, ownerOnly);
    crash::Changed("CreateNew");
    return stream;
}

std::size_t Read(FILE* stream, void* buffer, std::size_t size, std::size_t count, Error& error) {
    return osfile_real::Read(stream, buffer, size, count, error);
}

// What stdio holds back reaches the file at a flush or a close; a write
// larger than its buffer reaches it at once.
std::size_t Write(FILE* stream, const void* buffer, std::size_t size, std::size_t count,
                  Error& error) {
    const std::size_t written = osfile_real::Write(stream, buffer, size, count, error);
    crash::Changed("Write");
    return written;
}

bool Flush(FILE* stream, Error& error) {
    const bool flushed = osfile_real::Flush(stream, error);
    crash::Changed("Flush");
    return flushed;
}

bool Close(FILE* stream, Error& error) {
    const bool closed = osfile_real::Close(stream, error);
    crash::Changed("Close");
    return closed;
}

FILE* OpenPlainFile(const std::string& name, Error& error) {
    return osfile_real::OpenPlainFile(name, error);
}

FILE* OpenPlainFileToRead(const std::string& name, Error& error) {
    return osfile_real::OpenPlainFileToRead(name, error);
}

bool IsFileAtName(FILE* stream, const std::string& name) {
    return osfile_real::IsFileAtName(stream, name);
}

NameKind KindAt(const std::string& name) {
    return osfile_real::KindAt(name);
}

void TakeAccessOf(FILE* stream, const SaveTarget& model) {
    osfile_real::TakeAccessOf(stream, model);
}

bool IsRegularFile(FILE* stream) {
    return osfile_real::IsRegularFile(stream);
}

int Seek(FILE* stream, std::int64_t offset, int origin) {
    return osfile_real::Seek(stream, offset, origin);
}

std::int64_t Tell(FILE* stream) {
    return osfile_real::Tell(stream);
}

bool Sync(FILE* stream, Error& error) {
    const bool synced = osfile_real::Sync(stream, error);
    if (synced) crash::Synced("Sync", stream);
    return synced;
}

bool SyncData(FILE* stream, Error& error) {
    const bool synced = osfile_real::SyncData(stream, error);
    if (synced) crash::Synced("SyncData", stream);
    return synced;
}

bool Truncate(FILE* stream, std::int64_t size, Error& error) {
    const bool cut = osfile_real::Truncate(stream, size, error);
    crash::Changed("Truncate");
    return cut;
}

bool SetPermissions(FILE* stream, unsigned permissions, Error& error) {
    return osfile_real::SetPermissions(stream, permissions, error);
}

void SetOwner(FILE* stream, long long owner, long long group) {
    osfile_real::SetOwner(stream, owner, group);
}

bool MayWrite(const std::string& path, Error& error) {
    return osfile_real::MayWrite(path, error);
}

bool ResolveSaveTarget(const std::string& name, SaveTarget& target, Error& error) {
    return osfile_real::ResolveSaveTarget(name, target, error);
}

bool Replace(const std::string& from, const std::string& to, Error& error) {
    const bool replaced = osfile_real::Replace(from, to, error);
    crash::Changed("Replace");
    return replaced;
}

bool PlaceNew(const std::string& from, const std::string& to, Error& error) {
    const bool placed = osfile_real::PlaceNew(from, to, error);
    crash::Changed("PlaceNew");
    return placed;
}

void Remove(const std::string& name) {
    osfile_real::Remove(name);
    crash::Changed("Remove");
}

void SyncDirectoryOf(const std::string& name) {
    osfile_real::SyncDirectoryOf(name);
    crash::FolderSynced(name);
}

// The cache changes nothing on the disk.
long long OpenCache(const std::string& name) {
    return osfile_real::OpenCache(name);
}

void DropCached(long long cache, std::int64_t offset, std::int64_t length) {
    osfile_real::DropCached(cache, offset, length);
}

void CloseCache(long long cache) {
    osfile_real::CloseCache(cache);
}

std::vector<std::string> SiblingsOf(const std::string& name) {
    return osfile_real::SiblingsOf(name);
}

bool TakeLock(const std::string& name, long long& handle, Error& error) {
    return osfile_real::TakeLock(name, handle, error);
}

void ReleaseLock(long long handle, const std::string& name) {
    osfile_real::ReleaseLock(handle, name);
}

void FixModifiedTime(FILE* stream) {
    osfile_real::FixModifiedTime(stream);
}

bool StampOfStream(FILE* stream, FileStamp& stamp) {
    if (!osfile_real::StampOfStream(stream, stamp)) return false;
    crash::Translate(stamp);
    return true;
}

bool StampOfName(const std::string& name, FileStamp& stamp) {
    if (!osfile_real::StampOfName(name, stamp)) return false;
    crash::Translate(stamp);
    return true;
}

}  // namespace osfile
