/*
 * Turns the bytes of a CSV file into rows in three passes of reading: guess the encoding, find the
 * header and its separator, then read the students. Each pass starts again from the first byte
 * through a new source. A file that fails one of the first two yields a single problem and no
 * rows.
 */
#include "CsvFileRows.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "Cp949Cache.h"
#include "CsvEncoding.h"
#include "HeaderSeparator.h"

namespace {

// The source refers to `bytes` without copying them, so the string must outlive it. At the end `n`
// is 0, which tells readers to stop.
CsvReader::Source SourceOf(const std::string& bytes) {
    return [&bytes, at = std::size_t{0}](char* buffer, std::size_t size) mutable {
        const std::size_t n = std::min(size, bytes.size() - at);
        std::memcpy(buffer, bytes.data() + at, n);
        at += n;
        return n;
    };
}

void Refuse(PastedRows& rows, PasteProblem problem) {
    rows.problems.push_back(std::move(problem));
    rows.problemCount = 1;
}

}  // namespace

PastedRows ReadCsvFileRows(const std::string& bytes, Cp949Cache& codec, std::size_t keep) {
    PastedRows rows;
    const EncodingGuess guess =
        GuessEncoding([&bytes] { return SourceOf(bytes); }, std::nullopt, codec);
    if (!guess.encoding) {
        PasteProblem problem;
        problem.kind = PasteProblem::Kind::Encoding;
        problem.line = guess.badLine;
        problem.expected = guess.expected;
        Refuse(rows, std::move(problem));
        return rows;
    }
    // Sources are used up by reading, so FindHeader and the CsvReader below each need their own.
    const auto text = [&]() {
        return *guess.encoding == TextEncoding::Utf8 ? SourceOf(bytes)
                                                     : Cp949ToUtf8(SourceOf(bytes), codec);
    };

    const HeaderFound found = FindHeader(text);
    PasteProblem problem;
    problem.line = found.line;
    switch (found.kind) {
        case HeaderFound::Kind::Header: {
            CsvReader reader(text(), found.separator);
            std::vector<std::string> header;
            // Takes the header row off, so that ReadStudentRows starts at the row after it.
            reader.Next(header);
            ReadStudentRows(
                reader, found.columns,
                [&codec](std::string_view utf8) { return codec.Encode(utf8); }, keep, rows,
                LinesIn(bytes));
            return rows;
        }
        // An empty result is not a problem: no rows and nothing reported.
        case HeaderFound::Kind::Empty:
            return rows;
        case HeaderFound::Kind::Syntax:
            problem.kind = PasteProblem::Kind::Syntax;
            problem.syntax = found.syntax;
            break;
        case HeaderFound::Kind::NotHeader:
            problem.kind = PasteProblem::Kind::Header;
            problem.header = found.header;
            break;
    }
    // Only the syntax and missing header cases get here.
    Refuse(rows, std::move(problem));
    return rows;
}
