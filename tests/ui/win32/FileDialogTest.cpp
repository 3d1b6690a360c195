// The system's file dialogs on the real window: what the item dialog shows
// for a question, the path and kind it gives back for what the user types
// and chooses, and that the program's current folder stays where it was.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "Application.h"
#include "FileDialogs.h"
#include "NativeControl_win32.h"
#include "ProgramTest.h"
#include "TempDir.h"
#include "Unit1.h"

namespace {

// Two kinds share ".csv": only the chosen kind tells them apart.
FileQuestion QuestionIn(const TempDir& folder) {
    FileQuestion question;
    question.title = "명단 내보내기";
    question.folder = folder.Path().u8string();
    question.kinds = {{"CSV UTF-8", "csv"}, {"CSV 한글 완성형", "csv"}, {"JSON", "json"}};
    question.kind = 0;
    question.suggestedName = "Student.csv";
    return question;
}

std::filesystem::path In(const TempDir& folder, const std::string& name) {
    return folder.Path() / std::filesystem::u8path(name);
}

// TempDir::File joins a name as the system's code page, not as UTF-8.
void Put(const std::filesystem::path& file) {
    std::ofstream(file) << "old";
}

class FileDialogTest : public ProgramTest {
protected:
    void SetUp() override { Start(); }

    // Asks in `other`, a folder that is not the current one, and answers with
    // `name` and `kind`; the current folder must be the test's own afterwards.
    std::optional<ChosenFile> Save(const FileQuestion& question, const std::string& name,
                                   const std::string& kind = {}) {
        std::optional<ChosenFile> chosen;
        shown = UseFileDialog([&] { chosen = AskFileToSave(Form1, question); }, name, kind);
        EXPECT_EQ(std::filesystem::current_path(), dir.Path());
        return chosen;
    }

    TempDir other;
    ShownFileDialog shown;
};

TEST_F(FileDialogTest, TheSaveDialogShowsTheQuestionModallyAndEscGivesNone) {
    FileQuestion question = QuestionIn(other);
    question.kind = 1;
    std::optional<ChosenFile> chosen;
    bool formEnabled = true;
    shown = UseFileDialog([&] { chosen = AskFileToSave(Form1, question); }, "", "",
                          [&] { formEnabled = IsWindowEnabled(HandleOf(Form1)) != FALSE; });
    EXPECT_FALSE(chosen);
    EXPECT_FALSE(formEnabled) << "the dialog is modal to the form";
    EXPECT_EQ(shown.title, "명단 내보내기");
    EXPECT_EQ(shown.folder, other.Path().u8string());
    EXPECT_EQ(shown.fileName, "Student.csv");
    EXPECT_EQ(shown.kinds, (std::vector<std::string>{"CSV UTF-8 (*.csv)", "CSV 한글 완성형 (*.csv)",
                                                     "JSON (*.json)"}));
    EXPECT_EQ(shown.kind, "CSV 한글 완성형 (*.csv)");
}

struct SaveCase {
    const char* typed;
    const char* kindShown;  // chosen in the dialog; none leaves the question's
    const char* file;
    std::size_t kind;
};
std::ostream& operator<<(std::ostream& out, const SaveCase& c) {
    return out << c.typed << " as " << c.kindShown;
}

TEST_F(FileDialogTest, ASaveGivesThePathAndTheKindChosen) {
    const SaveCase cases[] = {
        {"명단.csv", "", "명단.csv", 0},
        {"학생 명부", "", "학생 명부.csv", 0},
        {"명단", "CSV 한글 완성형 (*.csv)", "명단.csv", 1},
        {"명단", "JSON (*.json)", "명단.json", 2},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c);
        const std::optional<ChosenFile> chosen = Save(QuestionIn(other), c.typed, c.kindShown);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->name, In(other, c.file).u8string());
        EXPECT_EQ(chosen->kind, c.kind);
    }
}

TEST_F(FileDialogTest, ANameThatIsAFileIsWrittenOnlyOnceTheUserAgrees) {
    Put(In(other, "명단.csv"));
    std::optional<ChosenFile> chosen;
    const auto saveOver = [&] {
        UseFileDialog([&] { chosen = AskFileToSave(Form1, QuestionIn(other)); }, "명단");
    };
    EXPECT_EQ(AnswerBoxes(saveOver, {Answer::No}).size(), 1u);
    EXPECT_FALSE(chosen) << "refused, and the dialog then cancelled";
    EXPECT_EQ(AnswerBoxes(saveOver, {Answer::Yes}).size(), 1u);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, In(other, "명단.csv").u8string());
}

TEST_F(FileDialogTest, TheOpenDialogGivesAnExistingFileAndItsKind) {
    Put(In(other, "학생 명부.json"));
    FileQuestion question = QuestionIn(other);
    question.title = "명단 가져오기";
    question.suggestedName.clear();
    std::optional<ChosenFile> chosen;
    shown = UseFileDialog([&] { chosen = AskFileToOpen(Form1, question); }, "학생 명부.json",
                          "JSON (*.json)");
    EXPECT_EQ(shown.title, "명단 가져오기");
    EXPECT_EQ(shown.folder, other.Path().u8string());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, In(other, "학생 명부.json").u8string());
    EXPECT_EQ(chosen->kind, 2u);
    EXPECT_EQ(std::filesystem::current_path(), dir.Path());
}

TEST_F(FileDialogTest, NoDialogOnceTheProgramIsEnding) {
    Application->Terminate();
    std::optional<ChosenFile> saved, opened;
    EXPECT_EQ(UseFileDialog([&] { saved = AskFileToSave(Form1, QuestionIn(other)); }, "a").title,
              "");
    EXPECT_EQ(UseFileDialog([&] { opened = AskFileToOpen(Form1, QuestionIn(other)); }, "a").title,
              "");
    EXPECT_FALSE(saved);
    EXPECT_FALSE(opened);
}

}  // namespace
