// The tool speaks the user's language: Korean under a Korean locale,
// English otherwise, its help and its messages alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunTool.h"
#include "TempDir.h"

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
    WriteBytes(dir.File("Student.dat"), std::string(212 * 3, '\0'));
    const ToolSetting korean{"ko_KR.UTF-8"};
    EXPECT_EQ(RunTool({"show"}, dir.Path().u8string(), korean).out, "칸  학번  이름  나이\n");
    EXPECT_EQ(RunTool({"check"}, dir.Path().u8string(), korean).out,
              "Student.dat: 3칸, 알릴 것이 없습니다\n");
    const ToolRun wrong = RunTool({"shoe"}, dir.Path().u8string(), korean);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err.rfind("studentdat: 명령줄이 잘못되었습니다 (", 0), 0u) << wrong.err;
}

}  // namespace
