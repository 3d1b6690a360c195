// A cell editor is an edit box of ours, which has no name of its own: a
// screen reader is told which column it edits, and the store forgets it
// when the editor goes. Wine's oleacc keeps no annotations: a recording
// store stands in (seam/ReaderRecord.h).
#include <windows.h>

#include <oleacc.h>

#include "NativeControl_win32.h"
#include "ProgramTest.h"
#include "ReaderRecord.h"
#include "TListView.h"
#include "Unit1.h"

namespace {

using CellEditorNameTest = ProgramTest;

// The names the store holds, as (window, name).
std::vector<std::pair<HWND, std::wstring>> HeldNames() {
    std::vector<std::pair<HWND, std::wstring>> names;
    for (const HeldAnnotation& annotation : HeldAnnotations()) {
        if (annotation.property != PROPID_ACC_NAME) continue;
        EXPECT_EQ(annotation.object, OBJID_CLIENT);
        EXPECT_EQ(annotation.child, CHILDID_SELF);
        names.emplace_back(annotation.hwnd, annotation.text);
    }
    return names;
}

TEST_F(CellEditorNameTest, TheAgesEditorIsNamedByItsColumnUntilItCloses) {
    Start();
    ASSERT_TRUE(Add("1", "김철수", "20").empty());
    DoubleClickCell(Form1->LV1, 0, 1);
    HWND editor = GetFocus();
    ASSERT_TRUE(Form1->LV1->IsEditing());
    using Names = std::vector<std::pair<HWND, std::wstring>>;
    EXPECT_EQ(HeldNames(), (Names{{editor, L"나이"}}));
    Press(Key::Escape);
    EXPECT_EQ(HeldNames(), Names{});
}

}  // namespace
