/*
 * Tries each separator on the first row alone and returns at the first reading that ReadHeader
 * accepts, or at once when there is no row. The source is opened anew for each attempt, because
 * the reader before has already drawn from its own.
 */
#include "HeaderSeparator.h"

#include <optional>
#include <string>
#include <vector>

HeaderFound FindHeader(const std::function<CsvReader::Source()>& open) {
    // When no separator makes a header, the comma's reading says what is wrong.
    std::optional<HeaderFound> first;
    for (char separator : {',', ';', '\t'}) {
        CsvReader reader(open(), separator);
        std::vector<std::string> row;
        const CsvReader::Result result = reader.Next(row);
        HeaderFound found;
        found.separator = separator;
        if (result == CsvReader::Result::End) {
            found.kind = HeaderFound::Kind::Empty;
            return found;
        }
        if (result == CsvReader::Result::Error) {
            found.kind = HeaderFound::Kind::Syntax;
            found.syntax = reader.Error();
            found.line = reader.ErrorLine();
        } else {
            found.header = ReadHeader(row, found.columns);
            if (!found.header) return found;
            found.kind = HeaderFound::Kind::NotHeader;
            found.line = reader.RowLine();
        }
        if (!first) first = std::move(found);
    }
    // Set by now: a pass that did not return has stored its result.
    return *first;
}
