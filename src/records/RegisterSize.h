#pragma once

#include <cstdint>

// The most slots a register may have: what every build of the window can be
// sure to load. The window keeps all slots in one block of memory, and a
// 32-bit Windows program cannot count on a block much above 1 GiB (5,000,000
// slots are 1.06 GB). A larger file is refused on loading, checking and
// importing alike.
constexpr std::int32_t kMostSlots = 5000000;
