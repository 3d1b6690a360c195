// The Delete key on the real list: OnDeleteKey with the selected row, and
// nothing when no row is selected or while a name is edited in place.
#include <string>
#include <utility>
#include <vector>

#include "ProgramTest.h"
#include "TListView.h"
#include "Unit1.h"

namespace {

using Pressed = std::vector<std::pair<int, std::string>>;  // row, caption

class ListDeleteKeyTest : public ProgramTest {
protected:
    // Starts the program with three rows and a recording OnDeleteKey in
    // place of the form's.
    void StartRecording() {
        Start();
        ASSERT_TRUE(Add("1", "김철수", "20").empty());
        ASSERT_TRUE(Add("2", "이영희", "21").empty());
        ASSERT_TRUE(Add("3", "박민수", "22").empty());
        Form1->LV1->OnDeleteKey = [this](TObject* sender, TListItem* item) {
            EXPECT_EQ(sender, Form1->LV1);
            ASSERT_NE(item, nullptr);
            pressed.emplace_back(item->Index(), item->Caption().str());
        };
    }

    Pressed pressed;
};

TEST_F(ListDeleteKeyTest, DeleteOnTheSelectedRowGivesThatRow) {
    StartRecording();
    TListView* list = Form1->LV1;
    ClickRow(list, 1);
    Press(Key::Delete);
    EXPECT_EQ(pressed, (Pressed{{1, "이영희"}}));

    // A handler that deletes the row there and then, as the form's does.
    list->OnDeleteKey = [](TObject*, TListItem* item) { item->Delete(); };
    Press(Key::Delete);
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"김철수", "박민수"}));
}

TEST_F(ListDeleteKeyTest, NoRowSelectedOrAnOpenEditorGivesNothing) {
    StartRecording();
    TListView* list = Form1->LV1;
    ClickRow(list, 0);
    ClickBelowRows(list);
    ASSERT_EQ(list->ItemIndex(), -1);
    ASSERT_TRUE(list->Focused());
    Press(Key::Delete);

    // Delete in the editor deletes text (TypeRowName presses it too).
    TypeRowName(2, "최지우");
    Press(Key::Delete);
    EXPECT_TRUE(list->IsEditing());
    Press(Key::Escape);
    EXPECT_EQ(pressed, Pressed{});
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"김철수", "이영희", "박민수"}));
}

}  // namespace
