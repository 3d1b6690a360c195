// The end of the Windows session saves like a close, without questions.
#include <windows.h>

#include "NativeControl_win32.h"
#include "ProgramTest.h"
#include "Unit1.h"

namespace {

using EndSessionTest = ProgramTest;

TEST_F(EndSessionTest, AgreesAtOnceAndSavesWithoutAsking) {
    Start();
    EXPECT_TRUE(Add("17", "김", "20").empty());
    ASSERT_EQ(Form1->LV1->Items.Count(), 1);

    HWND window = HandleOf(Form1);
    std::vector<ShownBox> boxes = AnswerBoxes([&] {
        EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, 0), TRUE);
        SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    });
    EXPECT_TRUE(boxes.empty());
    const std::string bytes = ReadBytes(DataFile());
    ASSERT_EQ(bytes.size(), 21200u);
    EXPECT_EQ(bytes.substr(8, 3), std::string("\xB1\xE8\0", 3));
}

}  // namespace
