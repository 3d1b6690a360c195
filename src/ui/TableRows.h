#pragma once

#include <cstdint>

#include "ListRows.h"
#include "StudentRecord.h"

// Appends the list's rows of slots first to last-1: one per used slot, keyed
// by its slot, with its name as stored (decoded only when shown), its age
// and, as its data, its number.
void AppendRowsOf(ListRows& rows, const StudentRecord* slots, std::int32_t first,
                  std::int32_t last);
