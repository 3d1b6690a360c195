// The CSV reader on its own: RFC 4180 fields, line numbers and errors, with
// the input handed over whole and one byte at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CsvReader.h"

namespace {

// The line is the one the row starts on, counted from 1; with blank lines or quoted line breaks it
// differs from the row's place in the list.
struct Row {
    long long line;
    std::vector<std::string> fields;
};

struct Outcome {
    std::vector<Row> rows;
    long long errorLine = 0;
    CsvReader::Problem error = CsvReader::Problem::None;
};

// Runs the reader to its end or first error over a source that hands out at most chunk bytes a
// call. A chunk of 1 splits every pair the reader must recognise across two calls: CRLF, a doubled
// quote, the bytes of the byte-order mark. The source returns 0 once the text is used up, which
// tells the reader that the input has ended.
Outcome Read(const std::string& text, std::size_t chunk, std::size_t keep = CsvReader::kEveryField,
             char separator = ',') {
    std::size_t at = 0;
    CsvReader reader(
        [&](char* buffer, std::size_t size) {
            const std::size_t n = std::min({size, chunk, text.size() - at});
            std::memcpy(buffer, text.data() + at, n);
            at += n;
            return n;
        },
        separator);
    Outcome outcome;
    std::vector<std::string> fields;
    CsvReader::Result result;
    while ((result = reader.Next(fields, keep)) == CsvReader::Result::Row) {
        // RowLine is asked for before the next call to Next moves on, and the fields are copied
        // because the same vector is filled again for the following row.
        outcome.rows.push_back(Row{reader.RowLine(), fields});
    }
    if (result == CsvReader::Result::Error) {
        outcome.errorLine = reader.ErrorLine();
        outcome.error = reader.Error();
    }
    return outcome;
}

struct Case {
    const char* what;
    std::string text;
    std::vector<Row> rows;
};

TEST(CsvReaderTest, ReadsRowsAndTheLinesTheyStartOn) {
    const Case cases[] = {
        {"LF", "a,b\n1,2\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"CRLF, no break at the end", "a,b\r\n1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"a lone CR ends a row", "a\r1\r", {{1, {"a"}}, {2, {"1"}}}},
        {"byte-order mark skipped",
         "\xEF\xBB\xBF"
         "a,b\n",
         {{1, {"a", "b"}}}},
        {"a mark later is text", "a\n\xEF\xBB\xBF\n", {{1, {"a"}}, {2, {"\xEF\xBB\xBF"}}}},
        {"a character that begins as the mark does is text",
         "\xEF\xBB\x80,b\n",
         {{1, {"\xEF\xBB\x80", "b"}}}},
        {"the mark's first two bytes alone are text", "\xEF\xBB\n", {{1, {"\xEF\xBB"}}}},
        {"empty fields", ",\n,,x\n", {{1, {"", ""}}, {2, {"", "", "x"}}}},
        {"blank lines skipped", "\n\na\r\n\r\nb\n\n", {{3, {"a"}}, {5, {"b"}}}},
        {"quoted comma and quote", "\"a,b\",\"say \"\"hi\"\"\"\n", {{1, {"a,b", "say \"hi\""}}}},
        {"quoted line breaks count as lines",
         "\"x\r\ny\nz\",1\n2,3\n",
         {{1, {"x\r\ny\nz", "1"}}, {4, {"2", "3"}}}},
        {"an empty quoted field", "\"\",a\n", {{1, {"", "a"}}}},
        {"blanks are kept", " a , b \n", {{1, {" a ", " b "}}}},
        {"UTF-8 and other bytes pass unchanged",
         "\xEA\xB9\x80,\x80\xFF\n",
         {{1, {"\xEA\xB9\x80", "\x80\xFF"}}}},
    };
    for (const Case& c : cases) {
        // The large chunk is longer than any of these texts, so it sets no limit and the reader's
        // own buffer size decides.
        for (std::size_t chunk : {std::size_t(1), std::size_t(1) << 20}) {
            const Outcome outcome = Read(c.text, chunk);
            // These three must stop the test on failure: the loop below indexes both lists by the
            // expected number of rows.
            ASSERT_EQ(outcome.error, CsvReader::Problem::None) << c.what;
            ASSERT_EQ(outcome.rows.size(), c.rows.size()) << c.what;
            for (std::size_t i = 0; i < c.rows.size(); ++i) {
                EXPECT_EQ(outcome.rows[i].line, c.rows[i].line) << c.what << ", row " << i;
                EXPECT_EQ(outcome.rows[i].fields, c.rows[i].fields) << c.what << ", row " << i;
            }
        }
    }
}

// With keep set to 1, the field at index 1 is stored and the others come back empty. They still
// hold their places, so the first row has three entries and column positions stay valid.
TEST(CsvReaderTest, KeepsOneFieldWhenAskedTo) {
    const Outcome outcome = Read("a,\"b,\"\"c\",d\n1,2\n", 1, 1);
    ASSERT_EQ(outcome.rows.size(), 2u);
    EXPECT_EQ(outcome.rows[0].fields, (std::vector<std::string>{"", "b,\"c", ""}));
    EXPECT_EQ(outcome.rows[1].fields, (std::vector<std::string>{"", "2"}));
    // A field left out is still read by the rules.
    EXPECT_EQ(Read("a,b\nx\"y,1\n", 1, 1).error, CsvReader::Problem::QuoteInsideField);
}

// A comma is plain text once another separator is set: d,e stays one field without quotes. The
// chosen separator inside quotes is text as well.
TEST(CsvReaderTest, ReadsSemicolonsAndTabsAsTheSeparatorWhenTold) {
    const struct {
        char separator;
        std::string text;
        std::vector<std::string> fields;
    } cases[] = {
        {';', "a;\"b;c\";d,e\n", {"a", "b;c", "d,e"}},
        {'\t', "a\t\"b\tc\"\td,e;f\n", {"a", "b\tc", "d,e;f"}},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Read(c.text, 1, CsvReader::kEveryField, c.separator);
        ASSERT_EQ(outcome.error, CsvReader::Problem::None);
        ASSERT_EQ(outcome.rows.size(), 1u);
        EXPECT_EQ(outcome.rows[0].fields, c.fields);
    }
}

TEST(CsvReaderTest, StopsAtTheFirstMalformedPlaceAndNamesItsLine) {
    const struct {
        std::string text;
        long long line;
        CsvReader::Problem error;
    } cases[] = {
        {"a\n\"open\nstill open", 2, CsvReader::Problem::QuoteNeverClosed},
        {"a\n\"x\"y\n", 2, CsvReader::Problem::TextAfterQuote},
        {"a\nab\"c\n", 2, CsvReader::Problem::QuoteInsideField},
        {"a\n \"b\"\n", 2, CsvReader::Problem::QuoteInsideField},
        {"a\n" + std::string(CsvReader::kMaxRowBytes + 10, 'x') + "\n", 2,
         CsvReader::Problem::RowTooLong},
        {"a\n\"" + std::string(CsvReader::kMaxRowBytes + 10, 'x') + "\"\n", 2,
         CsvReader::Problem::RowTooLong},
    };
    for (const auto& c : cases) {
        for (std::size_t chunk : {std::size_t(1), std::size_t(1) << 20}) {
            const Outcome outcome = Read(c.text, chunk);
            // The message shows just the first 20 bytes, since two of the texts are longer than
            // the row limit.
            EXPECT_EQ(outcome.error, c.error) << c.text.substr(0, 20);
            EXPECT_EQ(outcome.errorLine, c.line) << c.text.substr(0, 20);
            // The good row before the malformed one has already been handed over by then, so a
            // caller must expect rows first and an error later.
            EXPECT_EQ(outcome.rows.size(), 1u);
        }
    }
}

}  // namespace
