// A Windows console shows UTF-16 text written with WriteConsoleW, whatever
// its code page; the narrow calls would pass the bytes through the console's
// code page and garble Korean. A redirected stream is a file or a pipe and
// gets the UTF-8 bytes unchanged. argv holds the arguments in the system's
// ANSI code page, which cannot hold every file name, so the arguments are
// read again from the UTF-16 command line.
// windows.h must come before shellapi.h.
#include <windows.h>

#include <shellapi.h>

#include <memory>

#include "StandardStreams.h"
#include "Utf16.h"

namespace {

bool WriteToConsole(HANDLE console, const char* bytes, std::size_t size) {
    // The caller's text ends on a whole character, so the conversion cannot cut one.
    const std::wstring wide = Widen(std::string_view(bytes, size));
    if (wide.empty()) return false;
    const wchar_t* at = wide.data();
    DWORD left = static_cast<DWORD>(wide.size());
    while (left > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(console, at, left, &written, nullptr) || written == 0) return false;
        at += written;
        left -= written;
    }
    return true;
}

HANDLE HandleOf(StandardStream stream) {
    return GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool WriteToFile(HANDLE file, const char* bytes, std::size_t size) {
    while (size > 0) {
        const DWORD chunk = size > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, bytes, chunk, &written, nullptr) || written == 0) return false;
        bytes += written;
        size -= written;
    }
    return true;
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    std::unique_ptr<LPWSTR, decltype(&LocalFree)> wide(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    if (!wide) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Narrow(wide.get()[i]));
    return arguments;
}

bool WriteStandard(StandardStream stream, const char* bytes, std::size_t size) {
    if (size == 0) return true;
    const HANDLE handle = HandleOf(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) return WriteToConsole(handle, bytes, size);
    return WriteToFile(handle, bytes, size);
}

// A console answers GetConsoleMode; a file, a pipe or the NUL device does not.
bool IsTerminal(StandardStream stream) {
    DWORD mode = 0;
    return GetConsoleMode(HandleOf(stream), &mode) != FALSE;
}
