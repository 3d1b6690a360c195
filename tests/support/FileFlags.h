#pragma once

#include <string>

// Makes the file at `path` one that no save may replace, as firmly as this
// system lets a test do it: the immutable flag on Linux (which even root
// cannot go around, but which needs root and a file system that has it), the
// read-only attribute on Windows. False when the system will not.
bool MakeUnreplaceable(const std::string& path);
// Takes that back, so that the test's directory can be removed.
void MakeReplaceable(const std::string& path);
