#pragma once

#include <string>
#include <string_view>

// Texts are UTF-8 inside the programs and UTF-16 only where a Windows call
// takes them: this pair is the one crossing, for the file layer and the
// window layer alike.

// The UTF-16 of `utf8`. Bytes that are not UTF-8 become U+FFFD; `valid`,
// when given, says whether there were none.
std::wstring Widen(std::string_view utf8, bool* valid = nullptr);
inline std::wstring Widen(const std::string& utf8) {
    return Widen(std::string_view(utf8));
}
inline std::wstring Widen(const char* utf8) {
    return Widen(std::string_view(utf8));
}
// The UTF-8 of `length` UTF-16 units at `wide` (up to the NUL when negative).
std::string Narrow(const wchar_t* wide, int length = -1);
