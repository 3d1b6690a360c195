#pragma once

#include <cstdint>
#include <functional>

#include "StudentRecord.h"

// Told, piece by piece and in slot order, of the slots a load has read and
// indexed, slots[first] to slots[last - 1]: for work over the new slots that
// can go along with the reading of the rest. It runs on the thread that
// indexes the load, one call at a time, and should it throw, the load ends
// with the table as it was and passes that on. A load that fails or stops
// has told it of slots that never become the table's.
using PieceLoaded =
    std::function<void(const StudentRecord* slots, std::int32_t first, std::int32_t last)>;
