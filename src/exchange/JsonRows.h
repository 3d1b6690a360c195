#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "StudentRecord.h"

class Cp949Cache;

// The register's rows as JSON: an array that holds an object per used slot,
// one a line, {"slot":0,"number":1,"name":"...","age":20}.

inline constexpr std::string_view kJsonOpening = "[";
inline constexpr std::string_view kJsonClosing = "\n]\n";

// Appends the object of the used slot `slot` to `row`, after the line break
// (and, unless it is the `first`, the comma) that parts it from the one
// before. The name is decoded from code page 949; false when some of its
// bytes form no character and were written as U+FFFD.
bool AppendJsonRow(std::int32_t slot, const StudentRecord& record, bool first, Cp949Cache& codec,
                   std::string& row);
