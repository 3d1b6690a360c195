// Rows removed together from the real list, as taking back a paste removes
// them: the selected student stays selected and the arrow keys go on from
// it; when its row is among those removed, nothing is selected.
#include <string>
#include <vector>

#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "TListView.h"
#include "Unit1.h"

namespace {

class ListRangeTest : public ProgramTest {
protected:
    void SetUp() override {
        std::string file;
        for (int i = 0; i < 6; ++i) file += FileImageOf(Student(i + 1, Names()[i].c_str(), 20));
        WriteBytes(DataFile(), file);
        Start();
    }

    static const std::vector<std::string>& Names() {
        static const std::vector<std::string> names{"a", "b", "c", "d", "e", "f"};
        return names;
    }
};

TEST_F(ListRangeTest, TheSelectionStaysWithItsStudentOrGoesWithItsRow) {
    const struct {
        const char* what;
        int selected;
        int first;
        int last;
        std::vector<std::string> rowsLeft;
        int selectedAfter;  // -1: none
        std::string afterDown;
    } cases[] = {
        {"rows before the selected one", 4, 1, 2, {"a", "d", "e", "f"}, 2, "f"},
        {"rows around the selected one", 2, 1, 3, {"a", "e", "f"}, -1, ""},
        {"rows after the selected one", 1, 3, 4, {"a", "b", "c", "f"}, 1, "c"},
        {"the last rows, the selected one among them", 5, 3, 5, {"a", "b", "c"}, -1, ""},
        {"one row before the selected one", 3, 0, 0, {"b", "c", "d", "e", "f"}, 2, "e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        ClickRow(Form1->LV1, c.selected);
        Form1->LV1->Items.DeleteRange(c.first, c.last);
        EXPECT_EQ(RowCaptions(), c.rowsLeft);
        EXPECT_EQ(Form1->LV1->ItemIndex(), c.selectedAfter);
        if (c.selectedAfter < 0) continue;
        // The keyboard's place moved with the row.
        Form1->LV1->SetFocus();
        Press(Key::Down);
        const int row = Form1->LV1->ItemIndex();
        ASSERT_GE(row, 0);
        EXPECT_EQ(Form1->LV1->Items.Item(row).Caption().str(), c.afterDown);
    }
}

}  // namespace
