#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CStudent.h"
#include "Cp949Cache.h"
#include "CsvEncoding.h"
#include "CsvReader.h"
#include "ImportProblems.h"
#include "ImportRow.h"
#include "Messages.h"
#include "RegisterSize.h"
#include "SlotBook.h"

// Builds a register from the rows of a CSV file. Rows with a slot go there;
// the others fill the first empty slots in file order. The file is read as a
// stream several times (its encoding, its separator, sizing, rows with a
// slot, rows without), and what is remembered of each row lives in its slot
// (SlotBook), so memory holds the register and fixed buffers, however many
// rows there are, good or bad. Sizing judges every row and sizes the table
// by the good ones: bad rows never make it larger, and a file of bad rows
// alone is refused before there is a table.
class RegisterImport {
public:
    // What the reads of the file are for, from here until the next step.
    enum class Step { Encoding, Rows, Placing };

    // `open` gives a source that reads the file's bytes from its start.
    RegisterImport(std::function<CsvReader::Source()> open, const Messages& say);

    // `onStep` is told of each step as it starts, for a progress line.
    void SetStepListener(std::function<void(Step)> onStep) { onStep_ = std::move(onStep); }

    // `slots` is the table's size, or -1 for 100 or as many as the rows need;
    // `encoding` the file's, or none to guess it. False when any row is
    // refused; Problems() then says why, and the table must not be saved.
    bool Build(std::int64_t slots, std::optional<TextEncoding> encoding, CStudent& table);

    const ImportProblems& Problems() const { return problems_; }
    std::int64_t Students() const { return students_; }

private:
    enum class Pass { Size, WithSlot, WithoutSlot };
    // A source of the file's text in UTF-8.
    CsvReader::Source OpenText();
    // The separator the header row is written with; false when no separator
    // makes it a header, which is then refused.
    bool FindSeparator();
    // Reads the whole file once, handing each well-formed row to the pass.
    bool Read(Pass pass, CStudent& table);
    void Size(const std::vector<std::string>& row, std::int32_t slot);
    void PlaceWithSlot(const std::vector<std::string>& row, std::int32_t slot, CStudent& table);
    void PlaceWithoutSlot(const std::vector<std::string>& row, CStudent& table);
    void Refuse(long long line, std::string reason);

    void Begin(Step step);

    std::function<CsvReader::Source()> open_;
    std::function<void(Step)> onStep_;
    const Messages& say_;
    TextEncoding encoding_ = TextEncoding::Utf8;
    char separator_ = ',';
    std::int64_t slotLimit_ = kMostSlots;
    bool slotsGiven_ = false;
    ImportColumns columns_;
    Cp949Cache codec_;
    Cp949Encoder encode_;
    ImportProblems problems_;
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
