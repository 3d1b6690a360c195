/*
 * Converts text between UTF-8 and UTF-16 by asking the Windows converter for the length first,
 * with no buffer, then filling a string of exactly that length.
 */
#include "Utf16.h"

#include <windows.h>

#include <cwchar>

std::wstring Widen(std::string_view utf8, bool* valid) {
    if (valid) *valid = true;
    // The converter returns 0 for zero bytes, which the test below would take for bad UTF-8.
    if (utf8.empty()) return std::wstring();
    const int size = static_cast<int>(utf8.size());
    // Strict first, so that a caller can tell; then as Windows replaces.
    DWORD flags = MB_ERR_INVALID_CHARS;
    int length = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
    if (length <= 0) {
        if (valid) *valid = false;
        flags = 0;
        length = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, &wide[0], length);
    return wide;
}

std::string Narrow(const wchar_t* wide, int length) {
    if (length < 0) length = static_cast<int>(std::wcslen(wide));
    if (length == 0) return std::string();
    // With an explicit length no NUL is counted: the one unit U+00E9 gives a size of 2.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, length, &utf8[0], size, nullptr, nullptr);
    return utf8;
}
