// The window program as the X11 desktop sees it while it opens a register
// and closes it: started in DIRECTORY (which holds "Student.dat"), its
// top-level windows watched from the moment they are mapped, each pinged
// every 50 ms as a window manager does (_NET_WM_PING), and its main window
// asked to close (WM_DELETE_WINDOW) once it has answered and sat idle for a
// moment. No window manager is needed: this program stands in for one.
// Usage: open_close_ping [--idle S] [--timeout S] [--title TEXT] DIRECTORY PROGRAM [ARG...]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "DesktopWindows_x11.h"
#include "FileDigest.h"
#include "OpenCloseFigures.h"

namespace {

using Clock = std::chrono::steady_clock;

const double kPingInterval = 0.05;  // from an answer to the next ping

struct Options {
    double idle = 0.5;
    double timeout = 900;
    std::string title = "CStudent Example";  // the main form's caption
    std::string directory;
    std::vector<std::string> command;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
        const std::string name = argv[i];
        if (name == "--idle") {
            options.idle = std::atof(argv[i + 1]);
        } else if (name == "--timeout") {
            options.timeout = std::atof(argv[i + 1]);
        } else if (name == "--title") {
            options.title = argv[i + 1];
        } else {
            return false;
        }
    }
    if (argc - i < 2) return false;
    options.directory = argv[i];
    for (++i; i < argc; ++i) options.command.push_back(argv[i]);
    return true;
}

// One top-level window of the program, as the pinger keeps it.
struct Watched {
    WindowFacts facts;
    bool mapped = false;
    bool waiting = false;  // a ping is out
    std::uint32_t stamp = 0;
    double sentAt = 0;
    Phase sentIn = Phase::Opening;
    double nextPing = 0;
};

class Pinger {
public:
    Pinger(xcb_connection_t* connection, xcb_window_t root, pid_t child, const Options& options)
        : connection_(connection),
          root_(root),
          child_(child),
          options_(options),
          atoms_(InternDesktopAtoms(connection)) {}

    void SetStart(Clock::time_point start) { start_ = start; }
    double Now() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

    void Handle(const xcb_generic_event_t* event);
    // Sends the pings that are due and, when the time has come, the close.
    // Returns the seconds until something is due next.
    double Step();
    // The program is gone: pings still out were never answered.
    void Ended(double now);

    OpenCloseFigures figures;

private:
    void Mapped(xcb_window_t window, double now);
    void Left(xcb_window_t window, double now, bool destroyed);
    void Answered(xcb_window_t window, std::uint32_t stamp, double now);
    Watched* MainWindow();

    xcb_connection_t* connection_;
    xcb_window_t root_;
    pid_t child_;
    const Options& options_;
    DesktopAtoms atoms_;
    Clock::time_point start_;
    std::map<xcb_window_t, Watched> windows_;
    xcb_window_t main_ = XCB_WINDOW_NONE;
    Phase phase_ = Phase::Opening;
    std::uint32_t lastStamp_ = 0;
};

void Pinger::Handle(const xcb_generic_event_t* event) {
    const double now = Now();
    switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            // Menus and tooltips pass the window manager by; it never pings them.
            if (map->event == root_ && !map->override_redirect) Mapped(map->window, now);
            break;
        }
        case XCB_UNMAP_NOTIFY:
            Left(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window, now, false);
            break;
        case XCB_DESTROY_NOTIFY:
            Left(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window, now, true);
            break;
        case XCB_CLIENT_MESSAGE: {
            xcb_window_t pinged;
            std::uint32_t stamp;
            if (IsPingAnswer(*reinterpret_cast<const xcb_client_message_event_t*>(event), atoms_,
                             root_, &pinged, &stamp)) {
                Answered(pinged, stamp, now);
            }
            break;
        }
        default:
            break;
    }
}

void Pinger::Mapped(xcb_window_t window, double now) {
    auto known = windows_.find(window);
    if (known == windows_.end()) {
        const WindowFacts facts = ReadWindowFacts(connection_, atoms_, window);
        if (facts.pid != child_) return;
        known = windows_.emplace(window, Watched{}).first;
        known->second.facts = facts;
    }
    Watched& watched = known->second;
    watched.mapped = true;
    watched.nextPing = now;
    if (figures.firstWindow < 0) figures.firstWindow = now;
    if (main_ == XCB_WINDOW_NONE && watched.facts.title == options_.title) main_ = window;
    // A main window that takes no pings is as ready as it will show.
    if (phase_ == Phase::Opening && window == main_ && !watched.facts.answersPing) {
        figures.ready = now;
        phase_ = Phase::Idle;
    }
}

void Pinger::Left(xcb_window_t window, double now, bool destroyed) {
    const auto known = windows_.find(window);
    if (known == windows_.end()) return;
    Watched& watched = known->second;
    // Off the screen, a window keeps no one waiting: a ping still out ends here.
    if (watched.waiting) figures.waits.Note(watched.sentIn, now - watched.sentAt, false);
    watched.waiting = false;
    watched.mapped = false;
    if (destroyed) {
        if (main_ == window) main_ = XCB_WINDOW_NONE;
        windows_.erase(known);
    }
}

void Pinger::Answered(xcb_window_t window, std::uint32_t stamp, double now) {
    const auto known = windows_.find(window);
    if (known == windows_.end()) return;
    Watched& watched = known->second;
    if (!watched.waiting || stamp != watched.stamp) return;
    figures.waits.Note(watched.sentIn, now - watched.sentAt, true);
    watched.waiting = false;
    watched.nextPing = now + kPingInterval;
    // A title set after the window was mapped is known by now.
    if (main_ == XCB_WINDOW_NONE && ReadTitle(connection_, atoms_, window) == options_.title) {
        main_ = window;
    }
    if (phase_ == Phase::Opening && window == main_) {
        figures.ready = now;
        phase_ = Phase::Idle;
    }
}

Watched* Pinger::MainWindow() {
    const auto found = windows_.find(main_);
    return found == windows_.end() ? nullptr : &found->second;
}

double Pinger::Step() {
    const double now = Now();
    Watched* main = MainWindow();
    // The close goes out between pings, so no wait begun while idle runs into it.
    if (phase_ == Phase::Idle && now >= figures.ready + options_.idle && main && main->mapped &&
        !main->waiting) {
        if (!main->facts.takesDelete) {
            std::fprintf(stderr,
                         "open_close_ping: the main window does not list "
                         "WM_DELETE_WINDOW; asking it to close all the same\n");
        }
        AskToClose(connection_, atoms_, main_);
        figures.closeAsked = now;
        phase_ = Phase::Closing;
    }
    double next = kPingInterval;
    for (auto& [window, watched] : windows_) {
        if (!watched.mapped || watched.waiting || !watched.facts.answersPing) continue;
        if (now >= watched.nextPing) {
            watched.stamp = ++lastStamp_;
            watched.sentAt = now;
            watched.sentIn = phase_;
            watched.waiting = true;
            SendPing(connection_, atoms_, window, watched.stamp);
        } else {
            next = std::min(next, watched.nextPing - now);
        }
    }
    xcb_flush(connection_);
    return next;
}

void Pinger::Ended(double now) {
    figures.ended = now;
    for (auto& [window, watched] : windows_) {
        if (watched.waiting) figures.waits.Note(watched.sentIn, now - watched.sentAt, false);
        watched.waiting = false;
    }
}

std::string StatusText(int status) {
    if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

pid_t StartProgram(const Options& options) {
    std::vector<std::string> command = options.command;
    // The program runs in the register's directory: its path must not depend on ours.
    char resolved[PATH_MAX];
    if (command[0].find('/') != std::string::npos && realpath(command[0].c_str(), resolved)) {
        command[0] = resolved;
    }
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child != 0) return child;
    if (chdir(options.directory.c_str()) != 0) _exit(126);
    // The real desktop's platform, whatever the caller's shell chose for tests.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    execvp(argv[0], argv.data());
    _exit(127);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: open_close_ping [--idle S] [--timeout S] [--title TEXT] "
                     "DIRECTORY PROGRAM [ARG...]\n");
        return 2;
    }
    const std::string registerFile = options.directory + "/Student.dat";
    const FileDigest before = DigestOf(registerFile);

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "open_close_ping: no X display (DISPLAY=%s)\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 1;
    }
    const int xfd = xcb_get_file_descriptor(connection);
    fcntl(xfd, F_SETFD, FD_CLOEXEC);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    // Maps, unmaps and ends of the top-level windows: SubstructureNotify. A
    // ping's answer is sent to the root window for the window manager
    // (SubstructureRedirect) and one more mask: SubstructureNotify by the
    // desktop's conventions, StructureNotify in Qt's answer. With no window
    // manager running, selecting both notify masks hears every client.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server has taken the mask before the program starts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const Clock::time_point start = Clock::now();
    const pid_t child = StartProgram(options);
    if (child < 0) {
        std::perror("open_close_ping: fork");
        return 1;
    }
    Pinger pinger(connection, root, child, options);
    pinger.SetStart(start);
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));

    int status = 0;
    bool stopped = false;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            pinger.Handle(event);
            std::free(event);
        }
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "open_close_ping: lost the X display\n");
            kill(child, SIGTERM);
            waitpid(child, &status, 0);
            return 1;
        }
        if (waitpid(child, &status, WNOHANG) == child) {
            pinger.Ended(pinger.Now());
            break;
        }
        if (!stopped && pinger.Now() > options.timeout) {
            // SIGTERM: the program keeps the register before it ends.
            std::fprintf(stderr, "open_close_ping: no end after %.0f s; sending SIGTERM\n",
                         options.timeout);
            kill(child, SIGTERM);
            stopped = true;
        }
        const double next = pinger.Step();
        pollfd fds[2] = {{xfd, POLLIN, 0}, {pidfd, POLLIN, 0}};
        // Without a pidfd the loop looks at the child every few milliseconds.
        const int wait = pidfd >= 0 ? static_cast<int>(next * 1000) + 1 : 5;
        poll(fds, pidfd >= 0 ? 2 : 1, std::min(wait, 50));
    }
    if (pidfd >= 0) close(pidfd);

    OpenCloseFigures& figures = pinger.figures;
    figures.exitStatus = StatusText(status);
    std::printf("open_close_ping: %s in %s\n", options.command[0].c_str(),
                options.directory.c_str());
    PrintFigures(figures);
    bool intact = true;
    if (before.read) intact = PrintRegisterCheck(before, DigestOf(registerFile));
    xcb_disconnect(connection);
    const bool closedWell = figures.ready >= 0 && figures.closeAsked >= 0 && !stopped &&
                            WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return closedWell && intact ? 0 : 1;
}
