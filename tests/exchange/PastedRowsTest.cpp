// A spreadsheet's rows as the clipboard holds them when they are copied:
// cells separated by tabs, lines ending in CRLF or LF, often an empty line
// after the last. The CSV reader takes them with a tab as the separator, and
// the header row is known by the same rules as a file's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CsvReader.h"
#include "HeaderRow.h"

namespace {

TEST(PastedRowsTest, TabSeparatedRowsUnderAHeaderInEitherLanguage) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"Korean, CRLF", "학번\t이름\t나이\r\n17\t김철수, 주니어\t20\r\n18\t이영희\t21\r\n"},
        {"Korean, CRLF, an empty line after",
         "학번\t이름\t나이\r\n17\t김철수, 주니어\t20\r\n18\t이영희\t21\r\n\r\n"},
        {"English, LF, an empty line after",
         "Number\tName\tAge\n17\t김철수, 주니어\t20\n18\t이영희\t21\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t at = 0;
        CsvReader reader(
            [&](char* buffer, std::size_t size) {
                const std::size_t n = std::min(size, c.text.size() - at);
                std::memcpy(buffer, c.text.data() + at, n);
                at += n;
                return n;
            },
            '\t');
        std::vector<std::string> row;
        ASSERT_EQ(reader.Next(row), CsvReader::Result::Row);
        ImportColumns columns;
        EXPECT_FALSE(ReadHeader(row, columns));
        EXPECT_EQ(columns.number, 0);
        EXPECT_EQ(columns.name, 1);
        EXPECT_EQ(columns.age, 2);

        ASSERT_EQ(reader.Next(row), CsvReader::Result::Row);
        EXPECT_EQ(row, (std::vector<std::string>{"17", "김철수, 주니어", "20"}));
        ASSERT_EQ(reader.Next(row), CsvReader::Result::Row);
        EXPECT_EQ(row, (std::vector<std::string>{"18", "이영희", "21"}));
        EXPECT_EQ(reader.Next(row), CsvReader::Result::End);
    }
}

}  // namespace
