#pragma once

#include <string>
#include <string_view>

// A text as a message may show it: well-formed UTF-8 as it is, each byte
// that is not as \xNN, and control characters (a line break, a tab) as \n,
// \r, \t or \xNN, so a message is always valid text on one line.
std::string Printable(std::string_view text);
