// A name edited in place in the list: the student's record takes it, the
// status line and the saved file agree with the list, or it is refused and
// the row keeps the stored name.
#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "Unit1.h"

namespace {

using ListRenameTest = ProgramTest;

const char kKim[] = "\xB1\xE8";  // 김 in code page 949

// A name field as stored: the name's bytes, then zeros to its 100 bytes.
std::string Field(const std::string& name) {
    std::string field = name;
    field.resize(100, '\0');
    return field;
}

std::string FieldOfSlot(std::int32_t slot) {
    return std::string(students.data[slot].name, 100);
}

std::string FieldInImage(const std::string& image, std::int32_t slot) {
    return image.substr(212 * static_cast<std::size_t>(slot) + 8, 100);
}

std::string Status() {
    return Form1->LNo->Caption().str();
}

TEST_F(ListRenameTest, AcceptedNameIsTheStudentsInTheRegisterTheStatusLineAndTheFile) {
    WriteBytes(DataFile(),
               FileImageOf(Student(1, "alice", 20)) + FileImageOf(Student(2, "bob", 30)));
    Start();
    ClickRow(Form1->LV1, 0);
    ASSERT_EQ(Status(), "alice 의 학번은 1");

    EXPECT_TRUE(Rename(0, "zed").empty());
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"zed", "bob"}));
    EXPECT_EQ(FieldOfSlot(0), Field("zed"));  // nothing of "alice" is left behind
    EXPECT_EQ(Status(), "zed 의 학번은 1");

    EXPECT_TRUE(Rename(1, "김").empty());
    EXPECT_EQ(FieldOfSlot(1), Field(kKim));
    EXPECT_EQ(Status(), "김 의 학번은 2");

    EXPECT_TRUE(Close().empty());
    const std::string saved = ReadBytes(DataFile());
    EXPECT_EQ(FieldInImage(saved, 0), Field("zed"));
    EXPECT_EQ(FieldInImage(saved, 1), Field(kKim));
    Start();
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"zed", "김"}));
}

TEST_F(ListRenameTest, RefusedNameLeavesTheStoredOneAndSaysSo) {
    WriteBytes(DataFile(), FileImageOf(Student(1, "alice", 20)));
    Start();
    ClickRow(Form1->LV1, 0);
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"100 bytes", std::string(100, 'a')},
        // Not "€": code page 949 has it (A2 E6).
        {"outside code page 949", "\xF0\x9F\x98\x80"},
        {"empty", ""},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.why);
        // One box: the editor is closed before it shows, so nothing commits twice.
        EXPECT_EQ(Rename(0, refused.text), std::vector<std::string>{"제대로 입력하시오."});
        EXPECT_EQ(RowCaptions(), std::vector<std::string>{"alice"});
        EXPECT_EQ(FieldOfSlot(0), Field("alice"));
        EXPECT_EQ(Status(), "alice 의 학번은 1");
    }

    // A click elsewhere commits the edit too, as the editor loses the focus.
    ClickToEditRow(Form1->LV1, 0);
    ASSERT_TRUE(Form1->LV1->IsEditing());
    Press(Key::Delete);
    const std::vector<ShownBox> boxes = AnswerBoxes([] { ClickBelowRows(Form1->LV1); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "제대로 입력하시오.");
    EXPECT_FALSE(Form1->LV1->IsEditing());
    EXPECT_EQ(RowCaptions(), std::vector<std::string>{"alice"});
}

TEST_F(ListRenameTest, EscOrTheNameAsItWasChangesNothing) {
    // A name with a byte outside code page 949 shows as U+FFFD, which no name
    // may hold: left as it was, it is not a new name to refuse.
    WriteBytes(DataFile(), FileImageOf(Student(1, "A\xFF", 20)));
    Start();
    const std::vector<std::string> shown = {"A\xEF\xBF\xBD"};
    ASSERT_EQ(RowCaptions(), shown);
    ClickRow(Form1->LV1, 0);

    ClickToEditRow(Form1->LV1, 0);
    ASSERT_TRUE(Form1->LV1->IsEditing());
    EXPECT_TRUE(AnswerBoxes([] { Press(Key::Enter); }).empty());
    EXPECT_FALSE(Form1->LV1->IsEditing());

    ClickToEditRow(Form1->LV1, 0);
    ASSERT_TRUE(Form1->LV1->IsEditing());
    TypeIntoFocus("zed");
    Press(Key::Escape);  // cancels the edit; it does not click Delete
    EXPECT_FALSE(Form1->LV1->IsEditing());

    EXPECT_EQ(RowCaptions(), shown);
    EXPECT_EQ(FieldOfSlot(0), Field("A\xFF"));
}

TEST_F(ListRenameTest, StatusLineFollowsARenameOnceTheSelectionIsGone) {
    WriteBytes(DataFile(), FileImageOf(Student(1, "alice", 20)));
    Start();
    ClickRow(Form1->LV1, 0);
    ClickToEditRow(Form1->LV1, 0);
    ASSERT_TRUE(Form1->LV1->IsEditing());
    // The status line keeps showing the student when the selection goes.
    Form1->LV1->SetItemIndex(-1);
    ASSERT_EQ(Status(), "alice 의 학번은 1");
    ASSERT_TRUE(Form1->LV1->IsEditing());
    TypeIntoFocus("zed");
    EXPECT_TRUE(AnswerBoxes([] { Press(Key::Enter); }).empty());
    EXPECT_EQ(Status(), "zed 의 학번은 1");
}

TEST_F(ListRenameTest, RowOfADuplicateNumberRenamesItsOwnSlot) {
    // Only a file can hold a number twice: the rows of 7 are slots 0, 2 and 4, in order.
    WriteBytes(DataFile(), FileImageOf(Student(7, "first", 20)) +
                               FileImageOf(Student(8, "other", 30)) +
                               FileImageOf(Student(7, "second", 21)) +
                               FileImageOf(StudentRecord()) + FileImageOf(Student(7, "third", 22)));
    Start();
    ASSERT_EQ(RowCaptions(), (std::vector<std::string>{"first", "other", "second", "third"}));

    EXPECT_TRUE(Rename(2, "renamed").empty());
    EXPECT_EQ(FieldOfSlot(0), Field("first"));
    EXPECT_EQ(FieldOfSlot(2), Field("renamed"));
    EXPECT_EQ(FieldOfSlot(4), Field("third"));
    // The status line shows the lowest slot of a number, whichever row of it is selected.
    EXPECT_EQ(Status(), "first 의 학번은 7");

    // Delete takes slot 0 and the first row of 7: the rows of 7 are slots 2 and 4.
    EXPECT_TRUE(Delete("7").empty());
    ASSERT_EQ(RowCaptions(), (std::vector<std::string>{"other", "renamed", "third"}));
    EXPECT_TRUE(Rename(2, "last").empty());

    EXPECT_TRUE(Close().empty());
    const std::string saved = ReadBytes(DataFile());
    EXPECT_EQ(saved[0], '\0');  // slot 0 is empty
    EXPECT_EQ(FieldInImage(saved, 2), Field("renamed"));
    EXPECT_EQ(FieldInImage(saved, 4), Field("last"));
}

TEST_F(ListRenameTest, NameStillBeingTypedWhenTheWindowClosesIsTakenBeforeTheSave) {
    const struct {
        const char* why;
        std::string typed;
        std::vector<std::string> boxes;
        std::string stored;
    } cases[] = {
        {"accepted", "zed", {}, "zed"},
        {"refused", "\xF0\x9F\x98\x80", {"제대로 입력하시오."}, "alice"},
    };
    for (const auto& edit : cases) {
        SCOPED_TRACE(edit.why);
        WriteBytes(DataFile(),
                   FileImageOf(Student(1, "alice", 20)) + FileImageOf(Student(2, "bob", 30)));
        Start();
        TypeRowName(0, edit.typed);
        std::vector<std::string> texts;
        for (const ShownBox& box : Close()) texts.push_back(box.text);
        EXPECT_EQ(texts, edit.boxes);
        EXPECT_FALSE(WindowOpen());
        const std::string saved = ReadBytes(DataFile());
        EXPECT_EQ(FieldInImage(saved, 0), Field(edit.stored));
        EXPECT_EQ(FieldInImage(saved, 1), Field("bob"));
        EXPECT_TRUE(UnsavedCopies().empty());
    }
}

}  // namespace
