#pragma once

#include <cstddef>
#include <string>

// Large registers on disk for the benchmarks, and the floors they are
// measured against: what the same bytes cost through the system's plain calls.

enum class Numbers { Distinct, AllOne };

// Writes a register of `slots` slots to `file`: slots 0 to used-1 hold
// students numbered from 1 (or all numbered 1) with three-syllable Korean
// names in code page 949, the rest are empty. Returns the file's size in bytes.
std::size_t WriteRegister(const std::string& file, int slots, int used,
                          Numbers numbers = Numbers::Distinct);

// One plain read of the whole file into freshly allocated memory, as any
// load of it must do at least. Returns the bytes read.
std::size_t PlainRead(const std::string& file);
// One plain write of `size` bytes over `file`, then fsync. Returns the bytes written.
std::size_t PlainWriteAndSync(const std::string& file, const void* bytes, std::size_t size);
