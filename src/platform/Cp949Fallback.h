#pragma once

#include <optional>
#include <string>
#include <string_view>

// For a system without a code page 949 converter. ASCII is the same in code
// page 949, so that half still works both ways; nothing else is guessed at.

// The text itself when it is ASCII alone; nothing (refused) otherwise.
std::optional<std::string> EncodeAsciiOnly(std::string_view utf8);
// The ASCII bytes as they are, every other byte as U+FFFD.
std::string DecodeAsciiOnly(std::string_view bytes);
