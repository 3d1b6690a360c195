#include "RegisterImport.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "HeaderSeparator.h"
#include "ProblemText.h"
#include "RegisterSize.h"

RegisterImport::RegisterImport(std::function<CsvReader::Source()> open, const Messages& say)
    : open_(std::move(open)),
      say_(say),
      encode_([this](std::string_view utf8) { return codec_.Encode(utf8); }) {}

void RegisterImport::Begin(Step step) {
    if (onStep_) onStep_(step);
}

void RegisterImport::Refuse(long long line, std::string reason) {
    problems_.Add(line, std::move(reason));
}

CsvReader::Source RegisterImport::OpenText() {
    CsvReader::Source bytes = open_();
    if (encoding_ == TextEncoding::Utf8) return bytes;
    return Cp949ToUtf8(std::move(bytes), codec_);
}

bool RegisterImport::FindSeparator() {
    const HeaderFound found = FindHeader([this] { return OpenText(); });
    switch (found.kind) {
        case HeaderFound::Kind::Header:
            separator_ = found.separator;
            columns_ = found.columns;
            return true;
        case HeaderFound::Kind::Empty:
            Refuse(1, say_(Text::EmptyFile));
            return false;
        case HeaderFound::Kind::Syntax:
            Refuse(found.line, ProblemText(found.syntax, say_));
            return false;
        case HeaderFound::Kind::NotHeader:
            break;
    }
    Refuse(found.line, ProblemText(found.header, say_));
    return false;
}

bool RegisterImport::Build(std::int64_t slots, std::optional<TextEncoding> encoding,
                           CStudent& table) {
    problems_.Clear();
    rowsWithSlot_ = 0;
    rowsWithoutSlot_ = 0;
    highestSlot_ = -1;
    students_ = 0;
    slotsGiven_ = slots >= 0;
    slotLimit_ = slotsGiven_ ? slots : kMostSlots;

    Begin(Step::Encoding);
    const EncodingGuess guess = GuessEncoding(open_, encoding, codec_);
    if (!guess.encoding) {
        const Text why = !guess.expected                         ? Text::NeitherEncoding
                         : *guess.expected == TextEncoding::Utf8 ? Text::NotUtf8
                                                                 : Text::NotCp949Text;
        Refuse(guess.badLine, say_(why));
        return false;
    }
    encoding_ = *guess.encoding;
    Begin(Step::Rows);
    if (!FindSeparator() || !Read(Pass::Size, table)) return false;

    // Sizing counted the good rows alone, so the table is never larger than
    // the register they make, and a file with none needs no table at all.
    const std::int64_t rows = rowsWithSlot_ + rowsWithoutSlot_;
    if (rows == 0 && !problems_.Empty()) return false;
    if (!slotsGiven_) {
        // 100 slots as on a first run of the window, or as many as the rows need.
        slots = std::max<std::int64_t>({100, highestSlot_ + 1, rows});
        if (slots > kMostSlots) {
            Refuse(1, say_(Text::TooManyRows, {rows, kMostSlots}));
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
    // One step, though it may read the file twice.
    Begin(Step::Placing);
    // A pass that would find no row of its kind is left out.
    if ((rowsWithSlot_ == 0 || Read(Pass::WithSlot, table)) &&
        (rowsWithoutSlot_ == 0 || Read(Pass::WithoutSlot, table))) {
        book_->ForEachDuplicate([this](const SlotBook::Duplicate& duplicate) {
            Refuse(duplicate.line,
                   say_(Text::DuplicateNumber, {duplicate.no, duplicate.firstLine}));
        });
    }
    book_->Clear();
    book_.reset();
    if (!problems_.Empty()) return false;
    // The rows were placed straight into the slots; the table's index of
    // numbers and empty slots learns of them now.
    table.Reindex();
    return true;
}

bool RegisterImport::Read(Pass pass, CStudent& table) {
    CsvReader reader(OpenText(), separator_);
    std::vector<std::string> row;
    CsvReader::Result result = reader.Next(row);
    // The header was read before; a file that no longer has it has changed.
    if (result == CsvReader::Result::End ||
        (result == CsvReader::Result::Row && ReadHeader(row, columns_))) {
        Refuse(1, say_(Text::FileChanged));
        return false;
    }
    if (result == CsvReader::Result::Row) {
        while ((result = reader.Next(row)) == CsvReader::Result::Row) {
            line_ = reader.RowLine();
            std::int32_t slot = -1;
            const std::optional<RowProblem> problem =
                ReadSlot(row, columns_, slotLimit_, slotsGiven_, slot);
            if (problem) {
                // Said once, while sizing; the later passes leave the row out.
                if (pass == Pass::Size) Refuse(line_, ProblemText(*problem, say_));
                continue;
            }
            if (pass == Pass::Size) {
                Size(row, slot);
            } else if (pass == Pass::WithSlot && slot >= 0) {
                PlaceWithSlot(row, slot, table);
            } else if (pass == Pass::WithoutSlot && slot < 0) {
                PlaceWithoutSlot(row, table);
            }
        }
    }
    if (result == CsvReader::Result::Error) {
        // Said once: the same file breaks in the same place every time.
        if (pass == Pass::Size) Refuse(reader.ErrorLine(), ProblemText(reader.Error(), say_));
        return false;
    }
    return true;
}

void RegisterImport::Size(const std::vector<std::string>& row, std::int32_t slot) {
    // The whole row is judged here, once: a refused row must not size the
    // table, and the placing passes leave it out without a word.
    StudentRecord record;
    const std::vector<RowProblem> problems = ReadStudent(row, columns_, encode_, record);
    if (!problems.empty()) return Refuse(line_, ProblemText(problems, say_));
    ++(slot >= 0 ? rowsWithSlot_ : rowsWithoutSlot_);
    highestSlot_ = std::max<std::int64_t>(highestSlot_, slot);
}

void RegisterImport::PlaceWithSlot(const std::vector<std::string>& row, std::int32_t slot,
                                   CStudent& table) {
    StudentRecord record;
    if (!ReadStudent(row, columns_, encode_, record).empty()) return;  // said while sizing
    // Sizing saw every slot, unless the file changed since.
    if (slot >= table.count) return Refuse(line_, say_(Text::FileChanged));
    if (table.data[slot].used != 0) {
        return Refuse(line_, say_(Text::SlotTaken, {slot, book_->LineOf(slot)}));
    }
    book_->Place(slot, record, line_);
    ++students_;
}

void RegisterImport::PlaceWithoutSlot(const std::vector<std::string>& row, CStudent& table) {
    StudentRecord record;
    if (!ReadStudent(row, columns_, encode_, record).empty()) return;  // said while sizing
    // Slots fill from the front, so the search goes on where the last one ended.
    while (firstMaybeEmpty_ < table.count && table.data[firstMaybeEmpty_].used != 0) {
        ++firstMaybeEmpty_;
    }
    if (firstMaybeEmpty_ == table.count) {
        return Refuse(line_, say_(Text::NoEmptySlot, {table.count}));
    }
    book_->Place(firstMaybeEmpty_, record, line_);
    ++students_;
}
