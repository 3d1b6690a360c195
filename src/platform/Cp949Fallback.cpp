#include "Cp949Fallback.h"

#include <algorithm>

std::optional<std::string> EncodeAsciiOnly(std::string_view utf8) {
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) return std::nullopt;
    return std::string(utf8);
}
