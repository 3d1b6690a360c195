// The list's popup menu: opened by a right click, the Menu key or
// Shift+F10; its commands named with their keys, enabled only when they can
// act; and each doing what its key does.
#include "Clipboard.h"
#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "TBitBtn.h"
#include "TListView.h"
#include "Unit1.h"

namespace {

class ListMenuTest : public ProgramTest {
protected:
    void SetUp() override {
        WriteBytes(DataFile(),
                   FileImageOf(Student(1, "alice", 20)) + FileImageOf(Student(2, "bob", 30)));
        Start();
        PutOnClipboard("");
    }

    // The menu's items as a reader reads them, with which can act and which
    // is highlighted as it opens (-1: none). The list is never empty here,
    // and the clipboard holds nothing to paste.
    static std::vector<ShownMenuItem> Menu(bool student, bool undo, bool redo, int highlighted = -1,
                                           bool rows = true) {
        std::vector<ShownMenuItem> items = {
            {"이름 바꾸기", "F2", student}, {"나이 바꾸기", "", student},
            {"삭제", "Del", student},       {"되돌리기", "Ctrl+Z", undo},
            {"다시 실행", "Ctrl+Y", redo},  {"복사", "Ctrl+C", student},
            {"목록 전체 복사", "", rows},   {"붙여넣기", "Ctrl+V", false},
            {"내보내기…", "", true},        {"가져오기…", "", true}};
        if (highlighted >= 0) items[highlighted].highlighted = true;
        return items;
    }
};

TEST_F(ListMenuTest, OpensByMouseAndKeyboardWithWhatCanActEnabled) {
    // A right click selects the row it is on; nothing is highlighted yet.
    EXPECT_EQ(UseMenu([] { RightClickCell(Form1->LV1, 1, 1); }), Menu(true, false, false));
    EXPECT_EQ(Form1->LV1->ItemIndex(), 1);

    // From the keyboard the first command that can act is highlighted, for
    // the row the user is on.
    EXPECT_TRUE(Rename(0, "zed").empty());
    EXPECT_EQ(UseMenu([] { Press(Key::Menu); }), Menu(true, true, false, 0));
    EXPECT_EQ(Form1->LV1->ItemIndex(), 0);
    Press(Key::Undo);
    EXPECT_EQ(UseMenu([] { Press(Key::ShiftF10); }), Menu(true, false, true, 0));

    // No student to act on: only undo and redo can.
    EXPECT_TRUE(Delete("1").empty());
    EXPECT_TRUE(Delete("2").empty());
    Form1->LV1->SetFocus();
    EXPECT_EQ(UseMenu([] { Press(Key::ShiftF10); }), Menu(false, true, false, 3, false));
}

TEST_F(ListMenuTest, TheKeyboardActsOnTheRowTheUserIsOn) {
    // Tabbing into the list puts the user on its first row without
    // selecting it; the menu is for that row.
    Form1->BitBtn2->SetFocus();
    Press(Key::Tab);
    ASSERT_EQ(Form1->LV1->ItemIndex(), -1);
    UseMenu([] { Press(Key::ShiftF10); }, "삭제");
    EXPECT_EQ(RowCaptions(), std::vector<std::string>{"bob"});
}

TEST_F(ListMenuTest, EachCommandDoesWhatItsKeyDoes) {
    ClickRow(Form1->LV1, 1);
    UseMenu([] { Press(Key::ShiftF10); }, "삭제");
    EXPECT_EQ(RowCaptions(), std::vector<std::string>{"alice"});
    EXPECT_FALSE(students.data[1].used);

    UseMenu([] { Press(Key::ShiftF10); }, "되돌리기");
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"alice", "bob"}));
    EXPECT_TRUE(students.data[1].used);

    UseMenu([] { Press(Key::ShiftF10); }, "다시 실행");
    EXPECT_EQ(RowCaptions(), std::vector<std::string>{"alice"});
    UseMenu([] { Press(Key::ShiftF10); }, "되돌리기");

    Form1->LV1->SetItemIndex(0);
    UseMenu([] { Press(Key::Menu); }, "이름 바꾸기");
    ASSERT_TRUE(Form1->LV1->IsEditing());
    Press(Key::Delete);
    TypeIntoFocus("zed");
    Press(Key::Enter);
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"zed", "bob"}));
}

TEST_F(ListMenuTest, EscClosesTheMenuAndNothingElse) {
    // Esc in the form clicks Delete; Esc in the menu only closes the menu.
    Type(Form1->EditNo2, "1");
    ClickRow(Form1->LV1, 0);
    EXPECT_EQ(UseMenu([] { Press(Key::ShiftF10); }).size(), 10u);
    ProcessEvents();
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"alice", "bob"}));
}

}  // namespace
