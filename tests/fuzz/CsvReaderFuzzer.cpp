// Any bytes through the CSV reader: it ends, with rows or one error, holds no
// row longer than its limit, numbers rows from line 1 upwards, and reads the
// same whether the bytes come whole or in small pieces, and whether it keeps
// every field or one, with commas and with the separator the input picks.
// The same bytes through the guess of their encoding: the same answer in any
// pieces, UTF-8 exactly when they are, and code page 949 that becomes UTF-8.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Cp949Cache.h"
#include "CsvEncoding.h"
#include "CsvReader.h"
#include "Require.h"
#include "Utf8.h"

namespace {

// One reading of the input, kept so that two readings can be compared. rows[i] starts on line
// lines[i]; error stays None and errorLine 0 when the input ends without an error, and rows read
// before an error are kept.
struct Reading {
    std::vector<std::vector<std::string>> rows;
    std::vector<long long> lines;
    CsvReader::Problem error = CsvReader::Problem::None;
    long long errorLine = 0;
};

// The bytes, handed on at most `piece` at a time.
CsvReader::Source Pieces(const std::uint8_t* data, std::size_t size, std::size_t piece) {
    // The closure carries its own position, so each call of Pieces starts again at the first byte.
    // A return of 0 means the end, so `piece` must be at least 1. Five bytes with a piece of 2
    // come as 2, 2, 1, then 0.
    return [data, size, piece, at = std::size_t(0)](char* buffer, std::size_t room) mutable {
        const std::size_t n = std::min({room, piece, size - at});
        // For an empty input `data` may be null, which memcpy must not be given even for no bytes.
        if (n > 0) std::memcpy(buffer, data + at, n);
        at += n;
        return n;
    };
}

Reading Read(const std::uint8_t* data, std::size_t size, std::size_t piece, char separator,
             std::size_t keep = CsvReader::kEveryField) {
    CsvReader reader(Pieces(data, size, piece), separator);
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
        // Real lines count from 1, which leaves 0 in errorLine to mean that no error was met.
        Require(reading.error != CsvReader::Problem::None && reading.errorLine >= 1,
                "an error says what and where");
    }
    return reading;
}

void CheckReader(const std::uint8_t* data, std::size_t size, char separator) {
    // The reading the others are held against. size + 1 keeps the piece above 0 for an empty input
    // and leaves the reader's own room as the limit.
    const Reading whole = Read(data, size, size + 1, separator);
    long long previous = 0;
    for (std::size_t i = 0; i < whole.rows.size(); ++i) {
        // Strictly later, so two rows never share a line, while gaps between rows are allowed.
        Require(whole.lines[i] > previous, "rows start on later and later lines");
        previous = whole.lines[i];
        std::size_t bytes = 0;
        for (const std::string& field : whole.rows[i]) bytes += field.size();
        Require(bytes <= CsvReader::kMaxRowBytes, "no row is longer than the limit");
        Require(!whole.rows[i].empty(), "a row has a field");
    }

    // A piece of 1 to 7 bytes, so that ends of pieces can fall inside a field or a line end: a
    // first byte of 9 gives 1 + 2 = 3. The byte stays part of the input.
    const std::size_t piece = size > 0 ? 1 + data[0] % 7 : 1;
    const Reading pieces = Read(data, size, piece, separator);
    Require(pieces.rows == whole.rows && pieces.lines == whole.lines,
            "the same rows whatever the pieces");
    Require(pieces.error == whole.error && pieces.errorLine == whole.errorLine,
            "the same error whatever the pieces");

    // A field index of 0 to 3. It may lie past a row's last field; then the loop below expects
    // every field of that row empty.
    const std::size_t keep = size > 1 ? data[1] % 4 : 0;
    const Reading one = Read(data, size, size + 1, separator, keep);
    Require(
        one.lines == whole.lines && one.error == whole.error && one.errorLine == whole.errorLine,
        "the same rows and error when keeping one field");
    // Read adds to rows and lines together, so the equal lines required above also mean equally
    // many rows, and one.rows[i] exists.
    for (std::size_t i = 0; i < whole.rows.size(); ++i) {
        Require(one.rows[i].size() == whole.rows[i].size(), "as many fields when keeping one");
        for (std::size_t k = 0; k < whole.rows[i].size(); ++k) {
            Require(one.rows[i][k] == (k == keep ? whole.rows[i][k] : std::string()),
                    "the kept field whole, the others empty");
        }
    }
}

// Collects what a source gives until it returns 0. Text longer than the buffer takes several
// calls, so a converting source must carry on from one call to the next.
std::string Drain(CsvReader::Source source) {
    std::string text;
    char buffer[300];
    while (const std::size_t n = source(buffer, sizeof(buffer))) text.append(buffer, n);
    return text;
}

void CheckEncoding(const std::uint8_t* data, std::size_t size, Cp949Cache& codec) {
    const std::size_t piece = size > 0 ? 1 + data[size - 1] % 5 : 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    long long lines = 1;
    for (std::size_t i = 0; i < size; ++i) {
        // A CR directly before an LF is not counted, so CRLF is one line end: "a\r\nb\rc" has 3
        // lines. A line end as the last byte opens one more line.
        lines += bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == size || bytes[i + 1] != '\n'));
    }
    long long bad[2] = {};
    for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Cp949}) {
        const long long whole = FirstBadLine(Pieces(data, size, size + 1), encoding, codec);
        Require(FirstBadLine(Pieces(data, size, piece), encoding, codec) == whole,
                "the same bad line whatever the pieces");
        Require(whole >= 0 && whole <= lines, "a bad line is a line of the file");
        // Index 0 holds the answer for UTF-8, 1 the one for code page 949; 0 as a value means no
        // bad line.
        bad[encoding == TextEncoding::Cp949] = whole;
    }
    Require((bad[0] == 0) == IsUtf8(bytes), "UTF-8 exactly when the bytes are");
    if (bad[1] == 0) {
        const std::string text = Drain(Cp949ToUtf8(Pieces(data, size, size + 1), codec));
        Require(IsUtf8(text), "code page 949 becomes UTF-8");
        Require(Drain(Cp949ToUtf8(Pieces(data, size, piece), codec)) == text,
                "the same text whatever the pieces");
    }

    // Gives a fresh source at each call, so the guess can read the input from its start more than
    // once.
    auto open = [&] { return Pieces(data, size, piece); };
    const EncodingGuess guess = GuessEncoding(open, std::nullopt, codec);
    const bool marked = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    if (marked || bad[0] == 0) {
        // The mark settles the matter: marked bytes that are not valid UTF-8 must give no
        // encoding, even if they would pass as code page 949.
        Require(guess.encoding == (bad[0] == 0 ? std::optional(TextEncoding::Utf8) : std::nullopt),
                "a mark or valid UTF-8 is read as UTF-8");
    } else if (bad[1] == 0) {
        Require(guess.encoding == TextEncoding::Cp949, "else valid code page 949 as that");
    } else {
        Require(!guess.encoding && guess.badLine == std::max(bad[0], bad[1]),
                "else neither, at the line where the better reading broke");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Kept from one input to the next, so what earlier inputs left in the cache must not change
    // later answers.
    static Cp949Cache codec;
    const char separators[] = {',', ';', '\t'};
    CheckReader(data, size, ',');
    // Inputs shorter than 3 bytes pick the comma, which has already been checked, so they get no
    // second pass.
    const char picked = separators[size > 2 ? data[2] % 3 : 0];
    if (picked != ',') CheckReader(data, size, picked);
    CheckEncoding(data, size, codec);
    return 0;
}
