// The rows export writes, read back by the reader and the row rules that
// import uses: every name a record can hold comes back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Cp949Bytes.h"
#include "Cp949Cache.h"
#include "CsvReader.h"
#include "CsvRows.h"
#include "ImportRow.h"

namespace {

// Takes the name as bytes with a length and cuts it to the field. A name that fills the field has
// no terminating zero, so it must not be read as a C string.
StudentRecord Student(std::int32_t no, const std::string& nameBytes, std::int32_t age) {
    StudentRecord record;
    record.used = 1;
    record.no = no;
    std::memcpy(record.name, nameBytes.data(), std::min(nameBytes.size(), sizeof(record.name)));
    record.age = age;
    return record;
}

// The source owns a copy of the text and its own position, so it stays valid after the argument is
// gone.
CsvReader::Source Text(const std::string& text) {
    return [text, at = std::size_t(0)](char* buffer, std::size_t size) mutable {
        const std::size_t n = std::min(size, text.size() - at);
        std::memcpy(buffer, text.data() + at, n);
        at += n;
        return n;
    };
}

TEST(CsvRowsTest, RowsComeBackAsTheSameStudents) {
    // The smallest 32-bit number is written as a subtraction because 2147483648 does not fit an
    // int. The names starting with =, @, a tab or an apostrophe test that any mark export adds is
    // taken off again, and nothing more.
    const std::vector<StudentRecord> students = {
        Student(17, Cp949("김철수"), 20),
        Student(-2147483647 - 1, "Lee, \"Jr\"", 2147483647),
        Student(3, "two\r\nlines\nand\rmore", -5),
        Student(4, "  blanks  ", 1),
        Student(5, Cp949("漢字 한자 ①"), 30),
        Student(6, std::string(99, 'x'), 40),
        Student(7, "=1+2;\t'tab'", 41),
        Student(8, "@SUM(A1)", 42),
        Student(9, "\tx", 43),
        Student(10, "'=x", 44),
        Student(11, "''+x", 45),
        Student(12, "'", 46),
    };
    Cp949Cache codec;
    std::string text(kCsvHeaderRow);
    for (std::size_t i = 0; i < students.size(); ++i) {
        // Slots go up in threes, so student 2 is in slot 6: a slot mixed up with the row's index
        // or the student's number would show.
        EXPECT_TRUE(AppendCsvRow(static_cast<std::int32_t>(i * 3), students[i], codec, text)) << i;
    }

    CsvReader reader(Text(text));
    std::vector<std::string> row;
    // The header must be read first, as it fills the columns that ReadSlot and ReadStudent use to
    // find their fields.
    ASSERT_EQ(reader.Next(row), CsvReader::Result::Row);
    ImportColumns columns;
    ASSERT_FALSE(ReadHeader(row, columns));
    const Cp949Encoder encode = [&](std::string_view utf8) { return codec.Encode(utf8); };
    for (std::size_t i = 0; i < students.size(); ++i) {
        ASSERT_EQ(reader.Next(row), CsvReader::Result::Row) << i;
        // Starts at a value no row holds, so a slot left unset fails the check below.
        std::int32_t slot = -1;
        EXPECT_FALSE(ReadSlot(row, columns, 100, true, slot)) << i;
        EXPECT_EQ(slot, static_cast<std::int32_t>(i * 3));
        StudentRecord record;
        EXPECT_TRUE(ReadStudent(row, columns, encode, record).empty()) << i;
        EXPECT_EQ(std::memcmp(&record, &students[i], sizeof(record)), 0) << row[2];
    }
    // One name contains line breaks; reaching the end here shows that it did not spill into extra
    // rows.
    EXPECT_EQ(reader.Next(row), CsvReader::Result::End);
}

TEST(CsvRowsTest, SaysWhenANameHadBytesThatAreNoCharacter) {
    Cp949Cache codec;
    std::string row;
    EXPECT_FALSE(AppendCsvRow(4, Student(1, "a\xFF", 2), codec, row));
    // The row is appended even though the call returned false. The byte FF comes out as EF BF BD,
    // the UTF-8 form of the replacement character U+FFFD.
    EXPECT_EQ(row, "4,1,a\xEF\xBF\xBD,2\r\n");
}

}  // namespace
