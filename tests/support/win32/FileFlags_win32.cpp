/*
 * Sets or clears the read-only attribute of a file through Win32. Both functions read the current
 * attributes first, so that the other flags are kept, and write nothing when that read fails.
 */
#include <windows.h>

#include "FileFlags.h"
#include "Utf16.h"

bool MakeUnreplaceable(const std::string& path) {
    const std::wstring wide = Widen(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           SetFileAttributesW(wide.c_str(), attributes | FILE_ATTRIBUTE_READONLY);
}

void MakeReplaceable(const std::string& path) {
    const std::wstring wide = Widen(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
}
