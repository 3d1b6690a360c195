// An age corrected in place in the list: opened by a double click, by F2 on
// the age column or by the list's menu; taken under Add's rule for an age,
// or refused with the old age kept; Esc cancels without reaching the form's
// own Esc; a click elsewhere stores it; and the record, the row, the saved
// file and undo all agree.
#include <cstring>

#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TListView.h"
#include "Unit1.h"

namespace {

class AgeEditTest : public ProgramTest {
protected:
    void SetUp() override {
        WriteBytes(DataFile(),
                   FileImageOf(Student(1, "alice", 20)) + FileImageOf(Student(2, "bob", 30)));
        Start();
    }

    static std::string RowAge(int row) {
        return Form1->LV1->Items.Item(row).SubItems().Strings(0).str();
    }
    static std::string Status() { return Form1->LNo->Caption().str(); }
};

TEST_F(AgeEditTest, AcceptedAgeIsTheStudentsInTheRecordTheRowAndTheFile) {
    ClickRow(Form1->LV1, 1);
    const std::string status = Status();
    const StudentRecord before = students.data[1];

    EXPECT_TRUE(CorrectAge(1, "31").empty());
    EXPECT_EQ(students.data[1].age, 31);
    EXPECT_EQ(RowAge(1), "31");
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"alice", "bob"}));
    // Nothing else of the record moves, and the status line still shows bob.
    StudentRecord expected = before;
    expected.age = 31;
    EXPECT_EQ(std::memcmp(&students.data[1], &expected, sizeof expected), 0);
    EXPECT_EQ(Status(), status);

    // A negative age is a whole number other than 0, as Add takes it.
    EXPECT_TRUE(CorrectAge(0, "-4").empty());
    EXPECT_EQ(students.data[0].age, -4);

    EXPECT_TRUE(Close().empty());
    EXPECT_EQ(SlotIn("Student.dat", 2), 1);
    Start();
    EXPECT_EQ(RowAge(0), "-4");
    EXPECT_EQ(RowAge(1), "31");
}

TEST_F(AgeEditTest, RefusedAgeKeepsTheOldOneAndSaysSo) {
    // "이십" arrives through the input method, as Hangul does.
    for (const char* refused : {"0", "abc", "", "2.5", "99999999999", "이십"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(CorrectAge(0, refused), std::vector<std::string>{"제대로 입력하시오."});
        EXPECT_EQ(students.data[0].age, 20);
        EXPECT_EQ(RowAge(0), "20");
    }
    // Refusals are no changes: the first undo has nothing to take back.
    Form1->LV1->SetFocus();
    Press(Key::Undo);
    EXPECT_EQ(students.data[0].age, 20);
}

TEST_F(AgeEditTest, EscCancelsTheEditAndOnlyTheEdit) {
    // Esc in the form clicks Delete, which would delete student 1 here.
    Type(Form1->EditNo2, "1");
    TypeRowAge(0, "44");
    Press(Key::Escape);
    EXPECT_FALSE(Form1->LV1->IsEditing());
    EXPECT_EQ(students.data[0].age, 20);
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"alice", "bob"}));
}

TEST_F(AgeEditTest, AClickElsewhereStoresTheAge) {
    TypeRowAge(0, "21");
    Type(Form1->EditName, "carol");  // a click into the name box
    ProcessEvents();
    EXPECT_EQ(students.data[0].age, 21);
    EXPECT_EQ(RowAge(0), "21");
}

TEST_F(AgeEditTest, OpensByF2OnTheAgeColumnAndFromTheMenu) {
    // F2 edits the column last clicked: the name, then the age.
    ClickCell(Form1->LV1, 0, 0);
    Press(Key::F2);
    EXPECT_TRUE(Form1->LV1->IsEditing());
    Press(Key::Escape);
    ClickCell(Form1->LV1, 0, 1);
    Press(Key::F2);
    ASSERT_TRUE(Form1->LV1->IsEditing());
    Press(Key::Delete);
    TypeIntoFocus("22");
    Press(Key::Enter);
    EXPECT_EQ(students.data[0].age, 22);
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"alice", "bob"}));

    // From the keyboard alone: the row, the menu, its command.
    ClickRow(Form1->LV1, 1);
    UseMenu([] { Press(Key::ShiftF10); }, "나이 바꾸기");
    ASSERT_TRUE(Form1->LV1->IsEditing());
    Press(Key::Delete);
    TypeIntoFocus("33");
    Press(Key::Enter);
    EXPECT_EQ(students.data[1].age, 33);
}

TEST_F(AgeEditTest, IsTakenBackAndMadeAgainLikeAnyChange) {
    EXPECT_TRUE(CorrectAge(0, "21").empty());
    EXPECT_TRUE(CorrectAge(0, "22").empty());
    Form1->LV1->SetFocus();
    Press(Key::Undo);
    EXPECT_EQ(students.data[0].age, 21);
    EXPECT_EQ(RowAge(0), "21");
    Press(Key::Undo);
    EXPECT_EQ(students.data[0].age, 20);
    Press(Key::Redo);
    EXPECT_EQ(students.data[0].age, 21);
    EXPECT_EQ(RowAge(0), "21");
    // The same age again, written another way, is no change.
    EXPECT_TRUE(CorrectAge(0, "021").empty());
    Press(Key::Undo);
    EXPECT_EQ(students.data[0].age, 20);
}

}  // namespace
