// Reading and writing a register on a slow disk: the progress window shows
// what is going on, the user's clicks meanwhile change nothing, and neither
// the user nor the end of the session can end the program half-way.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "Application.h"
#include "ProgramTest.h"
#include "ProgressDriver.h"
#include "RecordFixtures.h"
#include "SlowFiles.h"
#include "TListView.h"
#include "Unit1.h"
#include "UserDriver.h"

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// Five pieces of a read or a write: at 250 ms a piece, well over a second.
const int kSlowRegister = 24000;
const milliseconds kSlowPiece(250);

class ProgressTest : public ProgramTest {
protected:
    // The watcher's timers need the toolkit before the first start.
    ProgressTest() { Application->Initialize(); }
    ~ProgressTest() override { SetFileDelay(milliseconds(0)); }

    std::string WholePath() const { return fs::absolute(DataFile()).u8string(); }

    // Long work that lasts until its progress window shows (ten seconds at
    // most); `whileShown` runs then, on the window's thread, inside the wait.
    std::vector<ShownProgress> WorkUntilShown(const std::function<void()>& whileShown) {
        std::atomic<bool> release{false};
        const auto work = [&](WorkProgress&) {
            for (int i = 0; i < 2000 && !release; ++i) std::this_thread::sleep_for(milliseconds(5));
        };
        return WatchProgress(
            [&] {
                Application->RunLongWork(WorkNotice{"일하고 있소.", WholePath(), false}, work);
            },
            [&](const ShownProgress&) {
                release = true;
                whileShown();
            });
    }
};

TEST_F(ProgressTest, ASlowReadShowsWhatIsReadThenTheWindowOpensAsUsual) {
    WriteBytes(DataFile(), FileImage(kSlowRegister));
    SetFileDelay(kSlowPiece);
    const std::vector<ShownProgress> shown = WatchProgress([&] { EXPECT_TRUE(Start().empty()); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, Application->Title().str());
    EXPECT_EQ(shown[0].texts,
              (std::vector<std::string>{"Student.dat 파일을 읽고 있소.", WholePath()}));
    EXPECT_TRUE(shown[0].bar);

    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(Form1->LV1->Items.Count(), kSlowRegister * 2 / 3);
    EXPECT_EQ(students.count, kSlowRegister);
}

TEST_F(ProgressTest, AQuickReadAndWriteShowNothing) {
    WriteBytes(DataFile(), FileImage(300));
    EXPECT_TRUE(WatchProgress([&] { Start(); }).empty());
    EXPECT_TRUE(WatchProgress([&] { Close(); }).empty());
    EXPECT_EQ(ReadBytes(DataFile()), FileImage(300));
}

// Closing the progress window, or the end of the session, while the
// register is read: nothing was in the window yet, so nothing is written,
// and the register is as it was.
TEST_F(ProgressTest, EndedWhileReadingTheProgramWritesNothing) {
    const struct {
        const char* how;
        std::function<void()> end;
    } endings[] = {
        {"its progress window closed", [] { CloseProgressWindow(); }},
        {"the session ended", [] { EndSessionNow(Form1); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.how);
        const std::string image = FileImage(kSlowRegister) + "tail";
        WriteBytes(DataFile(), image);
        SetFileDelay(kSlowPiece);
        std::vector<ShownBox> boxes;
        const std::vector<ShownProgress> shown =
            WatchProgress([&] { boxes = Start(); }, [&](const ShownProgress&) { ending.end(); });
        SetFileDelay(milliseconds(0));
        ProcessEvents();

        EXPECT_EQ(shown.size(), 1u);
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(Application->Terminated());
        EXPECT_FALSE(WindowOpen());
        EXPECT_EQ(ReadBytes(DataFile()), image);
        EXPECT_TRUE(UnsavedCopies().empty());
        EXPECT_EQ(OtherEntries(), std::vector<std::string>{});
        Application->DestroyForms();
        Form1 = nullptr;
    }
}

TEST_F(ProgressTest, ASlowSaveShowsWhatIsWrittenAndTheUsersClicksChangeNothing) {
    WriteBytes(DataFile(), FileImage(kSlowRegister));
    Start();
    Type(Form1->EditNo, "77777");
    Type(Form1->EditName, "Late");
    Type(Form1->EditAge, "30");
    // A student in the last piece written, which a change could still reach.
    Type(Form1->EditNo2, std::to_string(1000 + kSlowRegister - 2));
    SetFileDelay(kSlowPiece);
    std::vector<ShownBox> boxes;
    const std::vector<ShownProgress> shown = WatchProgress([&] { boxes = Close(); },
                                                           [&](const ShownProgress&) {
                                                               // Add, Delete and the close box once
                                                               // more.
                                                               Click(Form1->BitBtn1);
                                                               Click(Form1->BitBtn2);
                                                               Form1->Close();
                                                           });
    SetFileDelay(milliseconds(0));

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].texts,
              (std::vector<std::string>{"Student.dat 파일에 저장하고 있소.", WholePath()}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(ReadBytes(DataFile()), FileImage(kSlowRegister));
    EXPECT_EQ(OtherEntries(), std::vector<std::string>{});
}

// The system ends the process once the session's end is handled: that waits
// for the save under way, and then has nothing left to do.
TEST_F(ProgressTest, TheEndOfTheSessionWaitsForTheSaveUnderWay) {
    WriteBytes(DataFile(), FileImage(kSlowRegister));
    Start();
    EXPECT_TRUE(Add("77777", "Late", "30").empty());
    SetFileDelay(kSlowPiece);
    std::vector<ShownBox> boxes;
    bool savedWhenEnded = false;
    const std::vector<ShownProgress> shown =
        WatchProgress([&] { boxes = Close(); },
                      [&](const ShownProgress&) {
                          EndSessionNow(Form1);
                          savedWhenEnded = SlotIn("Student.dat", 77777) >= 0;
                      });
    SetFileDelay(milliseconds(0));
    ProcessEvents();

    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(savedWhenEnded);
    EXPECT_TRUE(boxes.empty());
    const std::string saved = ReadBytes(DataFile());
    ASSERT_EQ(saved.size(), FileImage(kSlowRegister).size());
    EXPECT_GE(SlotIn("Student.dat", 77777), 0);
    // Saved once, to its place: nothing beside it, no word of a change underneath.
    EXPECT_TRUE(UnsavedCopies().empty());
    EXPECT_EQ(OtherEntries(), std::vector<std::string>{});
}

// Input handled after the work has ended but before its wait has returned
// (queued meanwhile, say) is refused like input during the work: the code
// that started the work, a close's save, goes on without seeing it.
TEST_F(ProgressTest, NoHandlerRunsUntilTheLongWorkHasReturned) {
    Start();
    Type(Form1->EditNo, "77777");
    Type(Form1->EditName, "Late");
    Type(Form1->EditAge, "30");
    bool dispatched = true;
    const std::vector<ShownProgress> shown = WorkUntilShown([&] {
        // Returns once the work has ended, as the end of the session does.
        Application->EndSession(nullptr);
        Click(Form1->BitBtn1);
        dispatched = Application->Dispatch([] {});
    });

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(dispatched);
    EXPECT_EQ(Form1->LV1->Items.Count(), 0);
    // Once it has returned, the same click adds the student.
    Click(Form1->BitBtn1);
    EXPECT_EQ(Form1->LV1->Items.Count(), 1);
}

// The end of the session in the same moment: its handler is the one that
// runs, and keeps the register.
TEST_F(ProgressTest, TheEndOfTheSessionKeepsTheRegisterThoughTheWaitHasNotReturned) {
    Start();
    ASSERT_TRUE(Add("77777", "Late", "30").empty());
    bool keptWhenEnded = false;
    const std::vector<ShownProgress> shown = WorkUntilShown([&] {
        EndSessionNow(Form1);
        keptWhenEnded = SlotIn("Student.dat", 77777) >= 0;
    });
    ProcessEvents();

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(keptWhenEnded);
    EXPECT_TRUE(UnsavedCopies().empty());
}

// An import from a slow disk shows what it reads; closing its progress
// window stops it with nothing added, and the file imports once read whole.
TEST_F(ProgressTest, ASlowImportShowsWhatIsReadAndClosedAddsNothing) {
    WriteBytes(DataFile(), FileImage(300));
    ASSERT_TRUE(Start().empty());
    const std::string rows = dir.File("rows.csv");
    WriteBytes(rows, "number,name,age\r\n990001,kim,20\r\n");
    const int before = Form1->LV1->Items.Count();
    auto import = [] {
        UseFileDialog([] { UseMenu([] { Press(Key::ShiftF10); }, "가져오기…"); }, "rows.csv");
    };
    Form1->LV1->SetFocus();
    SetFileDelay(kSlowPiece * 8);
    const std::vector<ShownProgress> shown =
        WatchProgress(import, [](const ShownProgress&) { CloseProgressWindow(); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].texts,
              (std::vector<std::string>{"rows.csv 파일을 읽고 있소.",
                                        fs::absolute(fs::u8path(rows)).u8string()}));
    EXPECT_EQ(Form1->LV1->Items.Count(), before);

    SetFileDelay(milliseconds(0));
    import();
    EXPECT_EQ(Form1->LV1->Items.Count(), before + 1);
}

}  // namespace
