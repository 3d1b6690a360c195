// The file layer with faults on demand. The real POSIX layer is compiled into
// this file under the name osfile_real, and the osfile functions below pass
// each call on to it unless the fault plan says that call fails. Linked in
// place of the real layer (records_faulty), so the load and the save under
// test are the program's own code, unchanged.
#include <cerrno>

#include "FaultPlan.h"
#include "OsFile.h"

#include "RealOsFile.inc"

namespace osfile {
namespace {

// True when the plan makes this call fail; `error` and errno then say what
// the system would have said.
bool Fails(const char* call, int errnum, Error& error) {
    if (!faults::NextCallFails(call)) return false;
    error = Error{};
    error.text = ErrnoText(errnum) + faults::InjectedMark(call);
    errno = errnum;
    return true;
}

bool Fails(const char* call, int errnum) {
    Error ignored;
    return Fails(call, errnum, ignored);
}

}  // namespace

std::string ErrnoText(int errnum) {
    return osfile_real::ErrnoText(errnum);
}

Error ErrorFromErrno(int errnum) {
    return osfile_real::ErrorFromErrno(errnum);
}

FILE* Open(const std::string& name, const char* mode, Error& error) {
    if (Fails("Open", EIO, error)) return nullptr;
    return osfile_real::Open(name, mode, error);
}

FILE* CreateNew(const std::string& name, Error& error, bool ownerOnly) {
    if (Fails("CreateNew", EDQUOT, error)) return nullptr;
    return osfile_real::CreateNew(name, error, ownerOnly);
}

// A failing read or write stops part-way, as a bad disk or a full one stops
// it: half the bytes are moved, then the error.
std::size_t Read(FILE* stream, void* buffer, std::size_t size, std::size_t count, Error& error) {
    if (!Fails("Read", EIO, error)) return osfile_real::Read(stream, buffer, size, count, error);
    Error ignored;
    const std::size_t half = size * count / 2;
    osfile_real::Read(stream, buffer, 1, half, ignored);
    return size == 0 ? 0 : half / size;
}

std::size_t Write(FILE* stream, const void* buffer, std::size_t size, std::size_t count,
                  Error& error) {
    if (!Fails("Write", ENOSPC, error)) {
        return osfile_real::Write(stream, buffer, size, count, error);
    }
    Error ignored;
    const std::size_t half = size * count / 2;
    osfile_real::Write(stream, buffer, 1, half, ignored);
    return size == 0 ? 0 : half / size;
}

bool Flush(FILE* stream, Error& error) {
    if (Fails("Flush", ENOSPC, error)) return false;
    return osfile_real::Flush(stream, error);
}

bool Close(FILE* stream, Error& error) {
    if (!Fails("Close", EIO, error)) return osfile_real::Close(stream, error);
    // The stream goes even when its close fails, as with fclose.
    Error ignored;
    osfile_real::Close(stream, ignored);
    return false;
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
    if (Fails("IsRegularFile", EIO)) return false;
    return osfile_real::IsRegularFile(stream);
}

int Seek(FILE* stream, std::int64_t offset, int origin) {
    if (Fails("Seek", EIO)) return -1;
    return osfile_real::Seek(stream, offset, origin);
}

std::int64_t Tell(FILE* stream) {
    if (Fails("Tell", EIO)) return -1;
    return osfile_real::Tell(stream);
}

bool Sync(FILE* stream, Error& error) {
    if (Fails("Sync", EIO, error)) return false;
    return osfile_real::Sync(stream, error);
}

FILE* OpenPlainFile(const std::string& name, Error& error) {
    if (Fails("OpenPlainFile", EIO, error)) return nullptr;
    return osfile_real::OpenPlainFile(name, error);
}

bool SyncData(FILE* stream, Error& error) {
    if (Fails("SyncData", EIO, error)) return false;
    return osfile_real::SyncData(stream, error);
}

bool Truncate(FILE* stream, std::int64_t size, Error& error) {
    if (Fails("Truncate", EIO, error)) return false;
    return osfile_real::Truncate(stream, size, error);
}

bool SetPermissions(FILE* stream, unsigned permissions, Error& error) {
    if (Fails("SetPermissions", EPERM, error)) return false;
    return osfile_real::SetPermissions(stream, permissions, error);
}

bool ResolveSaveTarget(const std::string& name, SaveTarget& target, Error& error) {
    if (Fails("ResolveSaveTarget", EACCES, error)) return false;
    return osfile_real::ResolveSaveTarget(name, target, error);
}

bool Replace(const std::string& from, const std::string& to, Error& error) {
    if (Fails("Replace", EIO, error)) return false;
    return osfile_real::Replace(from, to, error);
}

bool PlaceNew(const std::string& from, const std::string& to, Error& error) {
    if (Fails("PlaceNew", EIO, error)) return false;
    return osfile_real::PlaceNew(from, to, error);
}

// Clean-up and best-effort calls report nothing, so they have no fault to inject.
void Remove(const std::string& name) {
    osfile_real::Remove(name);
}

void SyncDirectoryOf(const std::string& name) {
    osfile_real::SyncDirectoryOf(name);
}

bool TakeLock(const std::string& name, long long& handle, Error& error) {
    return osfile_real::TakeLock(name, handle, error);
}

void ReleaseLock(long long handle, const std::string& name) {
    osfile_real::ReleaseLock(handle, name);
}

void SetOwner(FILE* stream, long long owner, long long group) {
    osfile_real::SetOwner(stream, owner, group);
}

bool MayWrite(const std::string& path, Error& error) {
    return osfile_real::MayWrite(path, error);
}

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

void FixModifiedTime(FILE* stream) {
    osfile_real::FixModifiedTime(stream);
}

bool StampOfStream(FILE* stream, FileStamp& stamp) {
    return osfile_real::StampOfStream(stream, stamp);
}

bool StampOfName(const std::string& name, FileStamp& stamp) {
    return osfile_real::StampOfName(name, stamp);
}

}  // namespace osfile
