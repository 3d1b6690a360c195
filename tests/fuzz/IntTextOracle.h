#pragma once

#include <optional>
#include <string>

// A second, independent reading of the rules for integer texts (what
// AnsiString::ToIntDef accepts), written as patterns and library conversions
// instead of a character scanner. The value of `text`, or nothing when the
// text is not an integer.
std::optional<int> IntTextValue(const std::string& text);
