#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "StudentRecord.h"

class Cp949Cache;

// One CSV row of an import turned into a student, by the window's own rules.

// The most slots a register may have so that every build of the window can
// load it: the window keeps all slots in one block of memory, and a 32-bit
// Windows program cannot count on a block much above 1 GiB (5,000,000 slots
// are 1.06 GB).
constexpr std::int32_t kMostSlots = 5000000;

// Where each column is, named by the header row; -1 for an absent slot column.
struct ImportColumns {
    int slot = -1;
    int number = -1;
    int name = -1;
    int age = -1;
    std::size_t count = 0;
};

// Reads the header row; an empty text when it names number, name and age
// (and perhaps slot) once each and nothing else, else what is wrong.
std::string ReadHeader(const std::vector<std::string>& header, ImportColumns& columns);

// The row's slot, -1 when it gives none; an empty text, or what is wrong. A
// slot must be below `slots` (the table's size, or kMostSlots while that is
// not yet known); `slotsGiven` says that the size came from --slots.
std::string ReadSlot(const std::vector<std::string>& row, const ImportColumns& columns,
                     std::int64_t slots, bool slotsGiven, std::int32_t& slot);

// The row as a used slot; an empty text, or every reason it is refused,
// joined with "; ".
std::string ReadStudent(const std::vector<std::string>& row, const ImportColumns& columns,
                        Cp949Cache& codec, StudentRecord& record);
