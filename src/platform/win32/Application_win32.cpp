// windows.h, through NativeControl_win32.h, must come before commctrl.h.
#include "NativeControl_win32.h"

#include <commctrl.h>

#include "Application.h"
#include "CellEditor_win32.h"
#include "FormKeys_win32.h"

struct TApplication::Native {
    ~Native() {
        if (comInitialized) CoUninitialize();
    }

    bool running = false;
    // COM on the windows' thread, for what the windows tell screen readers
    // (oleacc's annotation store), in the single-threaded apartment that
    // windows want. Kept until the forms are gone: they clear their
    // annotations as they are destroyed.
    bool comInitialized = false;
};

namespace {

// Keyboard handling as in a dialog box: Tab and Shift+Tab walk the tab stops,
// Esc becomes IDCANCEL, Alt plus a marked letter clicks its button. The
// form's command keys come first: the dialog manager would hand them to the
// focused control.
bool IsFormKey(MSG& message) {
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (!root || !Application->MainForm() || IsListEditor(message.hwnd)) return false;
    wchar_t className[64] = {};
    GetClassNameW(root, className, 64);
    if (lstrcmpW(className, kFormWindowClass) != 0) return false;
    if (TakeFormCommandKey(root, message)) return true;
    return IsDialogMessageW(root, &message) != FALSE;
}

void Handle(MSG& message) {
    if (IsFormKey(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace

TApplication::TApplication() : native_(std::make_unique<Native>()) {}

TApplication::~TApplication() {
    DestroyForms();
}

void TApplication::Initialize() {
    terminated_ = false;
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS;
    InitCommonControlsEx(&controls);
    if (!native_->comInitialized) {
        native_->comInitialized =
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    }
}

void TApplication::Run() {
    if (!mainForm_ || terminated_) return;
    mainForm_->Show();
    native_->running = true;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) Handle(message);
    native_->running = false;
}

void TApplication::Terminate() {
    terminated_ = true;
    // Only Run's loop ends: a WM_QUIT posted with no loop to take it would
    // end the next message box instead.
    if (native_->running) PostQuitMessage(0);
}

void TApplication::ProcessMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Handle(message);
    }
}

void TApplication::WaitFor(RunningWork& work, const std::function<void()>& tick) {
    // The work's end wakes the wait at once; the ticks come from the timeout.
    const DWORD thread = GetCurrentThreadId();
    work.OnDone([thread] { PostThreadMessageW(thread, WM_NULL, 0, 0); });
    bool quit = false;
    WPARAM quitCode = 0;
    while (!work.Done()) {
        MsgWaitForMultipleObjectsEx(0, nullptr, 30, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Meant for Run's loop: kept until the wait is over.
            if (message.message == WM_QUIT) {
                quit = true;
                quitCode = message.wParam;
                continue;
            }
            Handle(message);
        }
        if (!work.Done()) tick();
    }
    work.OnDone({});
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
}

void TApplication::Finalize() {
    DestroyForms();
}

void TApplication::ShowException(const Exception* exception) {
    const std::wstring text = exception ? Widen(exception->Message()) : std::wstring();
    MessageBoxW(GetActiveWindow(), text.c_str(), Widen(Title()).c_str(), MB_OK | MB_ICONERROR);
}

AnsiString TApplication::Title() const {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, length);
    const std::size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) name.erase(dot);
    return Narrow(name.c_str(), static_cast<int>(name.size()));
}
