#pragma once

#include <string>

// Whether two UTF-8 names lead to one existing file (through links, other
// spellings of the path, or hard links). False when either cannot be seen.
// Files are known by their volume and their number on it, as FileStamp has them.
bool SameFile(const std::string& a, const std::string& b);
