// Every way the window can end keeps the register: a second window on the
// same file, a file changed underneath, and answers given without thinking.
#include <filesystem>
#include <functional>

#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "RegisterHold.h"
#include "Unit1.h"

namespace fs = std::filesystem;

namespace {

const char kUnread[] = "Student.dat 파일을 읽지 못하였었소. 지금 내용으로 덮어쓰겠소?";
const char kChanged[] = "Student.dat 파일이 그 사이에 바뀌었소. 지금 내용으로 덮어쓰겠소?";
const char kEndAnyway[] = "\n저장하지 않고 끝내겠소?";

class NothingLostTest : public ProgramTest {
protected:
    const std::string oldImage = FileImage(3);
    const std::string otherImage = FileImage(5);

    // Work of this session that only the window has.
    void AddKim() { ASSERT_TRUE(Add("42", "Kim", "20").empty()); }

    // The one copy the register went to, which holds this session's work.
    void ExpectKimKeptBeside(const std::vector<ShownBox>& boxes) {
        ASSERT_EQ(UnsavedCopies().size(), 1u);
        const std::string copy = UnsavedCopies()[0];
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().text, "지금 내용은 " + copy + " 파일에 저장하였소.");
        EXPECT_GE(SlotIn(copy, 42), 0);
    }

    // A fresh directory for the next case: the window is gone first.
    void Clear() {
        Application->DestroyForms();
        Form1 = nullptr;
        for (const std::string& name : dir.Entries()) fs::remove_all(dir.Path() / name);
    }
};

TEST_F(NothingLostTest, ASecondWindowOnTheRegisterEndsWithoutReadingOrWritingIt) {
    WriteBytes(DataFile(), oldImage);
    RegisterHold otherWindow;
    ASSERT_EQ(otherWindow.Take(DataFile()).status, HoldStatus::Taken);

    const std::vector<ShownBox> boxes = Start();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Student.dat 파일은 다른 창에서 쓰고 있소.");
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(Form1->LV1->Items.Count(), 0);
    EXPECT_EQ(students.count, 100);
    // Nor does the end of the session write anything for it.
    Form1->OnEndSession(Form1);
    EXPECT_EQ(ReadBytes(DataFile()), oldImage);
    EXPECT_TRUE(UnsavedCopies().empty());

    otherWindow.Release();
    EXPECT_TRUE(Start().empty());
    EXPECT_EQ(students.count, 3);
}

TEST_F(NothingLostTest, AFileChangedUnderneathIsKeptAndTheRegisterGoesBeside) {
    struct Case {
        const char* change;
        bool fileAtStart;
        std::function<void(const std::string&, const std::string&)> make;
        bool fileAfter;
    };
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
    // Changed into something that cannot be replaced: yes, the save fails,
    // and the user keeps the window.
    fs::remove(DataFile());
    fs::create_directory(DataFile());
    std::vector<ShownBox> boxes = Close({Answer::Yes, Answer::No});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, kChanged);
    EXPECT_TRUE(WindowOpen());
    // Meanwhile another program puts a file there: that is asked about anew.
    fs::remove(DataFile());
    WriteBytes(DataFile(), otherImage);
    boxes = Close({Answer::Enter});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, kChanged);
    ExpectKimKeptBeside(boxes);
    EXPECT_EQ(ReadBytes(DataFile()), otherImage);
}

TEST_F(NothingLostTest, OnceKeptBesideTheEndOfTheProgramAddsNothing) {
    fs::create_directory(DataFile());
    Start();
    AddKim();
    ExpectKimKeptBeside(Close({Answer::No}));
    Form1->OnEndSession(Form1);
    EXPECT_EQ(UnsavedCopies().size(), 1u);
}

TEST_F(NothingLostTest, OwnSavesAreNoChange) {
    WriteBytes(DataFile(), oldImage);
    Start();
    // The end of a desktop session that did not end after all: the file
    // written then is the window's own.
    Form1->OnEndSession(Form1);
    AddKim();
    EXPECT_TRUE(Close().empty());
    EXPECT_TRUE(UnsavedCopies().empty());
}

TEST_F(NothingLostTest, EnterEscAndTheCloseBoxNeverDestroyAnything) {
    for (Answer answer : {Answer::Enter, Answer::Escape, Answer::CloseBox}) {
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
            SCOPED_TRACE("failed save");
            Clear();
            fs::create_directory(DataFile());
            Start();
            AddKim();
            const std::vector<ShownBox> boxes = Close({Answer::Yes, answer});
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_NE(boxes[1].text.find(kEndAnyway), std::string::npos);
            EXPECT_TRUE(WindowOpen()) << "the window must stay open with its work";
            EXPECT_TRUE(UnsavedCopies().empty());
        }
    }
}

}  // namespace
