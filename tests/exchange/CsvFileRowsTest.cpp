// A CSV file's students as the window imports them, and the window's export
// in code page 949, which the file's reader takes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CStudent.h"
#include "Cp949Cache.h"
#include "CsvFileRows.h"
#include "RecordFixtures.h"
#include "RegisterExport.h"

namespace {

// "김철수" in code page 949.
const std::string kKimCp949 = "\xB1\xE8\xC3\xB6\xBC\xF6";

TEST(CsvFileRowsTest, FindsTheEncodingAndTheSeparatorOrSaysWhereTheFileGoesWrong) {
    using Kind = PasteProblem::Kind;
    // A line of 0 means no problem is expected, and the problem kind beside it is then ignored.
    // The header-only and empty files are such cases: no students, but nothing wrong either.
    const struct {
        const char* what;
        std::string bytes;
        std::size_t students;
        Kind problem;  // of the first problem, when there is one
        long long line;
    } cases[] = {
        {"UTF-8 with its mark, commas", "\xEF\xBB\xBFnumber,name,age\r\n1,김철수,20\r\n", 1,
         Kind::Row, 0},
        {"a UTF-8 header over code page 949 rows",
         "학번\t이름\t나이\n"
         "1\t" +
             kKimCp949 + "\t20\n2\tlee\t21\n",
         0, Kind::Encoding, 2},
        {"code page 949 throughout, semicolons",
         "slot;number;name;age\n;1;" + kKimCp949 + ";20\n;2;lee;21\n", 2, Kind::Row, 0},
        {"tabs", "number\tname\tage\n1\tkim\t20\n", 1, Kind::Row, 0},
        {"no header", "1,kim,20\n", 0, Kind::Header, 1},
        {"a quote never closed", "number,name,age\n1,\"kim,20\n", 0, Kind::Syntax, 2},
        {"a bad row among good ones", "number,name,age\n1,kim,20\n0,lee,21\n", 1, Kind::Row, 3},
        {"nothing but the header", "number,name,age\n", 0, Kind::Row, 0},
        {"an empty file", "", 0, Kind::Row, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new codec for each case, so that no case depends on what an earlier one left in the
        // cache.
        Cp949Cache codec;
        const PastedRows rows = ReadCsvFileRows(c.bytes, codec, 5);
        EXPECT_EQ(rows.students.size(), c.students);
        if (c.line == 0) {
            EXPECT_EQ(rows.problemCount, 0u);
            continue;
        }
        // Must hold before problems[0] is read; an empty list would make the next two checks index
        // past its end.
        ASSERT_FALSE(rows.problems.empty());
        EXPECT_EQ(rows.problems[0].kind, c.problem);
        EXPECT_EQ(rows.problems[0].line, c.line);
    }
}

TEST(CsvFileRowsTest, TheCodePage949ExportReadsBackAndMarksNamesWithNoCharacters) {
    CStudent table(4);
    table.Add(Student(1, kKimCp949.c_str(), 20));
    table.Add(Student(2, "\x80z", 21));  // a lead byte with no trail: no character
    ExportShape shape;
    shape.encoding = TextEncoding::Cp949;
    std::string exported;
    std::vector<std::int32_t> replaced;
    ExportListener listener;
    // The listener is told the slot of a student whose name could not be written as it is.
    listener.replaced = [&replaced](std::int32_t slot) { replaced.push_back(slot); };
    WriteExport(
        table, shape, [&exported](std::string_view text) { exported += text; }, listener);
    // The byte 0x80 becomes one question mark and the z after it is kept, so the row still has its
    // four fields.
    EXPECT_EQ(exported, "slot,number,name,age\r\n0,1," + kKimCp949 + ",20\r\n1,2,?z,21\r\n");
    // This is the slot, counted from 0, and not the student's number: the second student has
    // number 2 but sits in slot 1.
    EXPECT_EQ(replaced, std::vector<std::int32_t>{1});

    Cp949Cache codec;
    const PastedRows rows = ReadCsvFileRows(exported, codec, 5);
    ASSERT_EQ(rows.students.size(), 2u);
    EXPECT_EQ(std::string(rows.students[0].name), kKimCp949);
    // The replacement cannot be undone: the file holds a real question mark, so reading it back
    // gives ?z and not the stored bytes. That is why the export reports the slot.
    EXPECT_EQ(std::string(rows.students[1].name), "?z");
}

}  // namespace
