// Terminals here take UTF-8 as it is, so the bytes go out unchanged.
#include <unistd.h>

#include <cerrno>

#include "StandardStreams.h"

namespace {

int DescriptorOf(StandardStream stream) {
    return stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

bool WriteStandard(StandardStream stream, const char* bytes, std::size_t size) {
    const int fd = DescriptorOf(stream);
    while (size > 0) {
        // write may take fewer bytes than asked: if it takes 4 of 10, the next turn sends the
        // other 6.
        const ssize_t done = write(fd, bytes, size);
        // A signal came before any byte was written, so the same bytes are tried again.
        if (done < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or the loop might never end.
        if (done <= 0) return false;
        bytes += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

bool IsTerminal(StandardStream stream) {
    return isatty(DescriptorOf(stream)) == 1;
}
