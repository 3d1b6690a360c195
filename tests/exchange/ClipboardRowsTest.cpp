// Students to and from a spreadsheet's clipboard rows: the plain text and the
// HTML table written for a copy, and a paste read back into the same
// records, or refused with every problem on its line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClipboardRows.h"
#include "Cp949.h"
#include "PastedRows.h"
#include "RecordFixtures.h"

namespace {

// Spelled as byte escapes because records hold names in code page 949, two bytes to each of these
// three characters, while the rest of this source writes Korean in UTF-8.
const char kKimCp949[] = "\xB1\xE8\xC3\xB6\xBC\xF6";  // 김철수

// Pasted text is UTF-8, so the encoder goes in with it to turn names into the bytes a record
// stores. The default of 10 kept problems is more than any paste below produces.
PastedRows Read(const std::string& text, std::size_t keep = 10) {
    return ReadPastedRows(text, EncodeCp949, keep);
}

TEST(ClipboardRowsTest, TextAndHtmlKeepEveryNameAsItIs) {
    ClipboardRows rows(false);
    rows.Add(Student(17, kKimCp949, 20));
    rows.Add(Student(18, "007", 21));
    rows.Add(Student(19, "=1+1", 22));
    rows.Add(Student(20, "a\tb \"c\" <d>&", 23));
    EXPECT_EQ(rows.Count(), 4u);
    // In plain text a name that would start a formula gets a leading apostrophe, so =1+1 goes out
    // as '=1+1, while 007 goes out bare. The name holding a tab is put in quotes and its own
    // quotes are doubled; otherwise its tab would read as a column break and the row would have
    // four fields.
    EXPECT_EQ(rows.Text(),
              "17\t김철수\t20\r\n"
              "18\t007\t21\r\n"
              "19\t'=1+1\t22\r\n"
              "20\t\"a\tb \"\"c\"\" <d>&\"\t23\r\n");
    const std::string html = rows.Html();
    // Every name cell is marked as text for both spreadsheets, and escaped.
    EXPECT_NE(html.find("sdnum=\"1042;0;@\">007</td>"), std::string::npos) << html;
    // Here =1+1 has no apostrophe, unlike in the plain text: the cell's own text format does that
    // work, and an apostrophe would show up as part of the name.
    EXPECT_NE(html.find("mso-number-format:'\\@'\" sdnum=\"1042;0;@\">=1+1</td>"),
              std::string::npos);
    EXPECT_NE(html.find(">a\tb &quot;c&quot; &lt;d&gt;&amp;</td>"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>17</td>"), std::string::npos);
    EXPECT_NE(html.find("charset=\"utf-8\""), std::string::npos);
}

TEST(ClipboardRowsTest, ACopyPastesBackIntoTheSameRecords) {
    // These are values at the edges: '+x already starts with an apostrophe and must not lose it to
    // the unmarking of formula-like names, an age may be negative, 2147483647 is the largest
    // 32-bit number, and one name is 99 bytes long.
    const std::vector<StudentRecord> students = {
        Student(17, kKimCp949, 20), Student(18, "007", 21), Student(19, "=1+1", 22),
        Student(20, "'+x", -3), Student(2147483647, std::string(99, 'n').c_str(), 1)};
    for (bool header : {false, true}) {
        SCOPED_TRACE(header ? "under a header" : "rows alone");
        ClipboardRows rows(header);
        for (const StudentRecord& student : students) rows.Add(student);
        const PastedRows pasted = Read(rows.Text());
        EXPECT_EQ(pasted.problemCount, 0u);
        // Stops the test here on a mismatch, since the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(pasted.students.size(), students.size());
        for (std::size_t i = 0; i < students.size(); ++i) {
            // Compares whole records, so the bytes after a name's end count too: a reader that
            // left old bytes there would fail even with the right name.
            EXPECT_EQ(std::memcmp(&pasted.students[i], &students[i], sizeof(StudentRecord)), 0)
                << i;
            EXPECT_EQ(pasted.lines[i], static_cast<long long>(i + (header ? 2 : 1)));
        }
    }
}

// Both texts describe the same student with the columns in different orders, so a reader going by
// position would mix up 17 and 20. The blank line ending the first text is neither a student nor a
// problem, and the slot column in the second is accepted without complaint.
TEST(ClipboardRowsTest, AHeaderInEitherLanguageSaysWhereTheColumnsAre) {
    for (const char* text : {"이름\t나이\t학번\n김철수\t20\t17\n\n",
                             "slot\tname\tage\tnumber\r\n5\t김철수\t20\t17\r\n"}) {
        SCOPED_TRACE(text);
        const PastedRows pasted = Read(text);
        EXPECT_EQ(pasted.problemCount, 0u);
        ASSERT_EQ(pasted.students.size(), 1u);
        EXPECT_EQ(pasted.students[0].no, 17);
        EXPECT_EQ(pasted.students[0].age, 20);
        EXPECT_STREQ(pasted.students[0].name, kKimCp949);
    }
    EXPECT_TRUE(Read("").students.empty());
    EXPECT_EQ(Read("").problemCount, 0u);
}

TEST(ClipboardRowsTest, EveryRefusedRowIsNamedByItsLine) {
    const PastedRows pasted = Read(
        "1\tkim\t20\n"
        "0\t\t20\n"  // two problems: the number and the name
        "2\tlee\tx\n"
        "1\tpark\t22\n"  // the number of line 1 again
        "3\tchoi\n");     // a field short
    EXPECT_EQ(pasted.problemCount, 5u);
    ASSERT_EQ(pasted.problems.size(), 5u);
    // The row kind counts just for problems of kind Row; the {} beside NumberTwice is a filler
    // that the loop below does not compare.
    const struct {
        long long line;
        PasteProblem::Kind kind;
        RowProblem::Kind row;
    } expected[] = {
        {2, PasteProblem::Kind::Row, RowProblem::Kind::BadNumber},
        {2, PasteProblem::Kind::Row, RowProblem::Kind::EmptyName},
        {3, PasteProblem::Kind::Row, RowProblem::Kind::BadAge},
        {4, PasteProblem::Kind::NumberTwice, {}},
        {5, PasteProblem::Kind::Row, RowProblem::Kind::FieldCount},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pasted.problems[i].line, expected[i].line);
        EXPECT_EQ(pasted.problems[i].kind, expected[i].kind);
        if (expected[i].kind == PasteProblem::Kind::Row) {
            EXPECT_EQ(pasted.problems[i].row.kind, expected[i].row);
        }
    }
    EXPECT_EQ(pasted.problems[3].number, 1);
    EXPECT_EQ(pasted.problems[3].firstLine, 1);

    // Only the first few are kept; all are counted.
    const PastedRows few = Read("0\ta\t1\n0\tb\t1\n0\tc\t1\n", 2);
    EXPECT_EQ(few.problems.size(), 2u);
    EXPECT_EQ(few.problemCount, 3u);

    // A quote never closed ends the reading there.
    const PastedRows broken = Read("1\t\"kim\t20\n2\tlee\t21\n");
    ASSERT_EQ(broken.problemCount, 1u);
    EXPECT_EQ(broken.problems[0].kind, PasteProblem::Kind::Syntax);
    EXPECT_EQ(broken.problems[0].syntax, CsvReader::Problem::QuoteNeverClosed);
}

}  // namespace
