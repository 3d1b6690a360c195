// CreateProcessW with the child's standard streams on files. The command line
// is quoted the way CommandLineToArgvW reads it back.
#include <windows.h>

#include "RunTool.h"
#include "TempDir.h"
#include "Utf16.h"

namespace {

// Wraps one argument in quotes. Backslashes are counted and held back until the next character
// shows whether they must be doubled: a\b keeps its one, while a\"b turns into "a\\\"b", with 1 *
// 2 + 1 = 3 before the inner quote.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

HANDLE Inheritable(const std::string& file, DWORD access, DWORD disposition) {
    // TRUE makes the handle inheritable, without which the child could not use it as a stream.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    return CreateFileW(Widen(file).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// The setting has no name because nothing here uses it: locale and limits stay those of the test
// process.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& directory,
                const ToolSetting&) {
    TempDir capture;
    const std::string outFile = capture.File("out");
    const std::string errFile = capture.File("err");

    wchar_t program[MAX_PATH];
    GetFullPathNameW(Widen(STUDENTDAT_PATH).c_str(), MAX_PATH, program, nullptr);
    std::wstring commandLine = Quoted(program);
    for (const std::string& argument : arguments) commandLine += L" " + Quoted(Widen(argument));

    ToolRun run;
    {
        const HANDLE out = Inheritable(outFile, GENERIC_WRITE, CREATE_ALWAYS);
        const HANDLE err = Inheritable(errFile, GENERIC_WRITE, CREATE_ALWAYS);
        const HANDLE in = Inheritable("NUL", GENERIC_READ, OPEN_EXISTING);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in;
        startup.hStdOutput = out;
        startup.hStdError = err;
        PROCESS_INFORMATION process{};
        // CreateProcessW may write into the command line, so it gets the string's own buffer. If
        // the start fails, run.status keeps its initial value.
        if (CreateProcessW(program, &commandLine[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                           nullptr, Widen(directory).c_str(), &startup, &process)) {
            WaitForSingleObject(process.hProcess, INFINITE);
            DWORD status = 0;
            if (GetExitCodeProcess(process.hProcess, &status))
                run.status = static_cast<int>(status);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        CloseHandle(in);
        CloseHandle(out);
        CloseHandle(err);
    }
    run.out = ReadBytes(outFile);
    run.err = ReadBytes(errFile);
    return run;
}
