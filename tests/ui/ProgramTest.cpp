/*
 * Drives the real main form inside the test process, with a temporary directory as the current
 * one, so that the program's relative file names land there. Start builds the form, the row and
 * box helpers act on it through simulated input, and Close ends it. Actions that may raise message
 * boxes run inside AnswerBoxes, and their texts come back for the test to compare. Application,
 * Form1 and the student table are globals shared by the tests, so Start must come before anything
 * that touches the form.
 */
#include "ProgramTest.h"

#include "Unit1.h"
#include "UnsavedCopy.h"

namespace {

// A tab cannot be typed into an edit box (it moves the focus), but it can be
// pasted; such texts are put in directly.
void Enter(TEdit* edit, const std::string& text) {
    if (text.find('\t') != std::string::npos) {
        edit->SetText(text);
    } else {
        Type(edit, text);
    }
}

std::vector<std::string> Texts(const std::vector<ShownBox>& boxes) {
    std::vector<std::string> texts;
    for (const ShownBox& box : boxes) texts.push_back(box.text);
    return texts;
}

}  // namespace

// The copies beside "Student.dat" take their names from a clock that stands
// still, so that a test knows every name a copy will try, however slowly the
// test runs. Linked in place of the program's clock.
std::time_t UnsavedCopyTime() {
    return 981173106;  // 2001-02-03 04:05:06 UTC
}

ProgramTest::ProgramTest() : previousDirectory_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir.Path());
}

// The body runs before the members are destroyed: the forms go while the test's directory is still
// current, and the old directory is current again before `dir` goes. Clearing Form1 leaves no
// dangling pointer for WindowOpen to follow.
ProgramTest::~ProgramTest() {
    Application->DestroyForms();
    Form1 = nullptr;
    std::filesystem::current_path(previousDirectory_);
}

std::vector<ShownBox> ProgramTest::Start(std::vector<Answer> answers,
                                         const std::function<void(const ShownBox&)>& whileShown) {
    // The table is global and outlives a form, so both are reset here; otherwise a second Start in
    // one test would begin with the students of the first.
    Application->DestroyForms();
    students.SetSize(100);
    Application->Initialize();
    std::vector<ShownBox> boxes =
        AnswerBoxes([] { Application->CreateForm(Form1); }, std::move(answers), whileShown);
    // As Run: a program that was ended while starting never shows its window.
    if (!Application->Terminated()) ShowAndActivate(Form1);
    return boxes;
}

std::vector<ShownBox> ProgramTest::Close(std::vector<Answer> answers,
                                         const std::function<void(const ShownBox&)>& whileShown) {
    std::vector<ShownBox> boxes =
        AnswerBoxes([] { Form1->Close(); }, std::move(answers), whileShown);
    ProcessEvents();
    return boxes;
}

// The boxes of both steps are dropped; a test that expects one calls Close and Start itself.
void ProgramTest::Restart() {
    Close();
    Start();
}

bool ProgramTest::WindowOpen() const {
    return Form1 && Form1->Visible();
}

std::int32_t ProgramTest::SlotIn(const std::string& file, std::int32_t no) const {
    // A separate register is loaded, so the running program's table stays as it is. Both failures
    // are negative, so a check for >= 0 covers them.
    CStudent stored(0);
    if (stored.Load(dir.File(file)).status != LoadStatus::Loaded) return -2;
    return stored.Find(no);
}

std::vector<std::string> ProgramTest::UnsavedCopies() const {
    return dir.EntriesStartingWith("Student.dat.unsaved-");
}

std::vector<std::string> ProgramTest::TakeUnsavedCopyNames() const {
    std::vector<std::string> names;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        names.push_back(UnsavedCopyName("Student.dat", UnsavedCopyTime(), attempt));
        WriteBytes(dir.File(names.back()), "taken");
    }
    return names;
}

std::vector<std::string> ProgramTest::OtherEntries() const {
    std::vector<std::string> others;
    for (const std::string& name : dir.Entries()) {
        // rfind from position 0 matches only at the start: "Student.dat.unsaved-x" gives 0 and is
        // left out, while "Student.dat.journal" gives npos and is listed.
        if (name != "Student.dat" && name != "Student.dat.lock" &&
            name.rfind("Student.dat.unsaved-", 0) != 0) {
            others.push_back(name);
        }
    }
    return others;
}

std::vector<std::string> ProgramTest::RowCaptions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < Form1->LV1->Items.Count(); ++i) {
        captions.push_back(Form1->LV1->Items.Item(i).Caption().str());
    }
    return captions;
}

std::vector<std::string> ProgramTest::Add(const std::string& no, const std::string& name,
                                          const std::string& age) {
    Enter(Form1->EditNo, no);
    Enter(Form1->EditName, name);
    Enter(Form1->EditAge, age);
    // Only the click is watched, after all three boxes are filled. An empty result means that no
    // message answered it.
    return Texts(AnswerBoxes([] { Click(Form1->BitBtn1); }));
}

std::vector<std::string> ProgramTest::Delete(const std::string& no) {
    Enter(Form1->EditNo2, no);
    return Texts(AnswerBoxes([] { Click(Form1->BitBtn2); }));
}

void TypeRowName(int row, const std::string& text) {
    if (Form1->LV1->ItemIndex() != row) ClickRow(Form1->LV1, row);
    ClickToEditRow(Form1->LV1, row);
    EXPECT_TRUE(Form1->LV1->IsEditing());
    // One Delete empties the editor because its whole text is selected on opening. With empty
    // `text` it stays empty, ready to be entered so.
    Press(Key::Delete);
    if (!text.empty()) TypeIntoFocus(text);
}

std::vector<std::vector<unsigned char>> TableBytes() {
    std::vector<std::vector<unsigned char>> table;
    for (std::int32_t slot = 0; slot < students.count; ++slot) {
        // Copies the raw bytes, so a snapshot taken before an action can be compared with one
        // taken after it.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&students.data[slot]);
        table.emplace_back(bytes, bytes + sizeof(StudentRecord));
    }
    return table;
}

void TypeRowAge(int row, const std::string& text) {
    DoubleClickCell(Form1->LV1, row, 1);
    EXPECT_TRUE(Form1->LV1->IsEditing());
    Press(Key::Delete);
    if (!text.empty()) TypeIntoFocus(text);
}

std::vector<std::string> ProgramTest::CorrectAge(int row, const std::string& text) {
    TypeRowAge(row, text);
    const std::vector<std::string> texts = Texts(AnswerBoxes([] { Press(Key::Enter); }));
    // The editor must have closed whether the age was accepted or refused.
    EXPECT_FALSE(Form1->LV1->IsEditing());
    return texts;
}

std::vector<std::string> ProgramTest::Rename(int row, const std::string& text) {
    TypeRowName(row, text);
    const std::vector<std::string> texts = Texts(AnswerBoxes([] { Press(Key::Enter); }));
    EXPECT_FALSE(Form1->LV1->IsEditing());
    return texts;
}
