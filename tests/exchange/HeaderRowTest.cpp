// The header row's rules on their own: which columns it names, in English or
// Korean, and what keeps a row from being a header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeaderRow.h"

namespace {

// A header that passes gives a problem that tests as false, and an index of -1 for a column it
// does not name. The slot is the one column that may be left out.
TEST(HeaderRowTest, NamesTheColumnsInEnglishOrKorean) {
    const struct {
        const char* what;
        std::vector<std::string> header;
        int slot, number, name, age;
        // The fewest fields a row must have: one past the last named column. In the last case age
        // is at index 4, so 5 are needed although the header has 6 fields. An empty field and one
        // holding just blanks both go into the blank list.
        std::size_t needed;
        std::vector<std::size_t> blank;
    } cases[] = {
        {"English, with the slot", {"slot", "number", "name", "age"}, 0, 1, 2, 3, 4, {}},
        {"the window's Korean", {"학번", "이름", "나이"}, -1, 0, 1, 2, 3, {}},
        {"a school's own words, in any order", {"연세", "존함", "학번"}, -1, 2, 1, 0, 3, {}},
        {"성명 for the name", {"학번", "성명", "나이"}, -1, 0, 1, 2, 3, {}},
        {"any case, blanks around", {" Number ", "NAME", "  aGe"}, -1, 0, 1, 2, 3, {}},
        {"blank columns apart, rows may leave out the last",
         {"", "number", " ", "name", "age", ""},
         -1,
         1,
         3,
         4,
         5,
         {0, 2, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImportColumns columns;
        EXPECT_FALSE(ReadHeader(c.header, columns));
        EXPECT_EQ(columns.slot, c.slot);
        EXPECT_EQ(columns.number, c.number);
        EXPECT_EQ(columns.name, c.name);
        EXPECT_EQ(columns.age, c.age);
        EXPECT_EQ(columns.count, c.header.size());
        EXPECT_EQ(columns.needed, c.needed);
        EXPECT_EQ(columns.blank, c.blank);
    }
}

// An unknown column is reported ahead of missing ones: number, name, grade also lacks the age, yet
// the answer is grade and the missing list stays empty. Missing columns are listed in the order
// number, name, age, and the slot is not among them.
TEST(HeaderRowTest, SaysWhatKeepsARowFromBeingAHeader) {
    using Kind = HeaderProblem::Kind;
    const struct {
        std::vector<std::string> header;
        Kind kind;
        std::string text;
        // Filled just for MissingColumns, where the text is empty instead.
        std::vector<HeaderColumn> missing;
    } cases[] = {
        {{"number", "name", "grade"}, Kind::UnknownColumn, "grade", {}},
        // The field as the row holds it, blanks and all.
        {{"number", " nom ", "age"}, Kind::UnknownColumn, " nom ", {}},
        // A student's row is no header: its first field is no column's name.
        {{"17", "김철수", "20"}, Kind::UnknownColumn, "17", {}},
        {{"number", " Name ", "NAME ", "age"}, Kind::ColumnTwice, "NAME", {}},
        {{"학번", "number", "name", "age"}, Kind::ColumnTwice, "number", {}},
        {{"name"}, Kind::MissingColumns, "", {HeaderColumn::Number, HeaderColumn::Age}},
        {{"slot", ""},
         Kind::MissingColumns,
         "",
         {HeaderColumn::Number, HeaderColumn::Name, HeaderColumn::Age}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header[0]);
        ImportColumns columns;
        const HeaderProblem problem = ReadHeader(c.header, columns);
        EXPECT_EQ(problem.kind, c.kind);
        // A repeated column is given without its blanks, so "NAME " is reported as NAME, unlike an
        // unknown one. Repeats are found by meaning, not spelling: 학번 and number are the same
        // column, and the second of the two is the one named.
        EXPECT_EQ(problem.text, c.text);
        EXPECT_EQ(problem.missing, c.missing);
    }
}

}  // namespace
