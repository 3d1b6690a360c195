// The file layer of a slow disk (SlowFiles.h): the real stdio calls, compiled
// into this file under the name osfile_real, with each read and write made
// to wait first. Linked in place of the real OsFile_stdio.cpp, so the load
// and the save under test are the program's own code, unchanged; the
// system's other file calls are the real ones.
#include <thread>

#include "OsFile.h"
#include "SlowFiles.h"

namespace osfile_real {
using osfile::Error;
}  // namespace osfile_real

#define osfile osfile_real
#include "OsFile_stdio.cpp"
#undef osfile

namespace {

std::chrono::milliseconds delay(0);

void Wait() {
    if (delay.count() > 0) std::this_thread::sleep_for(delay);
}

}  // namespace

void SetFileDelay(std::chrono::milliseconds perCall) {
    delay = perCall;
}

namespace osfile {

std::string ErrnoText(int errnum) {
    return osfile_real::ErrnoText(errnum);
}

Error ErrorFromErrno(int errnum) {
    return osfile_real::ErrorFromErrno(errnum);
}

std::size_t Read(FILE* stream, void* buffer, std::size_t size, std::size_t count, Error& error) {
    Wait();
    return osfile_real::Read(stream, buffer, size, count, error);
}

std::size_t Write(FILE* stream, const void* buffer, std::size_t size, std::size_t count,
                  Error& error) {
    Wait();
    return osfile_real::Write(stream, buffer, size, count, error);
}

bool Flush(FILE* stream, Error& error) {
    return osfile_real::Flush(stream, error);
}

bool Close(FILE* stream, Error& error) {
    return osfile_real::Close(stream, error);
}

}  // namespace osfile
