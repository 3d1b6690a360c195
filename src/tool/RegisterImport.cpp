#include "RegisterImport.h"

#include <algorithm>
#include <cstring>
#include <utility>

void RegisterImport::Refuse(long long line, std::string reason) {
    problems_.push_back(ImportProblem{line, std::move(reason)});
}

bool RegisterImport::Build(std::int64_t slots, CStudent& table) {
    problems_.clear();
    rowsWithSlot_ = 0;
    rowsWithoutSlot_ = 0;
    highestSlot_ = -1;
    students_ = 0;
    slotsGiven_ = slots >= 0;
    slotLimit_ = slotsGiven_ ? slots : kMostSlots;
    if (!Read(Pass::Size, table)) return false;

    if (!slotsGiven_) {
        // 100 slots as on a first run of the window, or as many as the rows need.
        const std::int64_t rows = rowsWithSlot_ + rowsWithoutSlot_;
        slots = std::max<std::int64_t>({100, highestSlot_ + 1, rows});
        if (slots > kMostSlots) {
            Refuse(1, "the file has " + std::to_string(rows) + " rows; the window loads " +
                          "registers of at most " + std::to_string(kMostSlots) + " slots");
            return false;
        }
    }
    // Rows refused so far are left out; placing the others finds the rest.
    table.SetSize(static_cast<std::int32_t>(slots));
    // The slots are new, all-zero memory that the system hands over page by
    // page on first use. Placing reads a slot's bookkeeping before it writes
    // the slot, and a page first read is handed over read-only and then
    // again to be written: writing every page once, in order, halves that.
    std::memset(static_cast<void*>(table.data), 0,
                static_cast<std::size_t>(table.count) * sizeof(StudentRecord));
    book_ = std::make_unique<SlotBook>(table);
    firstMaybeEmpty_ = 0;
    // A pass that would find no row of its kind is left out.
    if ((rowsWithSlot_ == 0 || Read(Pass::WithSlot, table)) &&
        (rowsWithoutSlot_ == 0 || Read(Pass::WithoutSlot, table))) {
        for (const SlotBook::Duplicate& duplicate : book_->Duplicates()) {
            Refuse(duplicate.line, "the number " + std::to_string(duplicate.no) +
                                       " is already on line " +
                                       std::to_string(duplicate.firstLine));
        }
    }
    book_->Clear();
    book_.reset();

    std::stable_sort(
        problems_.begin(), problems_.end(),
        [](const ImportProblem& a, const ImportProblem& b) { return a.line < b.line; });
    return problems_.empty();
}

bool RegisterImport::Read(Pass pass, CStudent& table) {
    CsvReader reader(open_());
    std::vector<std::string> row;
    CsvReader::Result result = reader.Next(row);
    if (result == CsvReader::Result::End) {
        Refuse(1, "the file is empty; it needs a header row naming number, name and age");
        return false;
    }
    if (result == CsvReader::Result::Row) {
        const std::string error = ReadHeader(row, columns_);
        if (!error.empty()) {
            Refuse(reader.RowLine(), error);
            return false;
        }
        // Sizing needs the slots alone.
        const std::size_t keep = pass != Pass::Size   ? CsvReader::kEveryField
                                 : columns_.slot >= 0 ? static_cast<std::size_t>(columns_.slot)
                                                      : columns_.count;
        while ((result = reader.Next(row, keep)) == CsvReader::Result::Row) {
            line_ = reader.RowLine();
            std::int32_t slot = -1;
            const std::string error = ReadSlot(row, columns_, slotLimit_, slotsGiven_, slot);
            if (!error.empty()) {
                // Said once, while sizing; the later passes leave the row out.
                if (pass == Pass::Size) Refuse(line_, error);
                continue;
            }
            if (pass == Pass::Size) {
                Size(slot);
            } else if (pass == Pass::WithSlot && slot >= 0) {
                PlaceWithSlot(row, slot, table);
            } else if (pass == Pass::WithoutSlot && slot < 0) {
                PlaceWithoutSlot(row, table);
            }
        }
    }
    if (result == CsvReader::Result::Error) {
        // Said once: the same file breaks in the same place every time.
        if (pass == Pass::Size) Refuse(reader.ErrorLine(), reader.Error());
        return false;
    }
    return true;
}

void RegisterImport::Size(std::int32_t slot) {
    ++(slot >= 0 ? rowsWithSlot_ : rowsWithoutSlot_);
    highestSlot_ = std::max<std::int64_t>(highestSlot_, slot);
}

void RegisterImport::PlaceWithSlot(const std::vector<std::string>& row, std::int32_t slot,
                                   CStudent& table) {
    StudentRecord record;
    const std::string error = ReadStudent(row, columns_, codec_, record);
    if (!error.empty()) return Refuse(line_, error);
    // Sizing saw every slot, unless the file changed since.
    if (slot >= table.count) return Refuse(line_, "the file changed while it was read");
    if (table.data[slot].used != 0) {
        return Refuse(line_, "the slot " + std::to_string(slot) + " is already taken by line " +
                                 std::to_string(book_->LineOf(slot)));
    }
    book_->Place(slot, record, line_);
    ++students_;
}

void RegisterImport::PlaceWithoutSlot(const std::vector<std::string>& row, CStudent& table) {
    StudentRecord record;
    const std::string error = ReadStudent(row, columns_, codec_, record);
    if (!error.empty()) return Refuse(line_, error);
    // Slots fill from the front, so the search goes on where the last one ended.
    while (firstMaybeEmpty_ < table.count && table.data[firstMaybeEmpty_].used != 0) {
        ++firstMaybeEmpty_;
    }
    if (firstMaybeEmpty_ == table.count) {
        return Refuse(line_, "no empty slot is left in the table's " + std::to_string(table.count) +
                                 " slots");
    }
    book_->Place(firstMaybeEmpty_, record, line_);
    ++students_;
}
