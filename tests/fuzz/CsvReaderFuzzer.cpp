// Any bytes through the CSV reader: it ends, with rows or one error, holds no
// row longer than its limit, numbers rows from line 1 upwards, and reads the
// same whether the bytes come whole or in small pieces, and whether it keeps
// every field or one.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CsvReader.h"
#include "Require.h"

namespace {

struct Reading {
    std::vector<std::vector<std::string>> rows;
    std::vector<long long> lines;
    std::string error;
    long long errorLine = 0;
};

Reading Read(const std::uint8_t* data, std::size_t size, std::size_t piece,
             std::size_t keep = CsvReader::kEveryField) {
    std::size_t at = 0;
    CsvReader reader([&](char* buffer, std::size_t room) {
        const std::size_t n = std::min({room, piece, size - at});
        if (n > 0) std::memcpy(buffer, data + at, n);
        at += n;
        return n;
    });
    Reading reading;
    std::vector<std::string> fields;
    CsvReader::Result result;
    while ((result = reader.Next(fields, keep)) == CsvReader::Result::Row) {
        reading.rows.push_back(fields);
        reading.lines.push_back(reader.RowLine());
    }
    Require(reader.Next(fields) == result, "the end or an error stays");
    if (result == CsvReader::Result::Error) {
        reading.error = reader.Error();
        reading.errorLine = reader.ErrorLine();
        Require(!reading.error.empty() && reading.errorLine >= 1, "an error says what and where");
    }
    return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Reading whole = Read(data, size, size + 1);
    long long previous = 0;
    for (std::size_t i = 0; i < whole.rows.size(); ++i) {
        Require(whole.lines[i] > previous, "rows start on later and later lines");
        previous = whole.lines[i];
        std::size_t bytes = 0;
        for (const std::string& field : whole.rows[i]) bytes += field.size();
        Require(bytes <= CsvReader::kMaxRowBytes, "no row is longer than the limit");
        Require(!whole.rows[i].empty(), "a row has a field");
    }

    const std::size_t piece = size > 0 ? 1 + data[0] % 7 : 1;
    const Reading pieces = Read(data, size, piece);
    Require(pieces.rows == whole.rows && pieces.lines == whole.lines,
            "the same rows whatever the pieces");
    Require(pieces.error == whole.error && pieces.errorLine == whole.errorLine,
            "the same error whatever the pieces");

    const std::size_t keep = size > 1 ? data[1] % 4 : 0;
    const Reading one = Read(data, size, size + 1, keep);
    Require(
        one.lines == whole.lines && one.error == whole.error && one.errorLine == whole.errorLine,
        "the same rows and error when keeping one field");
    for (std::size_t i = 0; i < whole.rows.size(); ++i) {
        Require(one.rows[i].size() == whole.rows[i].size(), "as many fields when keeping one");
        for (std::size_t k = 0; k < whole.rows[i].size(); ++k) {
            Require(one.rows[i][k] == (k == keep ? whole.rows[i][k] : std::string()),
                    "the kept field whole, the others empty");
        }
    }
    return 0;
}
