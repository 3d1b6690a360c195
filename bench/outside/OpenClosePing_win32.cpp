// The window program as the Windows desktop sees it while it opens a register
// and closes it: started in DIRECTORY (which holds "Student.dat"), each of
// its visible top-level windows sent WM_NULL every 50 ms, as Windows does to
// find a window that has stopped answering, and its main window (the form's
// class) sent WM_CLOSE once it has answered and sat idle for a moment.
// Usage: open_close_ping [--idle S] [--timeout S] [--class NAME] DIRECTORY PROGRAM.exe [ARG...]
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FileDigest.h"
#include "OpenCloseFigures.h"

namespace {

using Clock = std::chrono::steady_clock;

const double kPingInterval = 0.05;  // from an answer to the next ping
// How long one WM_NULL may take. A wait longer than this is tried again and
// counted whole: from the first try to the answer.
const UINT kSendTimeoutMs = 5000;

struct Options {
    double idle = 0.5;
    double timeout = 900;
    std::wstring formClass = L"StudentRegisterForm";
    std::wstring directory;
    std::vector<std::wstring> command;
};

bool ParseOptions(int argc, wchar_t** argv, Options& options) {
    int i = 1;
    for (; i + 1 < argc && std::wcsncmp(argv[i], L"--", 2) == 0; i += 2) {
        const std::wstring name = argv[i];
        if (name == L"--idle") {
            options.idle = _wtof(argv[i + 1]);
        } else if (name == L"--timeout") {
            options.timeout = _wtof(argv[i + 1]);
        } else if (name == L"--class") {
            options.formClass = argv[i + 1];
        } else {
            return false;
        }
    }
    if (argc - i < 2) return false;
    options.directory = argv[i];
    for (++i; i < argc; ++i) options.command.push_back(argv[i]);
    return true;
}

std::string Narrow(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(std::max(size, 1)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow.data(), size, nullptr, nullptr);
    narrow.resize(std::strlen(narrow.c_str()));
    return narrow;
}

// One argument as the program's C runtime will split it back.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    int backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(static_cast<std::size_t>(c == L'"' ? 2 * backslashes + 1 : backslashes),
                      L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(static_cast<std::size_t>(2 * backslashes), L'\\');
    return quoted + L"\"";
}

struct Search {
    DWORD process;
    std::vector<HWND> windows;
};

BOOL CALLBACK NoteWindow(HWND window, LPARAM found) {
    auto* search = reinterpret_cast<Search*>(found);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process && IsWindowVisible(window)) search->windows.push_back(window);
    return TRUE;
}

// The process's top-level windows on the screen. A hidden window keeps no one
// waiting, so it is not asked.
std::vector<HWND> VisibleWindowsOf(DWORD process) {
    Search search{process, {}};
    EnumWindows(NoteWindow, reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = L"";
    GetClassNameW(window, name, 256);
    return name;
}

// One top-level window of the program, as the pinger keeps it.
struct Watched {
    bool waiting = false;  // asked, not yet answered
    double since = 0;      // when the unanswered asking began
    Phase sentIn = Phase::Opening;
    double nextPing = 0;
};

class Pinger {
public:
    Pinger(Clock::time_point start, DWORD process, const Options& options)
        : start_(start), process_(process), options_(options) {}

    double Now() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
    // Looks at the windows, asks those that are due, and sends the close when
    // its time has come. Returns the seconds until a window is due next.
    double Step();
    // The program is gone: windows still asked were never answered.
    void Ended(double now);

    OpenCloseFigures figures;

private:
    void Ask(HWND window, Watched& watched);

    Clock::time_point start_;
    DWORD process_;
    const Options& options_;
    std::map<HWND, Watched> windows_;
    HWND main_ = nullptr;
    Phase phase_ = Phase::Opening;
};

double Pinger::Step() {
    double now = Now();
    const std::vector<HWND> visible = VisibleWindowsOf(process_);
    for (auto known = windows_.begin(); known != windows_.end();) {
        if (std::find(visible.begin(), visible.end(), known->first) != visible.end()) {
            ++known;
            continue;
        }
        // Gone from the screen: a wait still open ends here.
        if (known->second.waiting) {
            figures.waits.Note(known->second.sentIn, now - known->second.since, false);
        }
        if (known->first == main_) main_ = nullptr;
        known = windows_.erase(known);
    }
    for (HWND window : visible) {
        if (windows_.count(window)) continue;
        windows_[window].nextPing = now;
        if (figures.firstWindow < 0) figures.firstWindow = now;
        if (!main_ && ClassOf(window) == options_.formClass) main_ = window;
    }

    // The close goes out between pings, so no wait begun while idle runs into it.
    if (phase_ == Phase::Idle && main_ && now >= figures.ready + options_.idle &&
        !windows_[main_].waiting) {
        PostMessageW(main_, WM_CLOSE, 0, 0);
        figures.closeAsked = now;
        phase_ = Phase::Closing;
    }
    double next = kPingInterval;
    for (auto& [window, watched] : windows_) {
        now = Now();
        if (now >= watched.nextPing) {
            Ask(window, watched);
        } else {
            next = std::min(next, watched.nextPing - now);
        }
    }
    return next;
}

void Pinger::Ask(HWND window, Watched& watched) {
    if (!watched.waiting) {
        watched.waiting = true;
        watched.since = Now();
        watched.sentIn = phase_;
    }
    DWORD_PTR result = 0;
    const LRESULT answered =
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kSendTimeoutMs, &result);
    const DWORD error = GetLastError();
    const double now = Now();
    if (!answered && error == ERROR_TIMEOUT) return;  // still waiting: asked again next step
    // Answered, or the window went while it was asked.
    figures.waits.Note(watched.sentIn, now - watched.since, answered != 0);
    watched.waiting = false;
    watched.nextPing = now + kPingInterval;
    if (answered && phase_ == Phase::Opening && window == main_) {
        figures.ready = now;
        phase_ = Phase::Idle;
    }
}

void Pinger::Ended(double now) {
    figures.ended = now;
    for (auto& [window, watched] : windows_) {
        if (watched.waiting) figures.waits.Note(watched.sentIn, now - watched.since, false);
        watched.waiting = false;
    }
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    Options options;
    if (!argv || !ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: open_close_ping [--idle S] [--timeout S] [--class NAME] "
                     "DIRECTORY PROGRAM.exe [ARG...]\n");
        return 2;
    }
    const std::filesystem::path registerFile =
        std::filesystem::path(options.directory) / L"Student.dat";
    const FileDigest before = DigestOf(registerFile);

    std::wstring commandLine;
    for (const std::wstring& word : options.command) {
        commandLine += (commandLine.empty() ? L"" : L" ") + Quoted(word);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const Clock::time_point start = Clock::now();
    if (!CreateProcessW(options.command[0].c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, options.directory.c_str(), &startup, &process)) {
        std::fprintf(stderr, "open_close_ping: cannot start %s (error %lu)\n",
                     Narrow(options.command[0]).c_str(), GetLastError());
        return 1;
    }
    Pinger pinger(start, process.dwProcessId, options);

    bool stopped = false;
    for (;;) {
        const double next = pinger.Step();
        const DWORD waitMs = static_cast<DWORD>(next * 1000) + 1;
        if (WaitForSingleObject(process.hProcess, waitMs) == WAIT_OBJECT_0) {
            pinger.Ended(pinger.Now());
            break;
        }
        if (!stopped && pinger.Now() > options.timeout) {
            std::fprintf(stderr, "open_close_ping: no end after %.0f s; ending the program\n",
                         options.timeout);
            TerminateProcess(process.hProcess, 1);
            stopped = true;
        }
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    OpenCloseFigures& figures = pinger.figures;
    figures.exitStatus = "exited with " + std::to_string(exitCode);
    std::printf("open_close_ping: %s in %s\n", Narrow(options.command[0]).c_str(),
                Narrow(options.directory).c_str());
    PrintFigures(figures);
    bool intact = true;
    if (before.read) intact = PrintRegisterCheck(before, DigestOf(registerFile));
    LocalFree(argv);
    const bool closedWell =
        figures.ready >= 0 && figures.closeAsked >= 0 && !stopped && exitCode == 0;
    return closedWell && intact ? 0 : 1;
}
