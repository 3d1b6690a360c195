// The system's accessibility names an edit box after the static text just
// before it among its siblings: each label stands right before its box, and
// the tab order is still the form's.
#include <windows.h>

#include "NativeControl_win32.h"
#include "ProgramTest.h"
#include "TEdit.h"
#include "TLabel.h"
#include "Unit1.h"

namespace {

using LabelNamesTest = ProgramTest;

TEST_F(LabelNamesTest, EachLabelStandsRightBeforeTheBoxItNames) {
    Start();
    const struct {
        TLabel* label;
        TEdit* edit;
    } pairs[] = {{Form1->Label1, Form1->EditNo},
                 {Form1->Label2, Form1->EditName},
                 {Form1->Label3, Form1->EditAge},
                 {Form1->Label4, Form1->EditNo2}};
    for (const auto& pair : pairs) {
        EXPECT_EQ(GetWindow(HandleOf(pair.edit), GW_HWNDPREV), HandleOf(pair.label))
            << pair.label->Caption().str();
    }
    // Tab from the number box still walks the form's order.
    HWND window = HandleOf(Form1);
    HWND at = HandleOf(Form1->EditNo);
    std::vector<HWND> order;
    for (int i = 0; i < 4; ++i) {
        at = GetNextDlgTabItem(window, at, FALSE);
        order.push_back(at);
    }
    EXPECT_EQ(order, (std::vector<HWND>{HandleOf(Form1->EditName), HandleOf(Form1->EditAge),
                                        HandleOf(Form1->BitBtn1), HandleOf(Form1->EditNo2)}));
}

}  // namespace
