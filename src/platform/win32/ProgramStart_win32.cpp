// The program's start on Windows: its command line, the messages of a
// windowed program, and the Documents folder as the shell reports it.
#include <windows.h>

#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include "ProgramStart.h"
#include "Utf16.h"

namespace {

// Writes to a standard handle that leads somewhere: a file, a pipe, or a
// console. A program started from the Start menu has none of them.
bool WriteTo(HANDLE handle, const std::string& text) {
    if (!handle || handle == INVALID_HANDLE_VALUE) return false;
    const DWORD type = GetFileType(handle);
    if (type == FILE_TYPE_CHAR) {
        DWORD mode = 0;
        if (GetConsoleMode(handle, &mode)) {
            const std::wstring wide = Widen(text);
            DWORD written = 0;
            return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written,
                                 nullptr) != FALSE;
        }
    } else if (type == FILE_TYPE_UNKNOWN) {
        return false;
    }
    DWORD written = 0;
    return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) !=
           FALSE;
}

// The program file's name without its folder and extension.
std::string ModuleName() {
    wchar_t path[MAX_PATH] = {};
    std::wstring name(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
    name.erase(0, name.find_last_of(L"\\/") + 1);
    const std::size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) name.erase(dot);
    return name.empty() ? "StudentRegister" : Narrow(name.c_str());
}

}  // namespace

// WinMain's commandLine is in the ANSI code page, which cannot hold every
// file name; the UTF-16 command line holds them all.
std::vector<std::string> ProgramArguments(const char* /*commandLine*/) {
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(Narrow(wide[i]));
    LocalFree(wide);
    return arguments;
}

std::string ProgramName(const char* /*commandLine*/) {
    return ModuleName();
}

void ShowStartText(const std::string& text, bool isError) {
    const DWORD which = isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    if (WriteTo(GetStdHandle(which), text)) return;
    // Started from a console window: write into it, as a console program would.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
        const bool written = WriteTo(console, text);
        if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
        FreeConsole();
        if (written) return;
    }
    // No console at all: a message box, the way a windowed program speaks.
    MessageBoxW(nullptr, Widen(text).c_str(), Widen(ModuleName()).c_str(),
                MB_OK | (isError ? MB_ICONERROR : MB_ICONINFORMATION));
}

bool EnterDocumentsFolder(std::string& reason) {
    // Where the user's Documents are now: moved, redirected to a server or
    // synced, the shell knows; %USERPROFILE%\Documents may not even exist.
    PWSTR path = nullptr;
    const HRESULT found = SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &path);
    if (FAILED(found) || !path) {
        CoTaskMemFree(path);
        reason = "the shell reports no Documents folder";
        return false;
    }
    const bool entered = SetCurrentDirectoryW(path) != FALSE;
    if (!entered) reason = "cannot enter " + Narrow(path);
    CoTaskMemFree(path);
    return entered;
}
