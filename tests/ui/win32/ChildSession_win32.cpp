/*
 * Runs one named test of this same executable in a second process and reports whether that process
 * ended through DieAtOnce. The directory travels in an environment variable, which the child
 * inherits and ChildDirectory reads back. Both ends share kKilled: the child exits with it, the
 * parent compares against it.
 */
#include <windows.h>

#include <vector>

#include "ChildSession.h"
#include "Utf16.h"

namespace {

const wchar_t kDirectoryVariable[] = L"REGISTER_CHILD_SESSION";
// What DieAtOnce ends the process with, as a killed program's status.
const UINT kKilled = 137;

}  // namespace

bool RunChildSession(const std::string& name, const std::string& directory) {
    wchar_t program[MAX_PATH];
    if (GetModuleFileNameW(nullptr, program, MAX_PATH) == 0) return false;
    std::wstring command = L"\"" + std::wstring(program) + L"\" --gtest_filter=" + Widen(name);
    SetEnvironmentVariableW(kDirectoryVariable, Widen(directory).c_str());
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command line, hence data() of a non-const string.
    const BOOL started = CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &process);
    // Cleared before the start is checked, so a failed start leaves no directory behind either.
    SetEnvironmentVariableW(kDirectoryVariable, nullptr);
    if (!started) return false;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == kKilled;
}

std::string ChildDirectory() {
    wchar_t buffer[32768];
    const DWORD length = GetEnvironmentVariableW(kDirectoryVariable, buffer, 32768);
    // Success returns at most 32767, without the terminator; a longer value returns the size
    // needed instead.
    if (length == 0 || length >= 32768) return "";
    return Narrow(buffer, static_cast<int>(length));
}

void DieAtOnce() {
    // What "End task" and a crash do: no message, no handler, no cleanup.
    TerminateProcess(GetCurrentProcess(), kKilled);
    ExitProcess(kKilled);
}
