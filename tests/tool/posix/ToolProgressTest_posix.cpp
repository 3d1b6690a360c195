// The real program's progress line. An export runs long here because its
// reader is slow: nothing reads its standard output for the first second
// and a half, so its writes wait, as they do behind a slow pipe or terminal.
// Its standard streams are pipes or a pseudo-terminal. Exports are compared
// whole, so a failure prints no difference of their megabytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "RecordFixtures.h"
#include "RunTool.h"
#include "TempDir.h"
#include "ToolFiles.h"

namespace {

enum class Stream { Pipe, Terminal };

struct StalledRun {
    int status = -1;
    std::string out;       // standard output, when a pipe
    std::string err;       // standard error, when a pipe
    std::string terminal;  // what reached the terminal
};

// Reads every descriptor in `from` to its end, each into its string. A
// terminal whose other side has closed says so with EIO.
void Drain(std::vector<std::pair<int, std::string*>> from) {
    while (!from.empty()) {
        std::vector<pollfd> waiting;
        for (const auto& source : from) waiting.push_back({source.first, POLLIN, 0});
        if (poll(waiting.data(), waiting.size(), 30000) <= 0) return;
        for (std::size_t i = waiting.size(); i-- > 0;) {
            if (waiting[i].revents == 0) continue;
            char buffer[65536];
            const ssize_t got = read(from[i].first, buffer, sizeof(buffer));
            if (got < 0 && errno == EINTR) continue;
            if (got > 0) {
                from[i].second->append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            close(from[i].first);
            from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

StalledRun RunStalled(const std::vector<std::string>& arguments, const std::string& directory,
                      Stream out, Stream err) {
    // Raw, so the terminal passes the bytes as they were written.
    termios raw{};
    cfmakeraw(&raw);
    int terminal[2];  // the test's side, the program's side
    int outPipe[2];
    int errPipe[2];
    if (openpty(&terminal[0], &terminal[1], nullptr, &raw, nullptr) != 0 || pipe(outPipe) != 0 ||
        pipe(errPipe) != 0) {
        ADD_FAILURE() << "no terminal or pipe";
        return {};
    }
    std::vector<std::string> words = arguments;
    words.insert(words.begin(), STUDENTDAT_PATH);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int in = open("/dev/null", O_RDONLY);
        if (in < 0 || chdir(directory.c_str()) != 0) _exit(126);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "C.UTF-8", 1);
        dup2(in, STDIN_FILENO);
        dup2(out == Stream::Terminal ? terminal[1] : outPipe[1], STDOUT_FILENO);
        dup2(err == Stream::Terminal ? terminal[1] : errPipe[1], STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(terminal[1]);
    close(outPipe[1]);
    close(errPipe[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    StalledRun run;
    Drain({{terminal[0], &run.terminal}, {outPipe[0], &run.out}, {errPipe[0], &run.err}});
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    return run;
}

// What a terminal shows once the progress line is gone: its draws ("\r",
// the text) and wipes ("\r", blanks, "\r") taken out. False when other text
// came while a line was drawn, which would garble both.
bool WithoutProgress(const std::string& terminal, std::string& text, int& draws) {
    bool drawn = false;
    for (std::size_t at = 0; at < terminal.size();) {
        if (terminal[at] != '\r') {
            if (drawn) return false;
            text += terminal[at++];
            continue;
        }
        const std::size_t end = terminal.find_first_of("\r\n", at + 1);
        const std::string piece =
            terminal.substr(at + 1, end == std::string::npos ? end : end - at - 1);
        const bool wipe = end != std::string::npos && terminal[end] == '\r' &&
                          piece.find_first_not_of(' ') == std::string::npos;
        if (wipe) {
            drawn = false;
            at = end + 1;
        } else {
            drawn = true;
            ++draws;
            at = end == std::string::npos ? terminal.size() : end;
        }
    }
    return !drawn;
}

class ToolProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Far more rows than a pipe holds, so the export waits for its reader.
        std::vector<std::pair<int, StudentRecord>> students;
        for (int slot = 0; slot < kStudents; ++slot) {
            students.emplace_back(slot, Student(slot + 1, "Kim", 20));
        }
        WriteBytes(dir.File("Student.dat"), RegisterImage(kStudents, students));
    }
    static constexpr int kStudents = 100000;
    TempDir dir;
};

TEST_F(ToolProgressTest, ALongExportShowsProgressOnATerminalAndWipesIt) {
    const ToolRun plain = RunTool({"export"}, dir.Path().u8string());
    ASSERT_EQ(plain.status, 0);
    ASSERT_EQ(plain.err, "");

    const StalledRun run =
        RunStalled({"export"}, dir.Path().u8string(), Stream::Pipe, Stream::Terminal);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out == plain.out) << "the export differs";
    EXPECT_NE(run.terminal.find("\rexporting the students "), std::string::npos) << run.terminal;
    EXPECT_NE(run.terminal.find('%'), std::string::npos);
    std::string left;
    int draws = 0;
    EXPECT_TRUE(WithoutProgress(run.terminal, left, draws)) << "the line is left drawn";
    EXPECT_EQ(left, "");
}

TEST_F(ToolProgressTest, NoProgressWhereStandardErrorIsAPipe) {
    const ToolRun plain = RunTool({"export"}, dir.Path().u8string());
    const StalledRun run =
        RunStalled({"export"}, dir.Path().u8string(), Stream::Pipe, Stream::Pipe);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.terminal, "");
    EXPECT_TRUE(run.out == plain.out) << "the export differs";
}

// The rows scroll by on the terminal and show how far the export has come:
// no line is drawn among them, nor after them. Before them the read may have
// drawn one, wiped as they come.
TEST_F(ToolProgressTest, RowsOnTheSameTerminalEndTheLine) {
    const ToolRun plain = RunTool({"export"}, dir.Path().u8string());
    const StalledRun run =
        RunStalled({"export"}, dir.Path().u8string(), Stream::Terminal, Stream::Terminal);
    EXPECT_EQ(run.status, 0);
    ASSERT_GE(run.terminal.size(), plain.out.size());
    const std::size_t rowsAt = run.terminal.size() - plain.out.size();
    EXPECT_TRUE(run.terminal.compare(rowsAt, std::string::npos, plain.out) == 0)
        << "the rows differ, or a line came among them";
    std::string before;
    int draws = 0;
    EXPECT_TRUE(WithoutProgress(run.terminal.substr(0, rowsAt), before, draws));
    EXPECT_EQ(before, "");
}

}  // namespace
