#pragma once

#include <ctime>
#include <string>

// `prefix` followed by the local time `when` as YYYYMMDD-HHMMSS; from the
// second attempt on, "-2", "-3", ... follows, for a name already taken.
std::string DatedName(const std::string& prefix, std::time_t when, int attempt);
