// Export and import back: the same students in the same slots, and for a
// register as the window writes it, the same bytes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "RecordFixtures.h"
#include "RunTool.h"
#include "TempDir.h"
#include "ToolFiles.h"

namespace {

// Names that CSV must quote or keep as they are, Korean and Hanja included.
std::vector<std::pair<int, StudentRecord>> Students() {
    // Slots 1, 4 and 5 stay empty, and so do those after 17, so a round trip that packed the rows
    // together would change the image. The list is in ascending slot order, which the JSON test
    // relies on to pair row i with student i. Numbers cover both ends of a 32-bit int, the lowest
    // written as a subtraction because 2147483648 is no int literal. The 99 x's leave just one
    // byte of the 100-byte name for the NUL.
    return {
        {0, StudentWithBytes(17, Cp949("김철수"), 20)},
        {2, Student(-2147483647 - 1, "Lee, \"Jr\"", -5)},
        {3, Student(2147483647, "two\r\nlines\nand\rmore", 1)},
        {6, Student(5, "  blanks  ", 99)},
        {7, StudentWithBytes(6, Cp949("漢字 한자 ①"), 30)},
        {8, Student(7, std::string(99, 'x').c_str(), 40)},
        {9, Student(8, "=1+2;\t'tab'", 41)},
        {10, Student(9, "+1", 42)},
        {11, Student(10, "-", 43)},
        {12, Student(11, "@SUM(A1)", 44)},
        {13, Student(12, "\tx", 45)},
        {14, Student(13, "\rx", 46)},
        {15, Student(14, "'=x", 47)},
        {16, Student(15, "''+x", 48)},
        {17, Student(16, "'", 49)},
    };
}

class RoundTripTest : public ::testing::Test {
protected:
    // Running in the test's own directory lets the relative names in the arguments, and the
    // default Student.dat, mean the files written through `dir`.
    ToolRun Tool(const std::vector<std::string>& arguments) {
        return RunTool(arguments, dir.Path().u8string());
    }
    TempDir dir;
};

TEST_F(RoundTripTest, CsvBackToTheSameBytes) {
    // Comparing whole images works because RegisterImage leaves empty slots all zero, so nothing
    // is in the register that the CSV does not carry.
    const std::string original = RegisterImage(20, Students());
    WriteBytes(dir.File("Student.dat"), original);

    const ToolRun exported = Tool({"export", "-o", "students.csv"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    // The last student sits in slot 17, so the rows alone cannot tell that slots 18 and 19 exist;
    // `--slots 20` supplies the length.
    const ToolRun imported = Tool({"import", "students.csv", "-o", "Copy.dat", "--slots", "20"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(ReadBytes(dir.File("Copy.dat")), original);

    // Without the slot count: 100 slots, the same students in the same places.
    ASSERT_EQ(Tool({"import", "students.csv", "-o", "Hundred.dat"}).status, 0);
    EXPECT_EQ(ReadBytes(dir.File("Hundred.dat")), RegisterImage(100, Students()));
}

TEST_F(RoundTripTest, OddBytesAsideTheSameStudentsInTheSameSlots) {
    // Used bytes other than 1, filler, reserved and empty-slot bytes: none of
    // it is exported, so only the students come back.
    std::string original = FileImage(9);
    // Offset and length are both one record, so slot 1 is swapped whole and the image keeps its
    // size.
    original.replace(sizeof(StudentRecord), sizeof(StudentRecord),
                     FileImageOf(Student(1001, "Park", 20)));  // slot 1's name had no NUL
    WriteBytes(dir.File("Student.dat"), original);

    ASSERT_EQ(Tool({"export", "-o", "first.csv"}).status, 0);
    ASSERT_EQ(Tool({"import", "first.csv", "-o", "Copy.dat", "--slots", "9"}).status, 0);
    ASSERT_EQ(Tool({"export", "Copy.dat", "-o", "second.csv"}).status, 0);
    // The two registers differ in the bytes that are not exported, so the two exports are compared
    // instead: equal text means the same students in the same slots.
    EXPECT_EQ(ReadBytes(dir.File("second.csv")), ReadBytes(dir.File("first.csv")));
    // Only the length is compared here; 9 slots in must give 9 slots out.
    EXPECT_EQ(ReadBytes(dir.File("Copy.dat")).size(), original.size());
}

TEST_F(RoundTripTest, CsvIsRfc4180WithAMarkUnlessAskedNot) {
    // Slot 0 is empty and gives no row. The quotes inside the first name are doubled, and the bare
    // \n inside the second stays as it is although rows end in \r\n.
    WriteBytes(dir.File("Student.dat"),
               RegisterImage(3, {{1, Student(2, "Lee, \"Jr\"", 30)}, {2, Student(3, " a\nb", 9)}}));
    const std::string body =
        "slot,number,name,age\r\n1,2,\"Lee, \"\"Jr\"\"\",30\r\n2,3,\" a\nb\",9\r\n";
    const ToolRun withMark = Tool({"export"});
    EXPECT_EQ(withMark.out, "\xEF\xBB\xBF" + body);
    const ToolRun withoutMark = Tool({"export", "--no-bom"});
    EXPECT_EQ(withoutMark.out, body);
}

// A name starting like a formula gets one apostrophe in front, and so does one that already has
// apostrophes before such a start: '@x becomes ''@x. Otherwise an import taking one apostrophe off
// could not tell =x from '=x. The names 'x and a=b do not match and stay unchanged.
TEST_F(RoundTripTest, NamesThatLookLikeFormulasGetAnApostropheInCsvOnly) {
    WriteBytes(dir.File("Student.dat"), RegisterImage(4, {{0, Student(1, "=1+2", 20)},
                                                          {1, Student(2, "'@x", 21)},
                                                          {2, Student(3, "'x", 22)},
                                                          {3, Student(4, "a=b", 23)}}));
    EXPECT_EQ(Tool({"export", "--no-bom"}).out,
              "slot,number,name,age\r\n0,1,'=1+2,20\r\n1,2,''@x,21\r\n2,3,'x,22\r\n"
              "3,4,a=b,23\r\n");
    const std::string json = Tool({"export", "--format", "json"}).out;
    EXPECT_NE(json.find("\"name\":\"=1+2\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"name\":\"'@x\""), std::string::npos) << json;
}

TEST_F(RoundTripTest, JsonHoldsTheSameFourFields) {
    WriteBytes(dir.File("Student.dat"), RegisterImage(20, Students()));
    const ToolRun exported = Tool({"export", "--format", "json", "-o", "students.json"});
    ASSERT_EQ(exported.status, 0) << exported.err;

    // Text that is not valid JSON makes parse throw, which fails the test before any field is
    // looked at.
    const nlohmann::json rows = nlohmann::json::parse(ReadBytes(dir.File("students.json")));
    const auto students = Students();
    ASSERT_EQ(rows.size(), students.size());
    for (std::size_t i = 0; i < students.size(); ++i) {
        const auto& [slot, record] = students[i];
        EXPECT_EQ(rows[i]["slot"], slot);
        EXPECT_EQ(rows[i]["number"], record.no);
        // JSON carries the name as UTF-8 and the record as code page 949, so the parsed name is
        // encoded back before the two are compared.
        EXPECT_EQ(Cp949(rows[i]["name"].get<std::string>()), std::string(record.Name()));
        EXPECT_EQ(rows[i]["age"], record.age);
        // Exactly four members, so a field added to the export fails here even when the known ones
        // are right.
        EXPECT_EQ(rows[i].size(), 4u);
    }
}

TEST_F(RoundTripTest, BadNameBytesAreExportedAsReplacementAndReported) {
    // The literals are split because B is a hex digit and would otherwise be read as part of the
    // \x80 escape. Slot 3 rather than 1 shows that the report names the slot, not the row.
    WriteBytes(dir.File("Student.dat"), RegisterImage(4, {{0, Student(1, "ok", 20)},
                                                          {3, StudentWithBytes(2,
                                                                               "A\x80"
                                                                               "B\xA2\xE8",
                                                                               21)}}));
    for (const char* format : {"csv", "json"}) {
        const ToolRun run = Tool({"export", "--format", format});
        // Bad name bytes do not fail the export: the status stays 0 and the report goes to
        // standard error, apart from the exported text.
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find("A\xEF\xBF\xBD"
                               "B"),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(run.err,
                  "studentdat: slot 3: the name is not valid code page 949; bad bytes are "
                  "exported as U+FFFD\n");
    }
}

TEST_F(RoundTripTest, AMissingRegisterIsAnErrorAndTheRegisterIsNoPlaceForAnExport) {
    const ToolRun missing = Tool({"export"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "studentdat: Student.dat: no such file\n");

    const std::string image = RegisterImage(3, {{1, Student(2, "Lee", 30)}});
    WriteBytes(dir.File("Student.dat"), image);
    // The `./` makes the target's spelling differ from the default Student.dat, so comparing the
    // two names as text would not catch it.
    const ToolRun over = Tool({"export", "-o", "./Student.dat"});
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.err, "studentdat: ./Student.dat is the register itself; export elsewhere\n");
    // The refusal has to come before the output is opened for writing, or the register would
    // already be cut short.
    EXPECT_EQ(ReadBytes(dir.File("Student.dat")), image);
}

}  // namespace
