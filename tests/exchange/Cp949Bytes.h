#pragma once

#include <stdexcept>
#include <string>

#include "Cp949.h"

// The code page 949 bytes of a UTF-8 text the codec can hold.
inline std::string Cp949(const std::string& utf8) {
    const auto bytes = EncodeCp949(utf8);
    if (!bytes) throw std::invalid_argument("code page 949 cannot hold " + utf8);
    return *bytes;
}
