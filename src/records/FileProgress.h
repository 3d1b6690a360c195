#pragma once

#include <cstdint>
#include <functional>

// Told, between the pieces of a long read or write of a file, how many of
// its `total` bytes are done. Returning false asks a read to stop: it then
// ends with nothing changed. A write goes on to its end whatever is
// returned, since a save is never left half-done.
using FileProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;
