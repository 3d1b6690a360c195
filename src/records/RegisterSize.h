#pragma once

#include <cstdint>

#include <limits>

// The most slots a register made by the command-line tool may have: what
// every build of the window can be sure to load. The window keeps all slots
// in one block of memory, and a 32-bit Windows program cannot count on a
// block much above 1 GiB (5,000,000 slots are 1.06 GB).
constexpr std::int32_t kMostSlots = 5000000;

// The most slots any register can have: slots are counted in 32 bits. A
// 64-bit window loads a register up to this size, as memory allows, and the
// tool checks and shows what the window can load.
constexpr std::int64_t kMostCountableSlots = std::numeric_limits<std::int32_t>::max();
