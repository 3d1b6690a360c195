// The real Windows program's command line: --help, --version and a wrong
// option end it before it touches "Student.dat"; the text goes to the
// standard handles it was given, or into a message box when it has none.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "Utf16.h"

namespace {

// The program's path as Windows sees it: the build tree is on drive Z:.
std::wstring ProgramPath() {
    std::wstring path = L"Z:" + Widen(PROGRAM_PATH);
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    return path;
}

struct Ended {
    DWORD status = 0;
    std::string output;   // what it wrote to its standard output and error
    std::string boxText;  // what its message box said, when it showed one
};

HANDLE InheritableFile(const std::wstring& name) {
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    return CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

struct BoxSearch {
    DWORD process;
    HWND box;
};

BOOL CALLBACK FindBoxOf(HWND hwnd, LPARAM search) {
    auto* wanted = reinterpret_cast<BoxSearch*>(search);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    wchar_t className[16] = {};
    GetClassNameW(hwnd, className, 16);
    if (process == wanted->process && lstrcmpW(className, L"#32770") == 0 &&
        IsWindowVisible(hwnd)) {
        wanted->box = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Runs the program in `folder` with `arguments`. With `handles`, its standard
// output and error go to a file; without, it has neither handles nor a
// console, as when started from the Start menu, and a box it shows is read
// and closed.
Ended RunProgram(const TempDir& folder, const std::wstring& arguments, bool handles) {
    Ended ended;
    const TempDir outputFolder;
    const std::wstring outputFile = Widen(outputFolder.File("output"));
    HANDLE output = handles ? InheritableFile(outputFile) : nullptr;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    std::wstring commandLine = L"\"" + ProgramPath() + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    const std::wstring directory = folder.Path().wstring();
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                        directory.c_str(), &startup, &process)) {
        ADD_FAILURE() << "the program did not start: " << GetLastError();
        if (output) CloseHandle(output);
        return ended;
    }
    if (output) CloseHandle(output);
    for (int i = 0; i < 300 && WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT; ++i) {
        BoxSearch search{process.dwProcessId, nullptr};
        EnumWindows(FindBoxOf, reinterpret_cast<LPARAM>(&search));
        if (!search.box) continue;
        wchar_t text[1024] = {};
        GetDlgItemTextW(search.box, 0xFFFF, text, 1024);
        ended.boxText = Narrow(text);
        PostMessageW(search.box, WM_COMMAND, IDOK, 0);
    }
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        ADD_FAILURE() << "the program did not end";
        TerminateProcess(process.hProcess, 99);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    GetExitCodeProcess(process.hProcess, &ended.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (handles) ended.output = ReadBytes(outputFolder.File("output"));
    return ended;
}

TEST(ProgramCommandLineTest, AnswersAndRefusalsEndBeforeTheRegisterIsTouched) {
    struct Case {
        const wchar_t* arguments;
        DWORD status;
        const char* text;
    } cases[] = {
        {L"--help", 0, "Usage: StudentRegister [--documents]"},
        {L"--version", 0, "StudentRegister " REGISTER_VERSION "\n"},
        {L"--documents /x", 2, "unexpected argument: /x\nUsage: StudentRegister"},
        {L"--bogus", 2, "unknown option: --bogus"},
    };
    for (const Case& c : cases) {
        for (const bool handles : {true, false}) {
            SCOPED_TRACE(Narrow(c.arguments) + (handles ? " with handles" : " without"));
            TempDir folder;
            const Ended ended = RunProgram(folder, c.arguments, handles);
            EXPECT_EQ(ended.status, c.status);
            const std::string& shown = handles ? ended.output : ended.boxText;
            EXPECT_NE(shown.find(c.text), std::string::npos) << shown;
            EXPECT_TRUE(folder.Entries().empty()) << "the program made " << folder.Entries()[0];
        }
    }
}

}  // namespace
