// One row turned into a student on its own: the window's rules for the
// number, the name and the age, the slot's limits, and every reason a row is
// refused as a value with the details a message needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cp949Bytes.h"
#include "ImportRow.h"
#include "RegisterSize.h"

namespace {

ImportColumns Columns(const std::vector<std::string>& header) {
    ImportColumns columns;
    if (ReadHeader(header, columns)) throw std::invalid_argument("not a header");
    return columns;
}

const Cp949Encoder kEncode = [](std::string_view utf8) { return EncodeCp949(utf8); };

struct Expected {
    RowProblem::Kind kind;
    std::string text;
    std::int64_t value = 0;
    std::int64_t limit = 0;
};

void ExpectProblems(const std::vector<RowProblem>& problems,
                    const std::vector<Expected>& expected) {
    ASSERT_EQ(problems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(problems[i].kind, expected[i].kind) << i;
        EXPECT_EQ(problems[i].text, expected[i].text) << i;
        EXPECT_EQ(problems[i].value, expected[i].value) << i;
        EXPECT_EQ(problems[i].limit, expected[i].limit) << i;
    }
}

TEST(ImportRowTest, ReadsAStudentAsTheWindowsAddWould) {
    const ImportColumns columns = Columns({"age", "name", "number"});
    const struct {
        std::vector<std::string> row;
        std::int32_t no;
        std::string name;  // UTF-8
        std::int32_t age;
    } cases[] = {
        {{"20", "김철수", "17"}, 17, "김철수", 20},
        {{"-5", "Lee, \"Jr\"", "+12"}, 12, "Lee, \"Jr\"", -5},
        // Export's apostrophe before a formula comes off; any other stays.
        {{"1", "'=1+2", "2"}, 2, "=1+2", 1},
        {{"1", "''-x", "2"}, 2, "'-x", 1},
        {{"1", "'tab'", "2"}, 2, "'tab'", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StudentRecord record;
        EXPECT_TRUE(ReadStudent(c.row, columns, kEncode, record).empty());
        EXPECT_EQ(record.used, 1);
        EXPECT_EQ(record.no, c.no);
        EXPECT_EQ(record.Name(), Cp949(c.name));
        EXPECT_EQ(record.age, c.age);
    }
}

TEST(ImportRowTest, GivesEveryReasonARowIsRefused) {
    using Kind = RowProblem::Kind;
    // A blank column after the named ones, which rows may leave out.
    const ImportColumns columns = Columns({"number", "name", "age", ""});
    const struct {
        std::vector<std::string> row;
        std::vector<Expected> problems;
    } cases[] = {
        {{"0", "", "x"}, {{Kind::BadNumber, "0"}, {Kind::EmptyName, ""}, {Kind::BadAge, "x"}}},
        {{"1", "A\xF0\x9F\x98\x80", "2"}, {{Kind::NameNotCp949, "A\xF0\x9F\x98\x80"}}},
        // The name as the student has it, without export's apostrophe.
        {{"1", "'=\xF0\x9F\x98\x80", "2"}, {{Kind::NameNotCp949, "=\xF0\x9F\x98\x80"}}},
        // Counted in code page 949, two bytes a Hangul syllable (three in UTF-8).
        {{"1", std::string(90, 'a') + "가가가가가", "2"}, {{Kind::NameTooLong, "", 100}}},
        // A row of the wrong shape gives that reason alone.
        {{"0", ""}, {{Kind::FieldCount, "", 2, 4}}},
        {{"0", "", "0", "", ""}, {{Kind::FieldCount, "", 5, 4}}},
        {{"0", "", "0", "\n"}, {{Kind::ValueWithoutHeader, "\n", 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row[1]);
        StudentRecord record;
        ExpectProblems(ReadStudent(c.row, columns, kEncode, record), c.problems);
    }
}

TEST(ImportRowTest, ReadsTheSlotBelowItsLimit) {
    using Kind = RowProblem::Kind;
    const ImportColumns columns = Columns({"number", "name", "age", "slot"});
    const struct {
        std::string text;
        std::int64_t slots;
        bool given;
        std::int32_t slot;
        std::vector<Expected> problems;
    } cases[] = {
        {"", 10, true, -1, {}},
        {"0", 10, true, 0, {}},
        {"0009", 10, true, 9, {}},
        {"10", 10, true, -1, {{Kind::SlotOutsideTable, "10", 0, 10}}},
        // Digits past any limit are no overflow.
        {"99999999999999999999999",
         10,
         true,
         -1,
         {{Kind::SlotOutsideTable, "99999999999999999999999", 0, 10}}},
        {"5000000", kMostSlots, false, -1, {{Kind::SlotTooLarge, "5000000", 0, kMostSlots}}},
        {"-1", 10, true, -1, {{Kind::SlotNegative, "-1"}}},
        {"-", 10, true, -1, {{Kind::SlotNotNumber, "-"}}},
        {" 1", 10, true, -1, {{Kind::SlotNotNumber, " 1"}}},
        {"1e3", 10, true, -1, {{Kind::SlotNotNumber, "1e3"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::int32_t slot = 7;
        const std::optional<RowProblem> problem =
            ReadSlot({"1", "a", "2", c.text}, columns, c.slots, c.given, slot);
        EXPECT_EQ(slot, c.slot);
        ExpectProblems(problem ? std::vector<RowProblem>{*problem} : std::vector<RowProblem>{},
                       c.problems);
    }
    // A row of the wrong shape has no slot to read.
    std::int32_t slot = 0;
    const std::optional<RowProblem> problem = ReadSlot({"1"}, columns, 10, true, slot);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, Kind::FieldCount);
}

}  // namespace
