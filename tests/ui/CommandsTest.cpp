// The three commands through the real window: add, delete, selection.
#include <cstring>

#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "Unit1.h"

namespace {

class CommandsTest : public ProgramTest {
protected:
    // The student number that the list keeps with a row.
    static std::intptr_t RowData(int row) { return Form1->LV1->Items.Item(row).Data(); }
};

const std::vector<std::string> kNone;
// One text answers every kind of bad input, so a test cannot tell from the box which field was
// refused.
const std::vector<std::string> kInvalid = {"제대로 입력하시오."};

// Each case is typed into the same running window, so accepted students pile up and their numbers
// must differ.
TEST_F(CommandsTest, AddReadsTheBoxesAsTheToolkitsIntegerRulesSay) {
    struct Case {
        const char* no;
        const char* name;
        const char* age;
        bool accepted;
        int storedNo;
    };
    // A leading space, leading zeros and $ for hexadecimal are taken; a trailing space, a tab and
    // a sign before $ are not. $FFFFFFFF fills all 32 bits and reads as -1. The lowest number is
    // written -2147483647 - 1 because 2147483648 does not fit an int. A name of blanks counts as a
    // name, an empty one does not.
    const Case cases[] = {
        {"abc", "Kim", "20", false, 0},
        {"", "Kim", "20", false, 0},
        {"0", "Kim", "20", false, 0},
        {" 42", "Kim", "20", true, 42},
        {"42 ", "Kim", "20", false, 0},
        {"\t43", "Kim", "20", false, 0},
        {"$2B", "Kim", "20", true, 43},
        {"007", "Kim", "20", true, 7},
        {"2147483648", "Kim", "20", false, 0},
        {"-2147483648", "Kim", "20", true, -2147483647 - 1},
        {"$FFFFFFFF", "Kim", "20", true, -1},
        {"-$5", "Kim", "20", false, 0},
        {"50", "Kim", "0", false, 0},
        {"50", "Kim", "", false, 0},
        {"50", "Kim", "-5", true, 50},
        {"51", "   ", "30", true, 51},
        {"52", "", "30", false, 0},
    };
    Start();
    int rows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("no '") + c.no + "' name '" + c.name + "' age '" + c.age + "'");
        const std::vector<std::string> boxes = Add(c.no, c.name, c.age);
        if (!c.accepted) {
            EXPECT_EQ(boxes, kInvalid);
            EXPECT_EQ(Form1->LV1->Items.Count(), rows);
            continue;
        }
        EXPECT_EQ(boxes, kNone);
        // rows grows only for accepted cases, so a refused one that still added a row fails the
        // count above.
        ASSERT_EQ(Form1->LV1->Items.Count(), ++rows);
        EXPECT_EQ(RowData(rows - 1), c.storedNo);
        EXPECT_NE(students.Find(c.storedNo), -1);
    }
    // Seven cases are accepted; the sixth, number 50 with age -5, is in row 7 - 2 = 5.
    EXPECT_EQ(Form1->LV1->Items.Item(rows - 2).SubItems().Strings(0).str(), "-5");
}

TEST_F(CommandsTest, NamesMustFitCodePage949InNinetyNineBytes) {
    Start();
    std::string fits, tooLong;
    // Each syllable takes two bytes in code page 949: 49 of them make 98, one more makes 100, and
    // a single letter makes 99.
    for (int i = 0; i < 49; ++i) fits += "가";
    tooLong = fits + "가";  // 100 bytes
    fits += "a";            // 99 bytes
    EXPECT_EQ(Add("1", tooLong, "20"), kInvalid);
    // Short enough, but the emoji has no code page 949 form.
    EXPECT_EQ(Add("2", "smile 😀", "20"), kInvalid);
    EXPECT_EQ(Add("3", fits, "20"), kNone);
    // The two refusals took no slot, so the accepted name is in slot 0.
    EXPECT_EQ(std::strlen(students.data[0].name), 99u);
    EXPECT_EQ(Form1->LV1->Items.Count(), 1);
}

TEST_F(CommandsTest, ANameHoldingANulIsRefusedNotCut) {
    Start();
    Type(Form1->EditNo, "5");
    // The explicit length of 7 keeps the part after the NUL, which a plain literal would lose.
    Form1->EditName->SetText(std::string("Kim\0Lee", 7));  // pasted, say
    Type(Form1->EditAge, "20");
    // Read back before the click, since what the edit box kept decides which outcome is right.
    const std::string held = Form1->EditName->Text().str();
    const std::vector<ShownBox> boxes = AnswerBoxes([] { Click(Form1->BitBtn1); });
    if (held.find('\0') != std::string::npos) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, kInvalid[0]);
        EXPECT_EQ(Form1->LV1->Items.Count(), 0);
    } else {
        // This system's edit box ends its text at the NUL: what it shows is the name.
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(RowCaptions(), std::vector<std::string>{held});
    }
}

TEST_F(CommandsTest, KoreanNameIsStoredInCodePage949AndComesBack) {
    Start();
    EXPECT_EQ(Add("17", "김철수", "20"), kNone);
    Close();
    const std::string bytes = ReadBytes(DataFile());
    // The name begins 8 bytes into the record; three syllables of two bytes and the closing NUL
    // make 7.
    EXPECT_EQ(bytes.substr(8, 7), std::string("\xB1\xE8\xC3\xB6\xBC\xF6\0", 7));
    Start();
    EXPECT_EQ(RowCaptions(), std::vector<std::string>{"김철수"});
}

TEST_F(CommandsTest, ChecksRunInOrderInvalidThenDuplicateThenFull) {
    Start();
    // With no file to load, the table has 100 slots, and this fills them all.
    for (int no = 1; no <= 100; ++no) ASSERT_EQ(Add(std::to_string(no), "Kim", "20"), kNone);
    EXPECT_EQ(Add("5", "", "20"), kInvalid);  // invalid and a duplicate
    // The table is already full here, so this answer shows that the duplicate check comes before
    // the one for space.
    EXPECT_EQ(Add("5", "Lee", "20"), std::vector<std::string>{"이미 있는 학번이오"});
    EXPECT_EQ(Add("101", "Lee", "20"), std::vector<std::string>{"overflow"});
    EXPECT_EQ(Form1->LV1->Items.Count(), 100);
}

TEST_F(CommandsTest, ZeroSlotTableIsAlwaysFull) {
    // An empty file gives a table of no slots, not the 100 of a missing file, and closing must
    // leave it empty.
    WriteBytes(DataFile(), "");
    Start();
    EXPECT_EQ(Add("1", "Kim", "20"), std::vector<std::string>{"overflow"});
    EXPECT_EQ(Add("2", "Lee", "21"), std::vector<std::string>{"overflow"});
    Close();
    EXPECT_EQ(ReadBytes(DataFile()), "");
}

TEST_F(CommandsTest, DeleteRefusesNumbersNotInTheTable) {
    Start();
    Add("17", "Kim", "20");
    // Text that is no number gets the same answer as a number nobody has, unlike in Add.
    for (const char* no : {"18", "abc", "", "0"}) {
        SCOPED_TRACE(no);
        EXPECT_EQ(Delete(no), std::vector<std::string>{"없는 학번이오"});
    }
    EXPECT_EQ(Form1->LV1->Items.Count(), 1);
}

TEST_F(CommandsTest, EscDeletesTheNumberInTheDeleteBox) {
    Start();
    Add("16", "Kim", "20");
    Add("17", "Lee", "21");
    Type(Form1->EditNo2, "17");
    Type(Form1->EditName, "anything");  // Esc works wherever the focus is
    EXPECT_TRUE(AnswerBoxes([] { Press(Key::Escape); }).empty());
    EXPECT_EQ(RowCaptions(), std::vector<std::string>{"Kim"});
    EXPECT_EQ(students.Find(17), -1);
    // Student 17 was added second, so slot 1 is the one freed.
    EXPECT_EQ(students.data[1].used, 0);
}

TEST_F(CommandsTest, FreedSlotIsReusedButItsRowIsLastUntilARestart) {
    std::string image;
    // All ten slots are taken, so the one freed below is the only place for the new student.
    for (int slot = 0; slot < 10; ++slot) {
        image += FileImageOf(Student(slot + 1, ("S" + std::to_string(slot)).c_str(), 20));
    }
    WriteBytes(DataFile(), image);
    Start();
    EXPECT_EQ(Delete("4"), kNone);  // slot 3
    EXPECT_EQ(Add("99", "New", "30"), kNone);
    EXPECT_EQ(students.Find(99), 3);
    EXPECT_EQ(RowCaptions().back(), "New");
    Restart();
    // A restart builds the rows in slot order, which moves the new student from last to row 3.
    EXPECT_EQ(RowCaptions().at(3), "New");
    EXPECT_EQ(RowCaptions().size(), 10u);
}

TEST_F(CommandsTest, DeleteRemovesOnlyTheRowOfTheRemovedSlot) {
    // Duplicate numbers can only come from a file.
    std::string image = FileImageOf(Student(8, "First", 20)) +
                        FileImageOf(Student(9, "Other", 21)) +
                        FileImageOf(Student(8, "Second", 22));
    WriteBytes(DataFile(), image);
    Start();
    // Delete takes the lowest slot with the number: slot 0 first, then slot 2.
    EXPECT_EQ(Delete("8"), kNone);
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"Other", "Second"}));
    EXPECT_EQ(students.Find(8), 2);
    EXPECT_EQ(Delete("8"), kNone);
    EXPECT_EQ(RowCaptions(), std::vector<std::string>{"Other"});
    EXPECT_EQ(Delete("8"), std::vector<std::string>{"없는 학번이오"});
}

// Each row shows one used slot and each used slot one row; rows of a shared
// number are in slot order; SlotOfRow names the slot of each row.
void ExpectRowsShowTheUsedSlots() {
    // A failed ASSERT leaves only this function, so the caller goes on to its next step.
    TListItems& items = Form1->LV1->Items;
    std::vector<std::int32_t> rowSlots;
    for (int row = 0; row < items.Count(); ++row) {
        const std::int32_t slot = Form1->SlotOfRow(row);
        ASSERT_GE(slot, 0) << "row " << row;
        const StudentRecord& record = students.data[slot];
        ASSERT_NE(record.used, 0) << "row " << row;
        EXPECT_EQ(items.Item(row).Data(), record.no) << "row " << row;
        EXPECT_EQ(items.Item(row).Caption().str(), std::string(record.Name())) << "row " << row;
        // Checks the row against all before it: no slot may appear twice, and a shared number must
        // come in rising slots.
        for (int earlier = 0; earlier < row; ++earlier) {
            ASSERT_NE(rowSlots[earlier], slot) << "rows " << earlier << " and " << row;
            if (items.Item(earlier).Data() == record.no) {
                EXPECT_LT(rowSlots[earlier], slot);
            }
        }
        rowSlots.push_back(slot);
    }
    // The slots are distinct and in use, so equal counts prove that no used slot lacks a row.
    EXPECT_EQ(static_cast<std::int32_t>(rowSlots.size()), students.Used());
}

TEST_F(CommandsTest, RowsKeepShowingTheirSlotsThroughDeletesAndAdds) {
    // Shared numbers, and gaps that keep old numbers, as only a file has them.
    const std::pair<int, const char*> slots[] = {{5, "A"},   {0, "gap"}, {5, "B"}, {6, "C"},
                                                 {0, "gap"}, {5, "D"},   {7, "E"}};
    std::string image;
    for (const auto& [no, name] : slots) {
        // Gaps are given number 6 but marked unused. The one in slot 1 lies before student C in
        // slot 3, so a search that ignored the mark would find the wrong slot for 6.
        StudentRecord record = Student(no == 0 ? 6 : no, name, 20);
        record.used = no != 0;
        image += FileImageOf(record);
    }
    WriteBytes(DataFile(), image);
    Start();
    ExpectRowsShowTheUsedSlots();
    struct Step {
        bool add;
        const char* no;
        const char* name;
    };
    // The first three deletes of 5 take A, B and D in turn, with adds between them that reuse
    // freed slots. Five students, seven adds and eight deletes leave four: G, H, K and L.
    const Step steps[] = {
        {false, "5", ""}, {true, "8", "F"},  {false, "6", ""},  {true, "9", "G"},
        {false, "5", ""}, {true, "10", "H"}, {false, "8", ""},  {true, "11", "I"},
        {false, "5", ""}, {false, "11", ""}, {true, "12", "J"}, {true, "5", "K"},
        {false, "7", ""}, {false, "12", ""}, {true, "13", "L"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.add ? "add " : "delete ") + step.no);
        EXPECT_EQ(step.add ? Add(step.no, step.name, "30") : Delete(step.no), kNone);
        ExpectRowsShowTheUsedSlots();
    }
}

TEST_F(CommandsTest, SelectingARowShowsItsNumberAndTheTextStays) {
    Start();
    Add("17", "Kim", "20");
    Add("-4", "박", "30");
    ClickRow(Form1->LV1, 0);
    EXPECT_EQ(Form1->LNo->Caption().str(), "Kim 의 학번은 17");
    ClickRow(Form1->LV1, 1);
    EXPECT_EQ(Form1->LNo->Caption().str(), "박 의 학번은 -4");

    // Losing the selection leaves the label as it was, and so does deleting the student it names,
    // below.
    ClickBelowRows(Form1->LV1);
    EXPECT_EQ(Form1->LV1->ItemIndex(), -1);
    EXPECT_EQ(Form1->LNo->Caption().str(), "박 의 학번은 -4");

    ClickRow(Form1->LV1, 0);
    EXPECT_EQ(Delete("17"), kNone);
    EXPECT_EQ(Form1->LNo->Caption().str(), "Kim 의 학번은 17");
}

}  // namespace
