// What the window's controls are to a screen reader beyond what the system
// reports: the panel under the list is the status bar, its label a polite
// live region; the store forgets them when the window goes. Wine's oleacc
// keeps no annotations: a recording store stands in (seam/ReaderRecord.h).
#include <windows.h>

#include <oleacc.h>

#include "Application.h"
#include "NativeControl_win32.h"
#include "ProgramTest.h"
#include "ReaderRecord.h"
#include "Unit1.h"

namespace {

// UI Automation's LiveSetting property (uiautomationclient.h) and its Polite value.
const GUID kLiveSetting = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
const LONG kPolite = 1;

using AnnotationTest = ProgramTest;

TEST_F(AnnotationTest, StatusBarAndLiveRegionUntilTheWindowGoes) {
    Start();
    const HWND panel = HandleOf(Form1->Panel1);
    const HWND status = HandleOf(Form1->LNo);
    const std::vector<HeldAnnotation>& held = HeldAnnotations();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].hwnd, panel);
    EXPECT_EQ(held[0].property, PROPID_ACC_ROLE);
    EXPECT_EQ(held[0].value, ROLE_SYSTEM_STATUSBAR);
    EXPECT_EQ(held[1].hwnd, status);
    EXPECT_EQ(held[1].property, kLiveSetting);
    EXPECT_EQ(held[1].value, kPolite);
    for (const HeldAnnotation& annotation : held) {
        EXPECT_EQ(annotation.object, OBJID_CLIENT);
        EXPECT_EQ(annotation.child, CHILDID_SELF);
    }

    Application->DestroyForms();
    Form1 = nullptr;
    EXPECT_TRUE(HeldAnnotations().empty());
}

}  // namespace
