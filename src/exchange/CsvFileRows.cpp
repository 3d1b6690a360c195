#include "CsvFileRows.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "Cp949Cache.h"
#include "CsvEncoding.h"

namespace {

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
    const auto text = [&]() {
        return *guess.encoding == TextEncoding::Utf8 ? SourceOf(bytes)
                                                     : Cp949ToUtf8(SourceOf(bytes), codec);
    };

    // The first separator that makes the first row a header; when none does,
    // the comma's reading says what is wrong.
    std::optional<PasteProblem> firstProblem;
    for (char separator : {',', ';', '\t'}) {
        CsvReader reader(text(), separator);
        std::vector<std::string> row;
        const CsvReader::Result result = reader.Next(row);
        if (result == CsvReader::Result::End) return rows;
        PasteProblem problem;
        if (result == CsvReader::Result::Error) {
            problem.kind = PasteProblem::Kind::Syntax;
            problem.line = reader.ErrorLine();
            problem.syntax = reader.Error();
        } else {
            ImportColumns columns;
            problem.header = ReadHeader(row, columns);
            if (!problem.header) {
                ReadStudentRows(
                    reader, columns, [&codec](std::string_view utf8) { return codec.Encode(utf8); },
                    keep, rows, LinesIn(bytes));
                return rows;
            }
            problem.kind = PasteProblem::Kind::Header;
            problem.line = reader.RowLine();
        }
        if (!firstProblem) firstProblem = std::move(problem);
    }
    Refuse(rows, std::move(*firstProblem));
    return rows;
}
