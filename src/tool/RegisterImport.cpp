#include "RegisterImport.h"

#include <algorithm>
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
    lineOfSlot_.assign(static_cast<std::size_t>(slots), 0);
    firstMaybeEmpty_ = 0;
    // A pass that would find no row of its kind is left out.
    if ((rowsWithSlot_ == 0 || Read(Pass::WithSlot, table)) &&
        (rowsWithoutSlot_ == 0 || Read(Pass::WithoutSlot, table))) {
        FindDuplicateNumbers(table);
    }
    lineOfSlot_ = std::vector<long long>();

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
    long long& taken = lineOfSlot_[static_cast<std::size_t>(slot)];
    if (taken != 0) {
        return Refuse(line_, "the slot " + std::to_string(slot) + " is already taken by line " +
                                 std::to_string(taken));
    }
    table.data[slot] = record;
    taken = line_;
    ++students_;
}

void RegisterImport::PlaceWithoutSlot(const std::vector<std::string>& row, CStudent& table) {
    StudentRecord record;
    const std::string error = ReadStudent(row, columns_, codec_, record);
    if (!error.empty()) return Refuse(line_, error);
    // Slots fill from the front, so the search goes on where the last one ended.
    while (firstMaybeEmpty_ < table.count && lineOfSlot_[firstMaybeEmpty_] != 0) {
        ++firstMaybeEmpty_;
    }
    if (firstMaybeEmpty_ == table.count) {
        return Refuse(line_, "no empty slot is left in the table's " + std::to_string(table.count) +
                                 " slots");
    }
    table.data[firstMaybeEmpty_] = record;
    lineOfSlot_[firstMaybeEmpty_] = line_;
    ++students_;
}

void RegisterImport::FindDuplicateNumbers(const CStudent& table) {
    // Number and slot of every student, sorted, so that equal numbers meet.
    std::vector<std::pair<std::int32_t, std::int32_t>> numbers;
    numbers.reserve(static_cast<std::size_t>(students_));
    for (std::int32_t slot = 0; slot < table.count; ++slot) {
        if (lineOfSlot_[slot] != 0) numbers.emplace_back(table.data[slot].no, slot);
    }
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t start = 0, end = 0; start < numbers.size(); start = end) {
        // The first row that gave the number keeps it; every other one is refused.
        long long firstLine = lineOfSlot_[numbers[start].second];
        for (end = start + 1; end < numbers.size() && numbers[end].first == numbers[start].first;
             ++end) {
            firstLine = std::min(firstLine, lineOfSlot_[numbers[end].second]);
        }
        for (std::size_t i = start; end - start > 1 && i < end; ++i) {
            const long long line = lineOfSlot_[numbers[i].second];
            if (line == firstLine) continue;
            Refuse(line, "the number " + std::to_string(numbers[i].first) + " is already on line " +
                             std::to_string(firstLine));
        }
    }
}
