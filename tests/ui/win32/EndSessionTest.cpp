// The end of the Windows session keeps the register like a close, without questions.
#include <windows.h>

#include <filesystem>

#include "NativeControl_win32.h"
#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "Unit1.h"

namespace {

using EndSessionTest = ProgramTest;

TEST_F(EndSessionTest, AgreesAtOnceAndSavesWithoutAsking) {
    Start();
    // The text passed in is UTF-8, while the bytes checked at the end are the two-byte Korean
    // encoding, so this row also covers the conversion on saving.
    EXPECT_TRUE(Add("17", "김", "20").empty());
    ASSERT_EQ(Form1->LV1->Items.Count(), 1);

    HWND window = HandleOf(Form1);
    std::vector<ShownBox> boxes = AnswerBoxes([&] {
        EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, 0), TRUE);
        // TRUE means the session really is ending. SendMessageW returns only after the window has
        // handled the message, so the file can be read straight afterwards.
        SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    });
    EXPECT_TRUE(boxes.empty());
    const std::string bytes = ReadBytes(DataFile());
    // 100 slots of 212 bytes each.
    ASSERT_EQ(bytes.size(), 21200u);
    // The explicit length 3 keeps the terminating zero in the comparison; without it the string
    // would stop after the two name bytes.
    EXPECT_EQ(bytes.substr(8, 3), std::string("\xB1\xE8\0", 3));
}

TEST_F(EndSessionTest, AFileChangedUnderneathIsKeptAndTheRegisterGoesBeside) {
    const std::string restored = FileImage(2);
    WriteBytes(DataFile(), FileImage(3));
    Start();
    EXPECT_TRUE(Add("42", "Kim", "20").empty());
    // Rewritten while the program runs, so the disk no longer holds the three-record image it
    // loaded.
    WriteBytes(DataFile(), restored);

    HWND window = HandleOf(Form1);
    const std::vector<ShownBox> boxes = AnswerBoxes([&] {
        SendMessageW(window, WM_QUERYENDSESSION, 0, 0);
        SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    });
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ReadBytes(DataFile()), restored);
    // Must stop the test on failure, since the lines below index the first copy.
    ASSERT_EQ(UnsavedCopies().size(), 1u);
    EXPECT_EQ(SlotIn(UnsavedCopies()[0], 42), 2);  // the loaded register's first empty slot
    // No console: what happened is in the log beside the file.
    const std::string log = ReadBytes(dir.File(Application->Title().str() + ".log"));
    EXPECT_NE(log.find("Student.dat 파일이 그 사이에 바뀌었소. 덮어쓰지 않았소."),
              std::string::npos);
    EXPECT_NE(log.find("지금 내용은 " + UnsavedCopies()[0] + " 파일에 저장하였소."),
              std::string::npos);
}

TEST_F(EndSessionTest, ANameStillBeingTypedGoesThroughTheRenameRulesWithoutABox) {
    const struct {
        const char* why;
        std::string typed;
        std::string stored;
        bool refused;
    } cases[] = {
        {"accepted", "zed", "zed", false},
        // Nobody is there to read why: the log says it, the file keeps the old name.
        {"refused", "\xF0\x9F\x98\x80", "alice", true},
    };
    const std::string log = dir.File(Application->Title().str() + ".log");
    // The loop never deletes the log, so the accepted case has to come first: a message left by
    // the refused one would count against it.
    for (const auto& edit : cases) {
        SCOPED_TRACE(edit.why);
        WriteBytes(DataFile(), FileImageOf(Student(1, "alice", 20)));
        Start();
        // No Enter follows, so the editor is still open when the session ends.
        TypeRowName(0, edit.typed);
        HWND window = HandleOf(Form1);
        const std::vector<ShownBox> boxes = AnswerBoxes([&] {
            SendMessageW(window, WM_QUERYENDSESSION, 0, 0);
            SendMessageW(window, WM_ENDSESSION, TRUE, 0);
        });
        EXPECT_TRUE(boxes.empty());
        // Only the first slot, 212 bytes, is compared.
        EXPECT_EQ(ReadBytes(DataFile()).substr(0, 212),
                  FileImageOf(Student(1, edit.stored.c_str(), 20)));
        EXPECT_TRUE(UnsavedCopies().empty());
        // The log may not exist when nothing was refused.
        const bool reported = std::filesystem::exists(log) &&
                              ReadBytes(log).find("제대로 입력하시오.") != std::string::npos;
        EXPECT_EQ(reported, edit.refused);
    }
}

}  // namespace
