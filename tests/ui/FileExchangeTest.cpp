// Students to and from files chosen in the system's dialog: 내보내기… writes
// the register as CSV (UTF-8 or code page 949) or JSON, never over the
// register's own files; 가져오기… adds a CSV file's students, all of them or
// none, as one step that Ctrl+Z takes back whole.
#include <filesystem>
#include <string>
#include <vector>

#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "TListView.h"
#include "Unit1.h"

namespace {

const std::string kMark = "\xEF\xBB\xBF";
// "김철수" in code page 949.
const std::string kKimCp949 = "\xB1\xE8\xC3\xB6\xBC\xF6";

// Two students and two empty slots, the first between them.
std::string Initial() {
    return FileImageOf(Student(1, "alice", 20)) + std::string(212, '\0') +
           FileImageOf(Student(2, kKimCp949.c_str(), 30)) + std::string(212, '\0');
}

const std::vector<std::string> kAtStart = {"alice", "김철수"};

class FileExchangeTest : public ProgramTest {
protected:
    void SetUp() override {
        WriteBytes(DataFile(), Initial());
        Start();
    }

    // The menu's command `command`, its dialog answered with `name` (and
    // `kind`); the dialog as it showed, and the texts of the boxes that
    // opened after it, each answered as `answers` say.
    static ShownFileDialog Use(const std::string& command, const std::string& name,
                               std::vector<std::string>* said = nullptr,
                               const std::string& kind = {},
                               const std::function<void()>& beforeEnter = {},
                               std::vector<Answer> answers = {}) {
        ShownFileDialog dialog;
        Form1->LV1->SetFocus();
        const std::vector<ShownBox> boxes = AnswerBoxes(
            [&] {
                dialog = UseFileDialog([&] { UseMenu([] { Press(Key::ShiftF10); }, command); },
                                       name, kind, beforeEnter);
            },
            answers);
        for (const ShownBox& box : boxes) {
            if (said) said->push_back(box.text);
        }
        if (!said) {
            for (const ShownBox& box : boxes) ADD_FAILURE() << box.text;
        }
        return dialog;
    }

    std::string Folder() const { return dir.Path().u8string(); }
};

TEST_F(FileExchangeTest, ExportsInTheFormatTheNameAndTheChosenKindSay) {
    const std::string csvRows = "slot,number,name,age\r\n0,1,alice,20\r\n2,2,김철수,30\r\n";
    const std::string csvCp949 =
        "slot,number,name,age\r\n0,1,alice,20\r\n2,2," + kKimCp949 + ",30\r\n";
    const std::string json =
        "[\n{\"slot\":0,\"number\":1,\"name\":\"alice\",\"age\":20},"
        "\n{\"slot\":2,\"number\":2,\"name\":\"김철수\",\"age\":30}\n]\n";
    std::filesystem::create_directory(std::filesystem::u8path(dir.File("보낸 파일")));
    const struct {
        const char* typed;
        const char* kind;
        const char* written;
        std::string bytes;
    } cases[] = {
        {"out.csv", "", "out.csv", kMark + csvRows},
        {"korean", "CSV 파일, 한국어 Windows용 코드 페이지 949 (*.csv)", "korean.csv", csvCp949},
        {"list", "JSON 파일 (*.json)", "list.json", json},
#ifndef _WIN32
        // The name's extension says the format, whatever kind is chosen.
        // (Windows' dialog gives such a name the chosen kind's extension too.)
        {"named.json", "", "named.json", json},
#endif
        {"보낸 파일/명부.csv", "", "보낸 파일/명부.csv", kMark + csvRows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const ShownFileDialog shown = Use("내보내기…", c.typed, nullptr, c.kind);
        EXPECT_EQ(shown.title, "내보내기");
        EXPECT_EQ(std::filesystem::u8path(shown.folder), dir.Path());
        EXPECT_EQ(shown.fileName, "Student.csv");
        EXPECT_EQ(shown.kinds,
                  (std::vector<std::string>{"CSV 파일, UTF-8 (*.csv)",
                                            "CSV 파일, 한국어 Windows용 코드 페이지 949 (*.csv)",
                                            "JSON 파일 (*.json)"}));
        EXPECT_EQ(shown.kind, "CSV 파일, UTF-8 (*.csv)");
        EXPECT_EQ(ReadBytes(dir.File(c.written)), c.bytes);
    }
    // The dialog left the current folder alone: the register is saved where it was.
    EXPECT_TRUE(Close().empty());
    EXPECT_EQ(ReadBytes(DataFile()), Initial());
}

TEST_F(FileExchangeTest, ExportNeverWritesOverTheRegistersOwnFiles) {
#ifdef _WIN32
    GTEST_SKIP() << "Wine's dialog gives every name the chosen kind's extension, quoted or not "
                    "(\"Student.dat\" becomes \"Student.dat.csv\"): no name of the register's "
                    "files can be chosen there";
#endif
    // Work kept from an earlier session, beside the register.
    WriteBytes(dir.File("Student.dat.journal-20261218-101500"), "an earlier journal");
    WriteBytes(dir.File("Student.dat.unsaved-20261218-101500"), Initial());
    for (const char* own : {"Student.dat", "Student.dat.journal", "Student.dat.lock",
                            "Student.dat.journal-20261218-101500",
                            "Student.dat.unsaved-20261218-101500"}) {
        SCOPED_TRACE(own);
        const std::string before = ReadBytes(dir.File(own));
        std::vector<std::string> said;
        // The dialog asks first whether to replace the file that is there.
        Use("내보내기…", own, &said, {}, {}, {Answer::Yes});
        ASSERT_FALSE(said.empty()) << ::testing::PrintToString(dir.Entries());
        EXPECT_EQ(said.back(), std::string(own) +
                                   " 파일은 명부가 쓰는 파일이라 내보낼 수 없소. 다른 이름을 "
                                   "고르시오.");
        EXPECT_EQ(ReadBytes(dir.File(own)), before);
    }
}

TEST_F(FileExchangeTest, ImportAddsTheFilesStudentsAsOneStep) {
    const auto atStart = TableBytes();
    // Code page 949, separated by semicolons, with the export's slot column.
    WriteBytes(dir.File("반.csv"),
               "slot;number;name;age\r\n9;7;" + kKimCp949 + "2;20\r\n;8;007;21\r\n");
    const ShownFileDialog shown = Use("가져오기…", "반.csv");
    EXPECT_EQ(shown.title, "가져오기");
    EXPECT_EQ(std::filesystem::u8path(shown.folder), dir.Path());
    EXPECT_EQ(shown.kinds, (std::vector<std::string>{"CSV 파일 (*.csv)", "모든 파일 (*)"}));

    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"alice", "김철수", "김철수2", "007"}));
    // Into the free slots, in the rows' order; the slot column is left aside.
    EXPECT_EQ(students.data[1].no, 7);
    EXPECT_EQ(students.data[3].no, 8);
    EXPECT_STREQ(students.data[3].name, "007");

    Press(Key::Undo);
    EXPECT_EQ(TableBytes(), atStart);
    EXPECT_EQ(RowCaptions(), kAtStart);
    Press(Key::Redo);
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"alice", "김철수", "김철수2", "007"}));
    EXPECT_TRUE(Close().empty());
    EXPECT_EQ(SlotIn("Student.dat", 8), 3);
}

TEST_F(FileExchangeTest, ARefusedImportAddsNothingAndSaysWhy) {
    const auto atStart = TableBytes();
    const struct {
        const char* what;
        std::string bytes;
        std::string said;
    } cases[] = {
        {"bad rows, each on its line", "number,name,age\n7,kim,20\n0,lee,21\n9,,30\n",
         "rows.csv 파일을 가져오지 않았소. 다음 줄이 잘못되었소.\n\n"
         "3번째 줄: \"0\"은(는) 학번이 아닙니다 (0이 아닌 정수여야 합니다)\n"
         "4번째 줄: 이름이 비어 있습니다"},
        {"a number the register holds", "학번,이름,나이\n2,lee,21\n",
         "rows.csv 파일을 가져오지 않았소. 다음 줄이 잘못되었소.\n\n"
         "2번째 줄: 학번 2은(는) 이미 명부에 있습니다"},
        {"no header", "7,kim,20\n",
         "rows.csv 파일을 가져오지 않았소. 다음 줄이 잘못되었소.\n\n"
         "1번째 줄: 알 수 없는 열 \"7\" (열은 학번, 성명 또는 이름, 나이와 선택 사항인 slot이며, "
         "number, name, age도 됩니다. 쉼표나 세미콜론이나 탭으로 구분합니다)"},
        {"neither encoding", "number,name,age\n7,\xFF\xFE,20\n",
         "rows.csv 파일을 가져오지 않았소. 다음 줄이 잘못되었소.\n\n"
         "2번째 줄: UTF-8 텍스트도 코드 페이지 949 텍스트도 아닙니다"},
        {"more students than free slots", "number,name,age\n7,a,1\n8,b,1\n9,c,1\n",
         "빈 칸이 모자라 가져오지 않았소. 가져올 학생은 3명인데 빈 칸은 2칸뿐이오."},
        {"no students", "number,name,age\r\n", "파일에 가져올 학생이 없소."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(dir.File("rows.csv"), c.bytes);
        std::vector<std::string> said;
        Use("가져오기…", "rows.csv", &said);
        EXPECT_EQ(said, std::vector<std::string>{c.said});
        EXPECT_EQ(TableBytes(), atStart);
        EXPECT_EQ(RowCaptions(), kAtStart);
    }
    // Refusals are no changes: there is nothing to take back.
    Press(Key::Undo);
    EXPECT_EQ(TableBytes(), atStart);
}

TEST_F(FileExchangeTest, TheFileIsReadAsItIsOnceTheDialogHasClosed) {
    const auto atStart = TableBytes();
    WriteBytes(dir.File("rows.csv"), "number,name,age\n7,kim,20\n");
    // Another program rewrites the file while the user chooses it.
    std::vector<std::string> said;
    Use("가져오기…", "rows.csv", &said, {},
        [this] { WriteBytes(dir.File("rows.csv"), "number,name,age\n7,kim,20\n1,lee,21\n"); });
    EXPECT_EQ(said,
              std::vector<std::string>{"rows.csv 파일을 가져오지 않았소. 다음 줄이 잘못되었소.\n\n"
                                       "3번째 줄: 학번 1은(는) 이미 명부에 있습니다"});
    EXPECT_EQ(TableBytes(), atStart);
}

TEST_F(FileExchangeTest, ACancelledDialogDoesNothing) {
    const auto atStart = TableBytes();
    for (const char* command : {"내보내기…", "가져오기…"}) {
        SCOPED_TRACE(command);
        const std::vector<std::string> before = dir.Entries();
        EXPECT_EQ(Use(command, "").title,
                  command == std::string("내보내기…") ? "내보내기" : "가져오기");
        EXPECT_EQ(dir.Entries(), before);
        EXPECT_EQ(TableBytes(), atStart);
    }
}

}  // namespace
