// Every way the window can end keeps the register: a second window on the
// same file, a file changed underneath, and answers given without thinking.
#include <filesystem>
#include <functional>

#include "FileFlags.h"
#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "RegisterHold.h"
#include "Unit1.h"
#include "UnsavedCopy.h"

namespace fs = std::filesystem;

namespace {

// Asked at close when the file could not be read at the start, for example because a directory
// stands at its path. The tests compare the whole text, so the wording here has to match the
// window's exactly.
const char kUnread[] = "Student.dat 파일을 읽지 못하였었소. 지금 내용으로 덮어쓰겠소?";
const char kChanged[] = "Student.dat 파일이 그 사이에 바뀌었소. 지금 내용으로 덮어쓰겠소?";
// Only the end of a longer box, after the reason the save failed, so it is searched for with find
// and never compared whole.
const char kEndAnyway[] = "\n저장하지 않고 끝내겠소?";

// The tests share a pattern: put a file in place, Start, add a student whom only this session
// knows, disturb the file, then Close with scripted answers. What counts afterwards is which boxes
// came, what "Student.dat" holds and whether a copy beside it holds number 42.
class NothingLostTest : public ProgramTest {
protected:
    // The two images must differ, since a test tells by the bytes whether the window kept the
    // other program's file or wrote its own.
    const std::string oldImage = FileImage(3);
    const std::string otherImage = FileImage(5);

    // Work of this session that only the window has.
    void AddKim() { ASSERT_TRUE(Add("42", "Kim", "20").empty()); }

    // The one copy the register went to, which holds this session's work.
    void ExpectKimKeptBeside(const std::vector<ShownBox>& boxes) {
        // The sizes are asserted before [0] and back() are used. An ASSERT in this helper leaves
        // only the helper: the calling test runs on, already marked as failed.
        ASSERT_EQ(UnsavedCopies().size(), 1u);
        const std::string copy = UnsavedCopies()[0];
        ASSERT_FALSE(boxes.empty());
        // Last in the box, after why "Student.dat" was not written, if it was tried.
        const std::string told = "지금 내용은 " + copy + " 파일에 저장하였소.";
        const std::string& text = boxes.back().text;
        // Either the box is this sentence alone, or it ends with a newline and the sentence. The
        // size test comes first so that the unsigned subtraction cannot wrap: with 60 bytes told
        // and 100 in the box, the comparison starts at 39 and covers the newline and the 60 bytes.
        EXPECT_TRUE(text == told || (text.size() > told.size() &&
                                     text.compare(text.size() - told.size() - 1, std::string::npos,
                                                  "\n" + told) == 0))
            << text;
        EXPECT_GE(SlotIn(copy, 42), 0);
    }

    // A fresh directory for the next case: the window is gone first.
    void Clear() {
        // The window goes before its files, because it holds the lock file while it lives. Form1
        // is cleared as it would otherwise point to a destroyed form.
        Application->DestroyForms();
        Form1 = nullptr;
        // remove_all and not remove: some cases leave a directory under the name "Student.dat".
        for (const std::string& name : dir.Entries()) fs::remove_all(dir.Path() / name);
    }
};

TEST_F(NothingLostTest, ASecondWindowOnTheRegisterEndsWithoutReadingOrWritingIt) {
    WriteBytes(DataFile(), oldImage);
    RegisterHold otherWindow;
    // If the hold were not really taken, Start would open normally and the checks below would say
    // nothing about a second window.
    ASSERT_EQ(otherWindow.Take(DataFile()).status, HoldStatus::Taken);

    const std::vector<ShownBox> boxes = Start();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Student.dat 파일은 다른 창에서 쓰고 있소.");
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(Form1->LV1->Items.Count(), 0);
    // Had the file been read, this would be 3, as it is after the hold is released below.
    EXPECT_EQ(students.count, 100);
    // Nor does the end of the session write anything for it.
    Form1->OnEndSession(Form1);
    EXPECT_EQ(ReadBytes(DataFile()), oldImage);
    EXPECT_TRUE(UnsavedCopies().empty());

    // The same file opens once the hold is gone, so it was the hold and nothing about the file
    // that ended the first start.
    otherWindow.Release();
    EXPECT_TRUE(Start().empty());
    EXPECT_EQ(students.count, 3);
}

TEST_F(NothingLostTest, WithoutAHoldTheUserIsToldOnceAndTheWindowGoesOn) {
    WriteBytes(DataFile(), oldImage);
    // A directory under the lock file's name keeps the window from taking its hold, while
    // "Student.dat" itself stays readable and writable.
    fs::create_directory(RegisterHold::LockFileFor(DataFile()));
    const std::vector<ShownBox> boxes = Start();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes[0].text,
        "Student.dat 파일을 이 창이 맡아 두지 못하였소. 같은 파일을 다른 창에서 열지 마시오.");
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(students.count, 3);
    AddKim();
    EXPECT_TRUE(Close().empty());
    EXPECT_GE(SlotIn("Student.dat", 42), 0);
    // What the window did not create it must not remove when it ends.
    EXPECT_TRUE(fs::is_directory(RegisterHold::LockFileFor(DataFile())));
}

TEST_F(NothingLostTest, TheLockFileGoesWithTheWindow) {
    Start();
    EXPECT_TRUE(fs::exists(RegisterHold::LockFileFor(DataFile())));
    Close();
    Application->DestroyForms();
    Form1 = nullptr;
    // The whole directory is compared, so a leftover journal or unsaved copy would fail this as
    // well as a leftover lock file.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Student.dat"});
}

TEST_F(NothingLostTest, AFileChangedUnderneathIsKeptAndTheRegisterGoesBeside) {
    // `make` gets the path of "Student.dat" and the other program's image. `fileAfter` says
    // whether a file must be there at the end; after "removed" the window may not bring it back.
    struct Case {
        const char* change;
        bool fileAtStart;
        std::function<void(const std::string&, const std::string&)> make;
        bool fileAfter;
    };
    // A rename puts a different file under the name, while a rewrite keeps the file and changes
    // its content. Both have to be noticed, as does a file that goes or appears.
    const Case cases[] = {
        {"replaced", true,
         [](const std::string& file, const std::string& image) {
             WriteBytes(file + ".restored", image);
             fs::rename(file + ".restored", file);
         },
         true},
        {"rewritten in place", true,
         [](const std::string& file, const std::string& image) { WriteBytes(file, image); }, true},
        {"removed", true, [](const std::string& file, const std::string&) { fs::remove(file); },
         false},
        {"created", false,
         [](const std::string& file, const std::string& image) { WriteBytes(file, image); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Clear();
        if (c.fileAtStart) WriteBytes(DataFile(), oldImage);
        Start();
        AddKim();
        c.make(DataFile(), otherImage);

        // Enter takes the question's default, which must be the answer that does not overwrite.
        // The second box only tells where the register went.
        const std::vector<ShownBox> boxes = Close({Answer::Enter});
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text, kChanged);
        EXPECT_EQ(boxes[0].icon, BoxIcon::Question);
        ExpectKimKeptBeside(boxes);
        EXPECT_FALSE(WindowOpen());
        if (c.fileAfter) {
            EXPECT_EQ(ReadBytes(DataFile()), otherImage);
        } else {
            EXPECT_FALSE(fs::exists(DataFile()));
        }
    }
}

TEST_F(NothingLostTest, YesOverwritesTheChangedFile) {
    WriteBytes(DataFile(), oldImage);
    Start();
    AddKim();
    WriteBytes(DataFile(), otherImage);
    const std::vector<ShownBox> boxes = Close({Answer::Yes});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kChanged);
    EXPECT_GE(SlotIn("Student.dat", 42), 0);
    EXPECT_TRUE(UnsavedCopies().empty());
}

TEST_F(NothingLostTest, AYesHoldsOnlyForTheFileItWasAbout) {
    WriteBytes(DataFile(), oldImage);
    Start();
    AddKim();
    // Changed into something that cannot be replaced, and the register
    // cannot go beside it either: yes, the save fails, and the user keeps
    // the window.
    fs::remove(DataFile());
    fs::create_directory(DataFile());
    // Every name a copy could take is occupied, so the way out beside the file fails too. The
    // names are kept to be freed later.
    const std::vector<std::string> taken = TakeUnsavedCopyNames();
    // Yes allows the overwriting, which fails on the directory; No then declines to end without
    // saving.
    std::vector<ShownBox> boxes = Close({Answer::Yes, Answer::No});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, kChanged);
    EXPECT_NE(boxes[1].text.find(kEndAnyway), std::string::npos);
    EXPECT_TRUE(WindowOpen());
    // Freed before the second close, so that a copy can be made and is the only one
    // ExpectKimKeptBeside counts.
    for (const std::string& name : taken) fs::remove(dir.File(name));
    // Meanwhile another program puts a file there: that is asked about anew.
    fs::remove(DataFile());
    WriteBytes(DataFile(), otherImage);
    boxes = Close({Answer::Enter});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, kChanged);
    ExpectKimKeptBeside(boxes);
    EXPECT_EQ(ReadBytes(DataFile()), otherImage);
}

TEST_F(NothingLostTest, AChangeWhileTheQuestionIsOpenIsAskedAboutAgain) {
    WriteBytes(DataFile(), oldImage);
    Start();
    AddKim();
    WriteBytes(DataFile(), otherImage);
    const std::string thirdImage = FileImage(7);
    int questions = 0;
    // The callback runs for each box shown, and the counter lets it write only at the first. The
    // Yes was about otherImage, so thirdImage needs a question of its own: two questions and the
    // box naming the copy make three.
    const std::vector<ShownBox> boxes = Close({Answer::Yes, Answer::Enter}, [&](const ShownBox&) {
        // Another program writes while the user reads the first question.
        if (++questions == 1) WriteBytes(DataFile(), thirdImage);
    });
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, kChanged);
    EXPECT_EQ(boxes[1].text, kChanged);
    ExpectKimKeptBeside(boxes);
    EXPECT_EQ(ReadBytes(DataFile()), thirdImage);
}

TEST_F(NothingLostTest, AFailedSaveAtCloseKeepsTheWorkBesideAndCloses) {
    WriteBytes(DataFile(), oldImage);
    Start();
    AddKim();
    if (!MakeUnreplaceable(DataFile())) GTEST_SKIP() << "this system cannot pin a file here";
    // Undoes the pinning on every way out of the test, also when an ASSERT returns early.
    struct Unpin {
        std::string file;
        ~Unpin() { MakeReplaceable(file); }
    } unpin{DataFile()};

    // Enter on whatever is asked: the window ends and the work is kept.
    const std::vector<ShownBox> boxes = Close({Answer::Enter, Answer::Enter});
    // Two answers are at hand but one box is expected: with the work kept beside, there is nothing
    // left to ask.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("Student.dat 파일에 저장하지 못하였소.\n", 0), 0u);
    ExpectKimKeptBeside(boxes);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(ReadBytes(DataFile()), oldImage);
}

TEST_F(NothingLostTest, ACopyBesideNeverTakesANameThatIsTaken) {
    fs::create_directory(DataFile());
    Start();
    AddKim();
    // The first name a copy tries is taken by a file, the second by a link
    // (where this system makes them) to a file elsewhere.
    TempDir elsewhere;
    const std::string linked = elsewhere.File("someone-else.dat");
    WriteBytes(linked, "someone else's");
    WriteBytes(dir.File(UnsavedCopyName("Student.dat", UnsavedCopyTime(), 1)), "taken");
    const std::string second = dir.File(UnsavedCopyName("Student.dat", UnsavedCopyTime(), 2));
    std::error_code ignored;
    fs::create_symlink(linked, second, ignored);
    // Without links the second name is taken by a plain file, so the copy has to go on to the
    // third name either way.
    if (ignored) WriteBytes(second, "taken");
    const std::vector<ShownBox> boxes = Close({Answer::No});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FALSE(WindowOpen());
    // Writing through the link would have changed this file outside the directory.
    EXPECT_EQ(ReadBytes(linked), "someone else's");
    std::vector<std::string> copies;
    for (const std::string& name : UnsavedCopies()) {
        // UnsavedCopies also lists the names taken above, so the window's own copy is picked out
        // by its ending "-3". The size test keeps size() - 2 from wrapping.
        if (name.size() > 2 && name.compare(name.size() - 2, 2, "-3") == 0) copies.push_back(name);
    }
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(boxes[1].text, "지금 내용은 " + copies[0] + " 파일에 저장하였소.");
    EXPECT_GE(SlotIn(copies[0], 42), 0);
}

TEST_F(NothingLostTest, OnceKeptBesideTheEndOfTheProgramAddsNothing) {
    fs::create_directory(DataFile());
    Start();
    AddKim();
    ExpectKimKeptBeside(Close({Answer::No}));
    Form1->OnEndSession(Form1);
    // Close has already put the work in a copy; the end of the session must not make a second one
    // of the same register.
    EXPECT_EQ(UnsavedCopies().size(), 1u);
}

TEST_F(NothingLostTest, WorkAfterAnEndOfSessionThatDidNotEndIsKeptAgain) {
    // Five empty records of 212 bytes follow the students in the file.
    WriteBytes(DataFile(), oldImage + std::string(212 * 5, '\0'));
    Start();
    AddKim();
    fs::remove(DataFile());
    WriteBytes(DataFile(), otherImage);
    // The register goes beside the changed file; then the desktop goes on.
    Form1->OnEndSession(Form1);
    ASSERT_EQ(UnsavedCopies().size(), 1u);
    ASSERT_TRUE(Add("43", "Lee", "21").empty());

    const std::vector<ShownBox> boxes = Close({Answer::No});
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, "Student.dat 파일이 그 사이에 바뀌었소. 지금 내용으로 덮어쓰겠소?");
    const std::vector<std::string> copies = UnsavedCopies();
    ASSERT_EQ(copies.size(), 2u);
    // The later copy must hold the whole register, Kim as well as Lee, and not just what was added
    // since the first copy.
    EXPECT_GE(SlotIn(copies.back(), 42), 0);
    EXPECT_GE(SlotIn(copies.back(), 43), 0);
    EXPECT_EQ(ReadBytes(DataFile()), otherImage);
}

TEST_F(NothingLostTest, OwnSavesAreNoChange) {
    WriteBytes(DataFile(), oldImage);
    Start();
    // The end of a desktop session that did not end after all: the file
    // written then is the window's own.
    Form1->OnEndSession(Form1);
    AddKim();
    // No box may come: the save at the end of the session has to become the state the window
    // compares the file with, or its own writing would look like another program's change.
    EXPECT_TRUE(Close().empty());
    EXPECT_TRUE(UnsavedCopies().empty());
}

TEST_F(NothingLostTest, EnterEscAndTheCloseBoxNeverDestroyAnything) {
    for (Answer answer : {Answer::Enter, Answer::Escape, Answer::CloseBox}) {
        // The trace shows the answer as its number in the enum.
        SCOPED_TRACE(static_cast<int>(answer));
        {
            SCOPED_TRACE("unreadable file");
            Clear();
            fs::create_directory(DataFile());
            Start();
            AddKim();
            const std::vector<ShownBox> boxes = Close({answer});
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[0].text, kUnread);
            ExpectKimKeptBeside(boxes);
            EXPECT_TRUE(fs::is_directory(DataFile()));
        }
        {
            SCOPED_TRACE("changed file");
            Clear();
            WriteBytes(DataFile(), oldImage);
            Start();
            AddKim();
            WriteBytes(DataFile(), otherImage);
            const std::vector<ShownBox> boxes = Close({answer});
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[0].text, kChanged);
            ExpectKimKeptBeside(boxes);
            EXPECT_EQ(ReadBytes(DataFile()), otherImage);
        }
        {
            SCOPED_TRACE("nothing could be saved");
            Clear();
            fs::create_directory(DataFile());
            Start();
            AddKim();
            const std::vector<std::string> taken = TakeUnsavedCopyNames();
            // The Yes leads past the first question to a save that cannot succeed; the answer
            // under test then goes to the question whether to end without saving.
            const std::vector<ShownBox> boxes = Close({Answer::Yes, answer});
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_NE(boxes[1].text.find(kEndAnyway), std::string::npos);
            EXPECT_TRUE(WindowOpen()) << "the window must stay open with its work";
            // The occupied names count as copies, so an equal number means that none was added.
            EXPECT_EQ(UnsavedCopies().size(), taken.size());
        }
    }
}

}  // namespace
