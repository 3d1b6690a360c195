// The tool speaks the user's language: Korean under a Korean locale,
// English otherwise, its help and its messages alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordFixtures.h"
#include "RunTool.h"
#include "TempDir.h"
#include "ToolFiles.h"
#include "WindowSession.h"

namespace {

TEST(ToolLanguageTest, KoreanUnderAKoreanLocaleElseEnglish) {
    TempDir dir;
    WriteBytes(dir.File("bad.csv"), "number,name,age\n1,A,20\n2,\xFF,21\nx,B,22\n");
    const struct {
        std::string locale;
        std::string help;
        std::string refusal;
        std::string notWritten;
    } cases[] = {
        {"ko_KR.UTF-8", "사용법: studentdat import [옵션] CSV\n",
         "bad.csv:3: UTF-8 텍스트도 코드 페이지 949 텍스트도 아닙니다\n",
         "studentdat: Student.dat 파일은 쓰지 않았습니다\n"},
        {"ko_KR", "사용법:", "텍스트도", "쓰지 않았습니다"},
        {"C.UTF-8", "Usage: studentdat import [OPTIONS] CSV\n",
         "bad.csv:3: neither UTF-8 nor code page 949 text\n",
         "studentdat: Student.dat was not written\n"},
        {"en_US.UTF-8", "Usage:", "neither", "was not written"},
    };
    // The expected texts are searched for as parts of the output, so the second locale of each
    // language needs only a fragment.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const ToolSetting setting{c.locale};
        const ToolRun help = RunTool({"import", "--help"}, dir.Path().u8string(), setting);
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find(c.help), std::string::npos) << help.out;

        const ToolRun refused = RunTool({"import", "bad.csv"}, dir.Path().u8string(), setting);
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find(c.refusal), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find(c.notWritten), std::string::npos) << refused.err;
    }
}

TEST(ToolLanguageTest, ShowAndCheckInKorean) {
    TempDir dir;
    // Three records of 212 zero bytes are three empty slots: show prints its header alone, and
    // check counts 3.
    WriteBytes(dir.File("Student.dat"), std::string(212 * 3, '\0'));
    const ToolSetting korean{"ko_KR.UTF-8"};
    EXPECT_EQ(RunTool({"show"}, dir.Path().u8string(), korean).out, "칸  학번  이름  나이\n");
    EXPECT_EQ(RunTool({"check"}, dir.Path().u8string(), korean).out,
              "Student.dat: 3칸, 알릴 것이 없습니다\n");
    const ToolRun wrong = RunTool({"shoe"}, dir.Path().u8string(), korean);
    EXPECT_EQ(wrong.status, 2);
    // Searching backwards from position 0 can match only there, so this tests how the message
    // begins.
    EXPECT_EQ(wrong.err.rfind("studentdat: 명령줄이 잘못되었습니다 (", 0), 0u) << wrong.err;
}

TEST(ToolLanguageTest, AJournalInKorean) {
    TempDir dir;
    WriteBytes(dir.File("Student.dat"), RegisterImage(3, {{0, Student(1, "A", 20)}}));
    {
        // The inner scope ends the window before the tool runs. Its two changes stay in the
        // journal: student 2 goes to slot 1, since slot 0 is taken, and deleting student 1 then
        // empties slot 0.
        WindowSession window(dir.File("Student.dat"));
        window.Add(2, Cp949("김철수"), 21);
        window.Delete(1);
    }  // killed
    const ToolSetting korean{"ko_KR.UTF-8"};
    const ToolRun listed =
        RunTool({"journal", "Student.dat.journal"}, dir.Path().u8string(), korean);
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, "항목 1: 1번 칸에 학번 2, 이름 김철수, 나이 21\n항목 2: 0번 칸을 비움\n");
    EXPECT_EQ(listed.err, "");

    // show reports the pending journal on standard error, apart from its rows, while check below
    // gives its finding on standard output.
    EXPECT_EQ(
        RunTool({"show"}, dir.Path().u8string(), korean).err,
        "studentdat: Student.dat 파일에는 창에서 바꾼 최근 내용이 아직 들어 있지 않습니다. 그 "
        "내용은 Student.dat.journal 파일에 있습니다(studentdat journal Student.dat.journal "
        "명령으로 볼 수 있습니다)\n");
    EXPECT_EQ(RunTool({"check"}, dir.Path().u8string(), korean).out,
              "Student.dat.journal: 창이 저장하지 못한 변경 내용이 있습니다. 창에서 명부를 열면 "
              "되살아납니다\n");
}

}  // namespace
