/*
 * Collects student records from separated rows. ReadPastedRows wraps its text as a tab-separated
 * source and leaves the rest to ReadStudentRows, which settles the columns, passes each row
 * through ReadStudent and refuses a number already taken by an accepted row. A bad row is reported
 * and skipped, but a syntax error ends the reading with the earlier students kept. The students
 * and lines vectors grow together, so one index means the same row in both.
 */
#include "PastedRows.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "HeaderRow.h"
#include "RegisterSize.h"

namespace {

// The columns of rows that come without a header.
ImportColumns PlainColumns() {
    ImportColumns columns;
    columns.number = 0;
    columns.name = 1;
    columns.age = 2;
    columns.count = 3;
    columns.needed = 3;
    return columns;
}

}  // namespace

PastedRows ReadPastedRows(const std::string& text, const Cp949Encoder& encode, std::size_t keep) {
    std::size_t at = 0;
    CsvReader reader(
        [&](char* buffer, std::size_t size) {
            const std::size_t n = std::min(size, text.size() - at);
            std::memcpy(buffer, text.data() + at, n);
            at += n;
            return n;
        },
        '\t');
    PastedRows pasted;
    ReadStudentRows(reader, std::nullopt, encode, keep, pasted, LinesIn(text));
    return pasted;
}

std::size_t LinesIn(const std::string& text) {
    // The last line needs no line break, hence the 1 added: a text with one break counts as 2.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

void ReadStudentRows(CsvReader& reader, std::optional<ImportColumns> named,
                     const Cp949Encoder& encode, std::size_t keep, PastedRows& pasted,
                     std::size_t rowsAtMost) {
    auto problem = [&](PasteProblem found) {
        // Past the limit only the count goes on, so problemCount can exceed problems.size().
        if (pasted.problems.size() < keep) pasted.problems.push_back(std::move(found));
        ++pasted.problemCount;
    };

    std::vector<std::string> row;
    ImportColumns columns = named ? *named : PlainColumns();
    bool first = !named;
    std::unordered_map<std::int32_t, long long> lineOfNumber;
    // Grown once, not as the rows come: a million rows are a fifth of a
    // gigabyte. No more than a register's slots, whatever the lines.
    const auto sized = std::min<std::size_t>(rowsAtMost, kMostSlots);
    pasted.students.reserve(sized);
    pasted.lines.reserve(sized);
    lineOfNumber.reserve(sized);
    for (;;) {
        const CsvReader::Result result = reader.Next(row);
        if (result == CsvReader::Result::End) break;
        if (result == CsvReader::Result::Error) {
            PasteProblem syntax;
            syntax.kind = PasteProblem::Kind::Syntax;
            syntax.line = reader.ErrorLine();
            syntax.syntax = reader.Error();
            problem(std::move(syntax));
            break;
        }
        const long long line = reader.RowLine();
        if (first) {
            first = false;
            // A separate value, because ReadHeader resets and may part fill its output even when
            // it fails; columns then still holds the plain layout, and the row is read as a
            // student.
            ImportColumns header;
            if (!ReadHeader(row, header)) {
                columns = header;
                continue;
            }
        }
        StudentRecord record;
        const std::vector<RowProblem> faults = ReadStudent(row, columns, encode, record);
        for (const RowProblem& fault : faults) {
            PasteProblem found;
            found.line = line;
            found.row = fault;
            problem(std::move(found));
        }
        if (!faults.empty()) continue;
        const auto [earlier, added] = lineOfNumber.emplace(record.no, line);
        if (!added) {
            PasteProblem twice;
            twice.kind = PasteProblem::Kind::NumberTwice;
            twice.line = line;
            twice.number = record.no;
            twice.firstLine = earlier->second;
            problem(std::move(twice));
            continue;
        }
        record.used = 1;
        pasted.students.push_back(record);
        pasted.lines.push_back(line);
    }
}
