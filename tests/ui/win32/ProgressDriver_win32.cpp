// The progress window on Win32, read through its standard controls.
#include <windows.h>

#include <commctrl.h>

#include "NativeControl_win32.h"
#include "ProgressDriver.h"
#include "TForm.h"

namespace {

// What the watcher needs while the work's wait runs: a timer callback has
// no other way in.
struct ProgressWatch {
    std::vector<ShownProgress> shown;
    // The window recorded last. The timer finds the same window again at each tick, and this keeps
    // it from being listed twice.
    HWND last = nullptr;
    std::function<void(const ShownProgress&)> whileShown;
};
ProgressWatch* currentWatch = nullptr;

std::string ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return Narrow(name);
}

BOOL CALLBACK FindProgressWindow(HWND hwnd, LPARAM found) {
    if (IsWindowVisible(hwnd) && ClassOf(hwnd) == "StudentRegisterProgress") {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Null while no progress window is visible. Only this thread's top-level windows are searched, so
// it must be called on the thread that shows the window.
HWND ProgressWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindProgressWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL CALLBACK ReadChild(HWND child, LPARAM into) {
    auto& shown = *reinterpret_cast<ShownProgress*>(into);
    const std::string kind = ClassOf(child);
    // Window class names ignore case, so the system may report this one in another case than it is
    // written here.
    if (lstrcmpiA(kind.c_str(), "Static") == 0) shown.texts.push_back(WindowText(child));
    if (kind == "msctls_progress32") shown.bar = true;
    return TRUE;
}

ShownProgress Read(HWND window) {
    ShownProgress shown;
    shown.title = WindowText(window);
    EnumChildWindows(window, ReadChild, reinterpret_cast<LPARAM>(&shown));
    return shown;
}

void CALLBACK Watch(HWND, UINT, UINT_PTR, DWORD) {
    if (!currentWatch) return;
    HWND window = ProgressWindow();
    if (!window || window == currentWatch->last) return;
    // Set before `whileShown` runs: if that callback handles messages, a further tick finds the
    // window already noted and returns.
    currentWatch->last = window;
    currentWatch->shown.push_back(Read(window));
    if (currentWatch->whileShown) currentWatch->whileShown(currentWatch->shown.back());
}

}  // namespace

std::vector<ShownProgress> WatchProgress(
    const std::function<void()>& action,
    const std::function<void(const ShownProgress&)>& whileShown) {
    ProgressWatch watch;
    watch.whileShown = whileShown;
    // Kept so that a call made inside another's `action` hands the watch back to the outer one
    // when it ends.
    ProgressWatch* const outer = currentWatch;
    currentWatch = &watch;
    // The work's wait handles this thread's messages, the timer's included.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, Watch);
    // `whileShown` is called from within this, on the same thread, and `watch` must outlive every
    // tick.
    action();
    KillTimer(nullptr, timer);
    currentWatch = outer;
    return watch.shown;
}

// Posted, not sent, so it returns before the window has acted on it; with no window up it does
// nothing.
void CloseProgressWindow() {
    // What a click on the close box sends.
    if (HWND window = ProgressWindow()) PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Both messages are sent, so the form has handled them by the return. The answer to the query is
// not looked at: the end follows even if the form refuses.
void EndSessionNow(TForm* form) {
    HWND window = HandleOf(form);
    SendMessageW(window, WM_QUERYENDSESSION, 0, 0);
    SendMessageW(window, WM_ENDSESSION, TRUE, 0);
}
