#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CStudent.h"
#include "Cp949Cache.h"
#include "CsvReader.h"
#include "ImportRow.h"
#include "SlotBook.h"

// What is wrong with one row (or the header) of an import.
struct ImportProblem {
    long long line = 0;
    std::string reason;
};

// Builds a register from the rows of a CSV file. Rows with a slot go there;
// the others fill the first empty slots in file order. The file is read as a
// stream up to three times (sizing, rows with a slot, rows without), and what
// is remembered of each row lives in its slot (SlotBook), so memory holds the
// register and fixed buffers, however many rows there are.
class RegisterImport {
public:
    // `open` gives a source that reads the file from its start.
    explicit RegisterImport(std::function<CsvReader::Source()> open) : open_(std::move(open)) {}

    // `slots` is the table's size, or -1 for 100 or as many as the rows need.
    // False when any row is refused; Problems() then says why, in line order,
    // and the table must not be saved.
    bool Build(std::int64_t slots, CStudent& table);

    const std::vector<ImportProblem>& Problems() const { return problems_; }
    std::int64_t Students() const { return students_; }

private:
    enum class Pass { Size, WithSlot, WithoutSlot };
    // Reads the whole file once, handing each well-formed row to the pass.
    bool Read(Pass pass, CStudent& table);
    void Size(std::int32_t slot);
    void PlaceWithSlot(const std::vector<std::string>& row, std::int32_t slot, CStudent& table);
    void PlaceWithoutSlot(const std::vector<std::string>& row, CStudent& table);
    void Refuse(long long line, std::string reason);

    std::function<CsvReader::Source()> open_;
    std::int64_t slotLimit_ = kMostSlots;
    bool slotsGiven_ = false;
    ImportColumns columns_;
    Cp949Cache codec_;
    std::vector<ImportProblem> problems_;
    long long line_ = 0;  // of the row at hand

    // Sizing.
    std::int64_t rowsWithSlot_ = 0;
    std::int64_t rowsWithoutSlot_ = 0;
    std::int64_t highestSlot_ = -1;

    // Placing.
    std::unique_ptr<SlotBook> book_;
    std::int32_t firstMaybeEmpty_ = 0;
    std::int64_t students_ = 0;
};
