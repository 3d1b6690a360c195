// A system without a code page 949 converter (glibc without its gconv
// modules): the program says so once at start-up, and names of ASCII alone
// still work. The converter is taken away by wrapping iconv_open at link time.
#include <errno.h>
#include <iconv.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>

#include "ProgramTest.h"
#include "Unit1.h"

extern "C" iconv_t __real_iconv_open(const char* to, const char* from);

extern "C" iconv_t __wrap_iconv_open(const char* to, const char* from) {
    if (strcmp(to, "CP949") == 0 || strcmp(from, "CP949") == 0) {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    return __real_iconv_open(to, from);
}

namespace {

using NoCodecTest = ProgramTest;

TEST_F(NoCodecTest, SaysSoOnceAndStillTakesAsciiNames) {
    const std::vector<ShownBox> boxes = Start();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "이 컴퓨터에는 코드 페이지 949 변환기가 없소.\n"
              "영문 이름만 넣을 수 있고, 한글 이름은 읽지 못하오.");
    EXPECT_TRUE(Add("1", "Kim", "20").empty());
    EXPECT_EQ(Add("2", "김", "20"), std::vector<std::string>{"제대로 입력하시오."});
    EXPECT_EQ(RowCaptions(), std::vector<std::string>{"Kim"});
}

TEST_F(NoCodecTest, ASignalWhileTheNoticeShowsEndsTheProgram) {
    Start();  // the signal handlers are in place from now on
    Close();
    std::filesystem::remove(DataFile());
    std::filesystem::create_directory(DataFile());  // would be reported next
    // Waiting for the event loop, which the notice's box runs first.
    kill(getpid(), SIGTERM);
    const std::vector<ShownBox> boxes = Start();
    EXPECT_TRUE(Application->Terminated());
    for (const ShownBox& box : boxes) {
        EXPECT_EQ(box.text.rfind("이 컴퓨터에는", 0), 0u) << "no box after the end: " << box.text;
    }
    EXPECT_TRUE(std::filesystem::is_directory(DataFile()));
    EXPECT_TRUE(UnsavedCopies().empty());
}

}  // namespace
