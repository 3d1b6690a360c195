// The real program's command line: --help, --version and a wrong option end
// it before it touches "Student.dat", also where there is no /proc, and
// --documents (the menu entry's command) keeps the register in the XDG
// documents folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "RecordFixtures.h"
#include "TempDir.h"
#include "posix/ProgramProcess_posix.h"

namespace fs = std::filesystem;

namespace {

enum class Display { Offscreen, None };

// A command that runs the program in a sandbox without /proc: a user and a
// mount namespace of its own (unshare -rm: root in there, the test's own user
// outside), where an empty file system hides /proc.
const std::vector<std::string> kWithoutProc = {"unshare", "-rm", "sh", "-c",
                                               "mount -t tmpfs none /proc && exec \"$0\" \"$@\""};

// Whether this system lets a test make that sandbox.
bool SandboxWithoutProcWorks() {
    return std::system(
               "unshare -rm sh -c 'mount -t tmpfs none /proc && "
               "! test -e /proc/self/cmdline' >/dev/null 2>&1") == 0;
}

// Starts the program in `folder` with `arguments`, HOME set to `home` (when
// given), its output into files in `output`; through `launcher` when given.
pid_t Start(const fs::path& folder, const std::vector<std::string>& arguments,
            const fs::path& output, const fs::path& home, Display display,
            const std::vector<std::string>& launcher = {}) {
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        if (!freopen((output / "out").c_str(), "w", stdout)) _exit(127);
        if (!freopen((output / "err").c_str(), "w", stderr)) _exit(127);
        if (!home.empty()) {
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        }
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        if (display == Display::Offscreen) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        } else {
            unsetenv("QT_QPA_PLATFORM");
        }
        std::vector<char*> argv;
        for (const std::string& word : launcher) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(const_cast<char*>(PROGRAM_PATH));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Runs the program until its window is up, then ends it the way a session
// end does (which saves the register).
// Whether a window's journal is somewhere under `folder`: the register it
// works on has been read.
bool JournalUnder(const fs::path& folder) {
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename() == "Student.dat.journal") return true;
    }
    return false;
}

// Starts the program in `folder`, and ends it with SIGTERM once it has read
// its register (a signal before that ends it without writing).
int RunAndClose(const fs::path& folder, const std::vector<std::string>& arguments,
                const fs::path& output, const fs::path& home) {
    const pid_t program = Start(folder, arguments, output, home, Display::Offscreen);
    for (int i = 0; i < 1000 && !(Catches(program, SIGTERM) && JournalUnder(folder)); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(program, SIGTERM);
    return EndsWithin(program, 30);
}

struct EndingCase {
    std::vector<std::string> arguments;
    int status;
    const char* stream;  // where the text goes: "out" or "err"
    const char* text;    // what it holds
};

const EndingCase kEndingCases[] = {
    {{"--help"}, 0, "out", "Usage: StudentRegister [--documents]"},
    {{"-h"}, 0, "out", "--version"},
    {{"--documents", "--help"}, 0, "out", "Documents"},
    {{"--version"}, 0, "out", "StudentRegister " REGISTER_VERSION "\n"},
    {{"--bogus"}, 2, "err", "unknown option: --bogus\nUsage: StudentRegister"},
    {{"Other.dat"}, 2, "err", "unexpected argument: Other.dat"},
    {{"--documents", "-x"}, 2, "err", "unknown option: -x"},
    // An empty word is a word: refused, not taken for no argument at all.
    {{"", "--documents"}, 2, "err", "StudentRegister: unexpected argument: \nUsage:"},
};

// Runs each case in a fresh folder; none may leave anything there.
void ExpectEachEndsUntouched(Display display, const std::vector<std::string>& launcher) {
    for (const EndingCase& c : kEndingCases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        TempDir folder;
        TempDir output;
        const pid_t program =
            Start(folder.Path(), c.arguments, output.Path(), {}, display, launcher);
        EXPECT_EQ(EndsWithin(program, 10), c.status);
        EXPECT_NE(ReadBytes(output.File(c.stream)).find(c.text), std::string::npos)
            << ReadBytes(output.File(c.stream));
        EXPECT_EQ(ReadBytes(output.File(c.stream == std::string("out") ? "err" : "out")), "");
        EXPECT_TRUE(folder.Entries().empty()) << "the program made " << folder.Entries()[0];
    }
}

TEST(ProgramCommandLineTest, AnswersAndRefusalsEndBeforeTheRegisterIsTouched) {
    // These need no display.
    ExpectEachEndsUntouched(Display::None, {});
}

TEST(ProgramCommandLineTest, WithoutProcTheWordsMainWasGivenStillCount) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' run-time reads /proc itself: it warns on standard
    // error and its leak check fails without it.
    GTEST_SKIP() << "a sanitized program needs /proc";
#endif
    if (!SandboxWithoutProcWorks()) {
        GTEST_SKIP() << "no user namespace here for a sandbox without /proc";
    }
    // With a display at hand, a command line read as empty would open the
    // window and write Student.dat.
    ExpectEachEndsUntouched(Display::Offscreen, kWithoutProc);
}

// A home folder whose desktop names its documents folder "Dokumente".
class DocumentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home.Path() / ".config");
        WriteBytes(home.File(".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    }
    fs::path Documents() const { return home.Path() / "Dokumente"; }

    TempDir home;
    TempDir output;
};

TEST_F(DocumentsTest, TheMenuCommandKeepsTheRegisterInTheDocumentsFolderItMakes) {
    // As the menu starts it: in the home folder.
    EXPECT_EQ(RunAndClose(home.Path(), {"--documents"}, output.Path(), home.Path()), 0);
    EXPECT_TRUE(fs::exists(Documents() / "Student.dat"));
    EXPECT_FALSE(fs::exists(home.Path() / "Student.dat"));
    EXPECT_FALSE(fs::exists(home.Path() / "Student.dat.lock"));
}

TEST_F(DocumentsTest, ARegisterLeftInTheHomeFolderGoesOnBeingUsed) {
    const std::string image = FileImage(3);
    WriteBytes(home.File("Student.dat"), image + "tail");
    EXPECT_EQ(RunAndClose(home.Path(), {"--documents"}, output.Path(), home.Path()), 0);
    // Written anew where it was (the tail shorter than a record is gone).
    EXPECT_EQ(ReadBytes(home.File("Student.dat")), image);
    EXPECT_FALSE(fs::exists(Documents() / "Student.dat"));
}

TEST_F(DocumentsTest, ARegisterInTheDocumentsFolderWinsOverOneInTheHomeFolder) {
    const std::string image = FileImage(3);
    WriteBytes(home.File("Student.dat"), "old");
    fs::create_directory(Documents());
    WriteBytes((Documents() / "Student.dat").string(), image + "tail");
    EXPECT_EQ(RunAndClose(home.Path(), {"--documents"}, output.Path(), home.Path()), 0);
    EXPECT_EQ(ReadBytes((Documents() / "Student.dat").string()), image);
    EXPECT_EQ(ReadBytes(home.File("Student.dat")), "old");
}

TEST_F(DocumentsTest, WithoutTheOptionTheCurrentDirectoryKeepsTheRegister) {
    TempDir folder;
    EXPECT_EQ(RunAndClose(folder.Path(), {}, output.Path(), home.Path()), 0);
    EXPECT_TRUE(fs::exists(folder.File("Student.dat")));
    EXPECT_FALSE(fs::exists(Documents()));
}

}  // namespace
