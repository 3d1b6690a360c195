// Students through the real clipboard: Ctrl+C in the list copies the selected
// student as a spreadsheet row, 목록 전체 복사 the whole list under a header;
// Ctrl+V adds a spreadsheet's rows as students, all of them or none, as one
// step that Ctrl+Z takes back whole.
#include <cstring>
#include <string>
#include <vector>

#include "Clipboard.h"
#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "TListView.h"
#include "Unit1.h"

namespace {

// Two students and two empty slots, the first between them.
std::string Initial() {
    return FileImageOf(Student(1, "alice", 20)) + std::string(212, '\0') +
           FileImageOf(Student(2, "bob", 30)) + std::string(212, '\0');
}

class ClipboardTest : public ProgramTest {
protected:
    void SetUp() override {
        WriteBytes(DataFile(), Initial());
        Start();
    }

    // Ctrl+V in the list; the texts of the boxes it brings.
    static std::vector<std::string> Paste(const std::string& rows) {
        EXPECT_TRUE(PutOnClipboard(rows));
        Form1->LV1->SetFocus();
        std::vector<std::string> texts;
        for (const ShownBox& box : AnswerBoxes([] { Press(Key::Paste); })) {
            texts.push_back(box.text);
        }
        return texts;
    }
};

TEST_F(ClipboardTest, CopiesTheSelectedStudentAndTheWholeList) {
    ClickRow(Form1->LV1, 1);
    Press(Key::Copy);
    EXPECT_EQ(ClipboardText(), std::optional<std::string>("2\tbob\t30\r\n"));

    UseMenu([] { Press(Key::ShiftF10); }, "목록 전체 복사");
    EXPECT_EQ(ClipboardText(),
              std::optional<std::string>("학번\t성명\t나이\r\n1\talice\t20\r\n2\tbob\t30\r\n"));

    // Nothing selected: Ctrl+C leaves the clipboard as it was.
    ClickBelowRows(Form1->LV1);
    Press(Key::Copy);
    EXPECT_EQ(ClipboardText(),
              std::optional<std::string>("학번\t성명\t나이\r\n1\talice\t20\r\n2\tbob\t30\r\n"));
}

TEST_F(ClipboardTest, PastedRowsAreAddedInOrderAndTakenBackAsOneStep) {
    const auto atStart = TableBytes();
    EXPECT_TRUE(Paste("학번\t이름\t나이\r\n7\t김철수\t20\r\n8\t=1+1\t21\r\n\r\n").empty());
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"alice", "bob", "김철수", "=1+1"}));
    // Into the free slots, in the rows' order.
    EXPECT_EQ(students.data[1].no, 7);
    EXPECT_EQ(students.data[3].no, 8);
    EXPECT_STREQ(students.data[3].name, "=1+1");

    // A copy of a pasted student pastes back the same name.
    Form1->LV1->SetItemIndex(3);
    Press(Key::Copy);
    EXPECT_EQ(ClipboardText(), std::optional<std::string>("8\t'=1+1\t21\r\n"));

    Press(Key::Undo);
    EXPECT_EQ(TableBytes(), atStart);
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"alice", "bob"}));
    Press(Key::Redo);
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"alice", "bob", "김철수", "=1+1"}));

    // Saved at close like any change.
    EXPECT_TRUE(Close().empty());
    EXPECT_EQ(SlotIn("Student.dat", 8), 3);
}

TEST_F(ClipboardTest, ARefusedPasteAddsNothingAndSaysWhy) {
    const auto atStart = TableBytes();
    const struct {
        const char* what;
        std::string rows;
        std::string said;
    } cases[] = {
        {"bad rows, each on its line",
         "7\tkim\t20\n0\tlee\t21\n9\t\tx\n",
         "붙여넣지 않았소. 다음 줄이 잘못되었소.\n\n"
         "2번째 줄: \"0\"은(는) 학번이 아닙니다 (0이 아닌 정수여야 합니다)\n"
         "3번째 줄: 이름이 비어 있습니다\n"
         "3번째 줄: \"x\"은(는) 나이가 아닙니다 (0이 아닌 정수여야 합니다)"},
        {"a number the register holds, and one twice",
         "1\tkim\t20\n7\tlee\t21\n7\tpark\t22\n",
         "붙여넣지 않았소. 다음 줄이 잘못되었소.\n\n"
         "1번째 줄: 학번 1은(는) 이미 명부에 있습니다\n"
         "3번째 줄: 학번 7은(는) 이미 2번째 줄에 있습니다"},
        {"more rows than free slots",
         "7\ta\t1\n8\tb\t1\n9\tc\t1\n",
         "빈 칸이 모자라 붙여넣지 않았소. 붙여넣을 학생은 3명인데 빈 칸은 2칸뿐이오."},
        {"no rows", "\r\n", "클립보드에 붙여넣을 학생이 없소."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Paste(c.rows), std::vector<std::string>{c.said});
        EXPECT_EQ(TableBytes(), atStart);
        EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"alice", "bob"}));
    }
    // Refusals are no changes: there is nothing to take back.
    Press(Key::Undo);
    EXPECT_EQ(TableBytes(), atStart);
}

TEST_F(ClipboardTest, ManyProblemsAreCountedAfterTheFirstFew) {
    std::string rows;
    for (int i = 0; i < 8; ++i) rows += "0\tx\t1\n";
    const std::vector<std::string> said = Paste(rows);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("5번째 줄"), std::string::npos);
    EXPECT_EQ(said[0].find("6번째 줄"), std::string::npos);
    EXPECT_NE(said[0].find("그 밖에도 3건이 더 있소."), std::string::npos);
}

}  // namespace
