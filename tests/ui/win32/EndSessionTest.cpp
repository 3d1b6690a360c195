// The end of the Windows session keeps the register like a close, without questions.
#include <windows.h>

#include "NativeControl_win32.h"
#include "ProgramTest.h"
#include "RecordFixtures.h"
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

TEST_F(EndSessionTest, AFileChangedUnderneathIsKeptAndTheRegisterGoesBeside) {
    const std::string restored = FileImage(2);
    WriteBytes(DataFile(), FileImage(3));
    Start();
    EXPECT_TRUE(Add("42", "Kim", "20").empty());
    WriteBytes(DataFile(), restored);

    HWND window = HandleOf(Form1);
    const std::vector<ShownBox> boxes = AnswerBoxes([&] {
        SendMessageW(window, WM_QUERYENDSESSION, 0, 0);
        SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    });
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ReadBytes(DataFile()), restored);
    ASSERT_EQ(UnsavedCopies().size(), 1u);
    EXPECT_EQ(SlotIn(UnsavedCopies()[0], 42), 2);  // the loaded register's first empty slot
    // No console: what happened is in the log beside the file.
    const std::string log = ReadBytes(dir.File(Application->Title().str() + ".log"));
    EXPECT_NE(log.find("Student.dat 파일이 그 사이에 바뀌었소. 덮어쓰지 않았소."),
              std::string::npos);
    EXPECT_NE(log.find("지금 내용은 " + UnsavedCopies()[0] + " 파일에 저장하였소."),
              std::string::npos);
}

}  // namespace
