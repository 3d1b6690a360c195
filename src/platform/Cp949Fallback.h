#pragma once

#include <optional>
#include <string>
#include <string_view>

// For a system without a code page 949 converter: ASCII is the same in code
// page 949, so a text of ASCII alone is still stored right. Anything else
// cannot be, and is refused.
std::optional<std::string> EncodeAsciiOnly(std::string_view utf8);
