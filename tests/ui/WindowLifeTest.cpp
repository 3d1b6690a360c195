// The main window's life: what it lists when it opens, what it writes when it
// closes, its keys, and what it tells the user when the file fails.
#include <filesystem>

#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "Unit1.h"

namespace fs = std::filesystem;

namespace {

using WindowLifeTest = ProgramTest;

// 김 and 이 in code page 949.
const char kKim[] = "\xB1\xE8";
const char kLee[] = "\xC0\xCC";

TEST_F(WindowLifeTest, ListsTheUsedSlotsInSlotOrder) {
    std::string image;
    for (int slot = 0; slot < 9; ++slot) {
        // Slots 1, 3 to 6 and 8 keep a default record and must give no row. The student numbers
        // run 30, 10, 20 across slots 0, 2 and 7, so a list sorted by number, not by slot, would
        // fail the checks below.
        StudentRecord record;
        if (slot == 0) record = Student(30, kKim, 21);
        if (slot == 2) record = Student(10, "Park", -3);
        if (slot == 7) record = Student(20, kLee, 40);
        image += FileImageOf(record);
    }
    WriteBytes(DataFile(), image);
    EXPECT_TRUE(Start().empty());

    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"김", "Park", "이"}));
    TListItems& items = Form1->LV1->Items;
    // A row's Data is the student's number, not the slot: the row of slot 0 carries 30.
    EXPECT_EQ(items.Item(0).Data(), 30);
    EXPECT_EQ(items.Item(1).Data(), 10);
    EXPECT_EQ(items.Item(2).Data(), 20);
    EXPECT_EQ(items.Item(1).SubItems().Strings(0).str(), "-3");
    EXPECT_EQ(Form1->LNo->Caption().str(), "난 누굴까?");
}

TEST_F(WindowLifeTest, FirstRunWritesAHundredEmptySlots) {
    Start();
    EXPECT_EQ(Form1->LV1->Items.Count(), 0);
    EXPECT_TRUE(Close().empty());
    EXPECT_FALSE(WindowOpen());
    // A hundred records of 212 bytes make 21200, each byte zero.
    EXPECT_EQ(ReadBytes(DataFile()), std::string(21200, '\0'));
}

TEST_F(WindowLifeTest, OpeningAndClosingRewritesTheFileByteForByte) {
    // The 100 bytes after the last record are fewer than the 212 of a record, so they count as no
    // student: the table holds 250, and closing writes 250 * 212 = 53000 bytes without that tail.
    const std::string image = FileImage(250) + std::string(100, '\x7F');
    WriteBytes(DataFile(), image);
    Start();
    EXPECT_EQ(students.count, 250);
    Close();
    EXPECT_EQ(ReadBytes(DataFile()), image.substr(0, 250 * 212));
}

TEST_F(WindowLifeTest, FocusStartsInTheNumberAndTabWalksTheTabOrder) {
    Start();
    // EditNo stands at both ends: its first check is the focus at the start, its last that Tab
    // comes round again from the list.
    const std::vector<TWinControl*> order = {Form1->EditNo,  Form1->EditName, Form1->EditAge,
                                             Form1->BitBtn1, Form1->EditNo2,  Form1->BitBtn2,
                                             Form1->LV1,     Form1->EditNo};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_TRUE(order[i]->Focused()) << "tab stop " << i << " is " << order[i]->Name();
        Press(Key::Tab);
    }
}

TEST_F(WindowLifeTest, EscClicksDeleteAndAltAClicksAddFromAnyControl) {
    Start();
    // Puts the focus in a box that belongs to neither button's press. EditNo2 is still empty, so
    // Esc finds no student to delete, and Add refuses because number and age are missing.
    Type(Form1->EditName, "nobody");
    EXPECT_EQ(AnswerBoxes([] { Press(Key::Escape); }).at(0).text, "없는 학번이오");
    EXPECT_EQ(AnswerBoxes([] { Press(Key::AltA); }).at(0).text, "제대로 입력하시오.");
    Form1->LV1->SetFocus();
    EXPECT_EQ(AnswerBoxes([] { Press(Key::Escape); }).size(), 1u);
}

TEST_F(WindowLifeTest, EnterClicksTheButtonThatHasTheFocus) {
    Start();
    Type(Form1->EditNo, "42");
    Type(Form1->EditName, "Kim");
    Type(Form1->EditAge, "20");
    // Typing left the focus in EditAge, and the next tab stop is the Add button. The assertion
    // keeps Enter from testing some other control.
    Press(Key::Tab);
    ASSERT_TRUE(Form1->BitBtn1->Focused());
    EXPECT_TRUE(AnswerBoxes([] { Press(Key::Enter); }).empty());
    EXPECT_EQ(RowCaptions(), std::vector<std::string>{"Kim"});

    Type(Form1->EditNo2, "42");
    Press(Key::Tab);
    ASSERT_TRUE(Form1->BitBtn2->Focused());
    EXPECT_TRUE(AnswerBoxes([] { Press(Key::Enter); }).empty());
    EXPECT_TRUE(RowCaptions().empty());
}

TEST_F(WindowLifeTest, UnreadableFileIsReportedAndOverwrittenOnlyWhenTheUserSays) {
    // A directory under the file's name exists, yet can be neither read nor replaced as a file,
    // whatever the user's rights.
    fs::create_directory(DataFile());
    const std::vector<ShownBox> boxes = Start();
    ASSERT_EQ(boxes.size(), 1u);
    // rfind from position 0 matches only at the start. The reason after the line break depends on
    // the system, so the next check asks only that there is one.
    EXPECT_EQ(boxes[0].text.rfind("Student.dat 파일을 읽지 못하였소.\n", 0), 0u);
    EXPECT_GT(boxes[0].text.size(), std::string("Student.dat 파일을 읽지 못하였소.\n").size());
    // The failed read leaves a table of 100 empty slots, which is why the copy kept beside the
    // file below is 21200 zero bytes.
    EXPECT_EQ(students.count, 100);
    EXPECT_EQ(Form1->LV1->Items.Count(), 0);

    // No: the window closes, the file is left alone and the register goes beside it.
    std::vector<ShownBox> asked = Close({Answer::No});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, "Student.dat 파일을 읽지 못하였었소. 지금 내용으로 덮어쓰겠소?");
    EXPECT_EQ(asked[0].icon, BoxIcon::Question);
    ASSERT_EQ(UnsavedCopies().size(), 1u);
    EXPECT_EQ(asked[1].text, "지금 내용은 " + UnsavedCopies()[0] + " 파일에 저장하였소.");
    EXPECT_EQ(ReadBytes(dir.File(UnsavedCopies()[0])), std::string(21200, '\0'));
    EXPECT_FALSE(WindowOpen());
    EXPECT_TRUE(fs::is_directory(DataFile()));
    // Without this the copy from the first close would still be there, and the single copy
    // expected after the second close would be two.
    fs::remove(dir.File(UnsavedCopies()[0]));

    // Yes: the save is tried and fails on the directory; the register goes
    // beside it, the user is told why, and the window closes.
    Start();
    asked = Close({Answer::Yes});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].text.rfind("Student.dat 파일에 저장하지 못하였소.\n", 0), 0u);
    ASSERT_EQ(UnsavedCopies().size(), 1u);
    const std::string keptBeside = "\n지금 내용은 " + UnsavedCopies()[0] + " 파일에 저장하였소.";
    // Strictly greater, so a reason stands before the closing sentence; it also keeps the unsigned
    // subtraction below from wrapping round.
    ASSERT_GT(asked[1].text.size(), keptBeside.size());
    EXPECT_EQ(asked[1].text.substr(asked[1].text.size() - keptBeside.size()), keptBeside);
    EXPECT_FALSE(WindowOpen());
    EXPECT_TRUE(fs::is_empty(DataFile()));
}

TEST_F(WindowLifeTest, FailedSaveCanEndWithoutSaving) {
    fs::create_directory(DataFile());
    Start();
    // Nor can the register go beside it: every name it could take is taken.
    const std::vector<std::string> taken = TakeUnsavedCopyNames();
    // The first Yes agrees to overwrite, which fails on the directory; the second agrees to end
    // without saving.
    const std::vector<ShownBox> asked = Close({Answer::Yes, Answer::Yes});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].text.find("저장하지 않고 끝내겠소?"), std::string::npos);
    EXPECT_FALSE(WindowOpen());
    EXPECT_TRUE(fs::is_empty(DataFile()));
    // The contents and the count together show that no taken name was written over and no further
    // copy was made.
    for (const std::string& name : taken) EXPECT_EQ(ReadBytes(dir.File(name)), "taken");
    EXPECT_EQ(UnsavedCopies().size(), taken.size());
    EXPECT_TRUE(OtherEntries().empty());
}

}  // namespace
