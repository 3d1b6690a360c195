// The user driver on Win32: input through SendInput, as a keyboard and a
// mouse would give it, and the real MessageBoxW boxes, read and answered
// from a timer that runs inside each box's own message loop.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <deque>
#include <set>

#include "Application.h"
#include "NativeControl_win32.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TForm.h"
#include "TListView.h"
#include "UserDriver.h"

namespace {

// Ends the forms after the last test.
class Win32Environment : public ::testing::Environment {
public:
    void TearDown() override { Application->Finalize(); }
};

const auto* const win32Environment = ::testing::AddGlobalTestEnvironment(new Win32Environment);

// What the box watcher needs while a box's loop runs: a timer callback has no
// other way in.
struct BoxWatch {
    std::vector<ShownBox> shown;
    std::deque<Answer> pending;
    std::set<HWND> answered;
    int ticksOpen = 0;  // since the last box was answered
    std::function<void(const ShownBox&)> whileShown;
};
BoxWatch* currentWatch = nullptr;

// What UseMenu's watcher needs while a menu's loop runs.
struct MenuWatch {
    std::string choice;
    std::vector<ShownMenuItem> shown;
    bool read = false;
    int wanted = -1;       // the index of the item captioned `choice`
    bool entered = false;  // Enter was pressed on it
    // A key is on its way: the highlight it moves away from, and for how
    // many ticks it has stayed there.
    bool waiting = false;
    int highlightBefore = -1;
    int ticksWaiting = 0;
};
MenuWatch* currentMenuWatch = nullptr;

// The window the user works in. Keyboard input goes to whatever window is in
// front, and Wine's own desktop may come forward while a test starts.
HWND userWindow = nullptr;

void BringUserWindowForward() {
    if (!userWindow || !IsWindowVisible(userWindow) || GetForegroundWindow() == userWindow) return;
    SetForegroundWindow(userWindow);
    Application->ProcessMessages();
}

// The shell's item dialog as Wine 8 builds it (a "#32770" dialog):
//   1152 Edit "File name:" box (edt1), 1136 ComboBox of the file types (cmb1),
//   IDOK Save / Open, IDCANCEL Cancel, 200 ToolbarWindow32 with Back and
//   Forward only, an "ExplorerBrowserControl" holding the folder's
//   SHELLDLL_DefView (a SysListView32 of its files) and a NamespaceTreeControl
//   (a SysTreeView32 with no item selected), and hidden 1089 "Files of type:",
//   1024 and 1038 Help. No control shows the folder's path as text.
const int kFileNameBox = 1152;
const int kFileTypeBox = 1136;

bool IsFileDialog(HWND hwnd) {
    wchar_t className[16] = {};
    GetClassNameW(hwnd, className, 16);
    return lstrcmpW(className, L"#32770") == 0 && GetDlgItem(hwnd, kFileNameBox) &&
           GetDlgItem(hwnd, kFileTypeBox);
}

// A message box, or any dialog but a file dialog.
BOOL CALLBACK FindMessageBox(HWND hwnd, LPARAM found) {
    wchar_t className[16] = {};
    GetClassNameW(hwnd, className, 16);
    if (lstrcmpW(className, L"#32770") == 0 && IsWindowVisible(hwnd) && !IsFileDialog(hwnd)) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindIconControl(HWND hwnd, LPARAM found) {
    wchar_t className[16] = {};
    GetClassNameW(hwnd, className, 16);
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    if (lstrcmpiW(className, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON &&
        IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

BoxIcon IconOf(HWND box) {
    // The icon is a visible static control of the icon kind; its id differs by system.
    HWND iconControl = nullptr;
    EnumChildWindows(box, FindIconControl, reinterpret_cast<LPARAM>(&iconControl));
    if (!iconControl) return BoxIcon::None;
    const auto icon = reinterpret_cast<HICON>(SendMessageW(iconControl, STM_GETICON, 0, 0));
    if (!icon) return BoxIcon::None;
    if (icon == LoadIconW(nullptr, IDI_ERROR)) return BoxIcon::Error;
    if (icon == LoadIconW(nullptr, IDI_QUESTION)) return BoxIcon::Question;
    return BoxIcon::Other;
}

int ButtonFor(Answer answer) {
    switch (answer) {
        case Answer::Yes:
            return IDYES;
        case Answer::No:
            return IDNO;
        default:
            break;
    }
    return IDOK;
}

void ClickButton(HWND box, Answer answer) {
    HWND button = GetDlgItem(box, ButtonFor(answer));
    if (!button) button = GetDlgItem(box, IDOK);
    SendMessageW(button, BM_CLICK, 0, 0);
}

// A key reaches the box through its own loop, which hands it to the dialog
// manager as a key typed at the focused button would be.
void PostKey(HWND box, WPARAM key) {
    HWND focus = GetFocus();
    HWND target = focus && IsChild(box, focus) ? focus : box;
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

// Answers the box the way `answer` says. A box without a Cancel button takes
// neither Esc nor its close box; the watcher then clicks No (or OK) a little later.
void Dismiss(HWND box, Answer answer) {
    switch (answer) {
        case Answer::Enter:
            PostKey(box, VK_RETURN);
            break;
        case Answer::Escape:
            PostKey(box, VK_ESCAPE);
            break;
        case Answer::CloseBox:
            PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        default:
            ClickButton(box, answer);
            break;
    }
}

BOOL CALLBACK FindPopupMenu(HWND hwnd, LPARAM found) {
    wchar_t className[16] = {};
    GetClassNameW(hwnd, className, 16);
    if (lstrcmpW(className, L"#32768") == 0 && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The popup menu open on this thread, or null.
HMENU OpenMenu() {
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindPopupMenu, reinterpret_cast<LPARAM>(&window));
    return window ? reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)) : nullptr;
}

void CALLBACK AnswerBox(HWND, UINT, UINT_PTR, DWORD) {
    if (!currentWatch) return;
    // A menu that nobody reads would wait for ever.
    if (!currentMenuWatch && OpenMenu()) {
        ADD_FAILURE() << "unexpected popup menu";
        EndMenu();
        return;
    }
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindMessageBox, reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    if (currentWatch->answered.count(box)) {
        if (++currentWatch->ticksOpen == 40) ClickButton(box, Answer::No);
        return;
    }
    currentWatch->answered.insert(box);
    currentWatch->ticksOpen = 0;

    wchar_t text[4096] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 4096);
    currentWatch->shown.push_back({WindowText(box), Narrow(text), IconOf(box)});
    if (currentWatch->whileShown) currentWatch->whileShown(currentWatch->shown.back());
    const Answer answer =
        currentWatch->pending.empty() ? Answer::Ok : currentWatch->pending.front();
    if (!currentWatch->pending.empty()) currentWatch->pending.pop_front();
    Dismiss(box, answer);
}

// A user action outside AnswerBoxes: a box it opens is a failure, and is
// dismissed so that the test goes on.
std::vector<ShownBox> AnswerBoxesNow(const std::function<void()>& action,
                                     std::vector<Answer> answers,
                                     std::function<void(const ShownBox&)> whileShown = {});

void Guarded(const std::function<void()>& action) {
    if (currentWatch) {
        action();
        return;
    }
    for (const ShownBox& box : AnswerBoxesNow(action, {})) {
        ADD_FAILURE() << "unexpected message box: " << box.text;
    }
}

// Lets the program take what the input queue holds.
void Settle() {
    for (int round = 0; round < 50; ++round) {
        Application->ProcessMessages();
        if (round >= 1 && HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE)) == 0)
            break;
        Sleep(1);
    }
}

void TypeNow(const std::string& text);
void PressNow(Key key);

// Input from SendInput reaches the program some time later. A last key that
// nobody uses marks the end of each batch: once the program has taken it,
// it has taken everything sent before it.
const WORD kEndOfInput = VK_F24;
bool endOfInputSeen = false;

LRESULT CALLBACK WatchKeys(int code, WPARAM key, LPARAM flags) {
    const bool released = (flags & 0x80000000) != 0;
    if (code == HC_ACTION && key == kEndOfInput && released) endOfInputSeen = true;
    return CallNextHookEx(nullptr, code, key, flags);
}

INPUT KeyInput(WORD key, bool up);

void Send(std::vector<INPUT> inputs) {
    BringUserWindowForward();
    inputs.push_back(KeyInput(kEndOfInput, false));
    inputs.push_back(KeyInput(kEndOfInput, true));
    HHOOK hook = SetWindowsHookExW(WH_KEYBOARD, WatchKeys, nullptr, GetCurrentThreadId());
    endOfInputSeen = false;
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    const DWORD start = GetTickCount();
    while (!endOfInputSeen && GetTickCount() - start < 5000) {
        Application->ProcessMessages();
        if (!endOfInputSeen) Sleep(1);
    }
    UnhookWindowsHookEx(hook);
    if (!endOfInputSeen) ADD_FAILURE() << "the program never took the input sent to it";
    Settle();
}

INPUT KeyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// A press of one of the keyboard's extended keys: the Menu key, the arrows
// beside the keypad.
void PressExtendedKey(WORD key) {
    INPUT down = KeyInput(key, false);
    INPUT up = KeyInput(key, true);
    down.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    up.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    Send({down, up});
}

// When the last left click went, so that a click meant as a single one can
// wait until it would not make a double click with it.
DWORD lastClickTime = 0;

INPUT MouseInput(POINT screen, DWORD flags) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(screen.x * 65535 / (width - 1));
    input.mi.dy = static_cast<LONG>(screen.y * 65535 / (height - 1));
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
}

// Presses and releases a mouse button at `screen`, `times` times in a row.
void ClickAt(POINT screen, int times = 1, DWORD down = MOUSEEVENTF_LEFTDOWN,
             DWORD up = MOUSEEVENTF_LEFTUP) {
    std::vector<INPUT> inputs{MouseInput(screen, MOUSEEVENTF_MOVE)};
    for (int click = 0; click < times; ++click) {
        inputs.push_back(MouseInput(screen, down));
        inputs.push_back(MouseInput(screen, up));
    }
    Send(inputs);
    if (down == MOUSEEVENTF_LEFTDOWN) lastClickTime = GetTickCount();
}

void ClickClientPoint(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    ClickAt(client);
}

void ClickCenter(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    ClickClientPoint(hwnd, {(client.left + client.right) / 2, (client.top + client.bottom) / 2});
}

std::vector<ShownBox> AnswerBoxesNow(const std::function<void()>& action,
                                     std::vector<Answer> answers,
                                     std::function<void(const ShownBox&)> whileShown) {
    BoxWatch watch;
    watch.pending.assign(answers.begin(), answers.end());
    watch.whileShown = std::move(whileShown);
    BoxWatch* outer = currentWatch;
    currentWatch = &watch;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, AnswerBox);
    action();
    KillTimer(nullptr, timer);
    currentWatch = outer;
    Settle();
    return watch.shown;
}

}  // namespace

std::vector<ShownBox> AnswerBoxes(const std::function<void()>& action, std::vector<Answer> answers,
                                  const std::function<void(const ShownBox&)>& whileShown) {
    return AnswerBoxesNow(action, std::move(answers), whileShown);
}

void ShowAndActivate(TForm* form) {
    form->Show();
    userWindow = HandleOf(form);
    BringUserWindowForward();
    Settle();
}

void TypeIntoFocus(const std::string& text) {
    Guarded([&] { TypeNow(text); });
}

void Type(TEdit* edit, const std::string& text) {
    Guarded([&] {
        HWND box = HandleOf(edit);
        ClickCenter(box);
        SendMessageW(box, EM_SETSEL, 0, -1);
        Send({KeyInput(VK_DELETE, false), KeyInput(VK_DELETE, true)});
        TypeNow(text);
    });
}

namespace {

// `text` as the key presses and releases of its UTF-16 units.
std::vector<INPUT> UnicodeInputs(const std::string& text) {
    std::vector<INPUT> inputs;
    for (wchar_t unit : Widen(text)) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = unit;
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        inputs.push_back(input);
        input.ki.dwFlags |= KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    return inputs;
}

void TypeNow(const std::string& text) {
    Send(UnicodeInputs(text));
}

void PressNow(Key key) {
    switch (key) {
        case Key::Tab:
            Send({KeyInput(VK_TAB, false), KeyInput(VK_TAB, true)});
            break;
        case Key::Escape:
            Send({KeyInput(VK_ESCAPE, false), KeyInput(VK_ESCAPE, true)});
            break;
        case Key::AltA:
            Send({KeyInput(VK_MENU, false), KeyInput('A', false), KeyInput('A', true),
                  KeyInput(VK_MENU, true)});
            break;
        case Key::Enter:
            Send({KeyInput(VK_RETURN, false), KeyInput(VK_RETURN, true)});
            break;
        case Key::Delete:
            Send({KeyInput(VK_DELETE, false), KeyInput(VK_DELETE, true)});
            break;
        case Key::Undo:
            Send({KeyInput(VK_CONTROL, false), KeyInput('Z', false), KeyInput('Z', true),
                  KeyInput(VK_CONTROL, true)});
            break;
        case Key::Redo:
            Send({KeyInput(VK_CONTROL, false), KeyInput('Y', false), KeyInput('Y', true),
                  KeyInput(VK_CONTROL, true)});
            break;
        case Key::RedoShiftZ:
            Send({KeyInput(VK_CONTROL, false), KeyInput(VK_SHIFT, false), KeyInput('Z', false),
                  KeyInput('Z', true), KeyInput(VK_SHIFT, true), KeyInput(VK_CONTROL, true)});
            break;
        case Key::F2:
            Send({KeyInput(VK_F2, false), KeyInput(VK_F2, true)});
            break;
        case Key::Menu:
            PressExtendedKey(VK_APPS);
            break;
        case Key::ShiftF10:
            Send({KeyInput(VK_SHIFT, false), KeyInput(VK_F10, false), KeyInput(VK_F10, true),
                  KeyInput(VK_SHIFT, true)});
            break;
        case Key::Copy:
            Send({KeyInput(VK_CONTROL, false), KeyInput('C', false), KeyInput('C', true),
                  KeyInput(VK_CONTROL, true)});
            break;
        case Key::Paste:
            Send({KeyInput(VK_CONTROL, false), KeyInput('V', false), KeyInput('V', true),
                  KeyInput(VK_CONTROL, true)});
            break;
        case Key::Down:
            PressExtendedKey(VK_DOWN);
            break;
    }
}

// Waits while the program goes on handling its messages.
void Wait(
    DWORD milliseconds, const std::function<bool()>& done = [] { return false; }) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds && !done()) {
        Application->ProcessMessages();
        Sleep(5);
    }
}

}  // namespace

void Click(TBitBtn* button) {
    Guarded([&] { ClickCenter(HandleOf(button)); });
}

void Press(Key key) {
    Guarded([&] { PressNow(key); });
}

void ClickRow(TListView* list, int row) {
    Guarded([&] {
        HWND hwnd = HandleOf(list);
        RECT label{};
        label.left = LVIR_LABEL;
        SendMessageW(hwnd, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&label));
        ClickClientPoint(hwnd, {(label.left + label.right) / 2, (label.top + label.bottom) / 2});
    });
}

namespace {

// The middle of the cell of `row` in `column`, on the screen.
POINT CellCenter(TListView* list, int row, int column) {
    HWND hwnd = HandleOf(list);
    // For the caption LVIR_BOUNDS would be the whole row.
    RECT cell{column == 0 ? LVIR_LABEL : LVIR_BOUNDS, column, 0, 0};
    SendMessageW(hwnd, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&cell));
    POINT center{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ClientToScreen(hwnd, &center);
    return center;
}

// A click now would make a double click with the last one: waits until it
// would not.
void WaitOutDoubleClick() {
    const DWORD since = GetTickCount() - lastClickTime;
    const DWORD needed = GetDoubleClickTime() + 100;
    if (since < needed) Wait(needed - since);
}

}  // namespace

void ClickCell(TListView* list, int row, int column) {
    Guarded([&] {
        WaitOutDoubleClick();
        ClickAt(CellCenter(list, row, column));
    });
}

void DoubleClickCell(TListView* list, int row, int column) {
    Guarded([&] {
        WaitOutDoubleClick();
        ClickAt(CellCenter(list, row, column), 2);
        // The list opens a cell's editor once it is done with the click.
        Wait(500, [list] { return list->IsEditing(); });
    });
}

void RightClickCell(TListView* list, int row, int column) {
    Guarded([&] {
        ClickAt(CellCenter(list, row, column), 1, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    });
}

namespace {

// An item's text is "caption<Tab>key", an ampersand doubled to show as itself.
ShownMenuItem ReadMenuItem(HMENU menu, int index) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING | MIIM_STATE;
    info.dwTypeData = text;
    info.cch = 256;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(index), TRUE, &info)) return {};
    std::wstring caption = text;
    std::wstring key;
    const std::size_t tab = caption.find(L'\t');
    if (tab != std::wstring::npos) {
        key = caption.substr(tab + 1);
        caption.erase(tab);
    }
    std::wstring shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return {Narrow(shown.c_str()), Narrow(key.c_str()), !(info.fState & MFS_DISABLED),
            (info.fState & MFS_HILITE) != 0};
}

void TapKey(WORD key) {
    INPUT inputs[] = {KeyInput(key, false), KeyInput(key, true)};
    SendInput(2, inputs, sizeof(INPUT));
}

// Runs inside the menu's own loop: reads the menu as it opens, then moves
// down to the wanted item and presses Enter, one key a tick, each once the
// one before has moved the highlight. A key that moves nothing (Enter on a
// grayed item) is followed by Esc.
void CALLBACK WatchMenu(HWND, UINT, UINT_PTR, DWORD) {
    MenuWatch* watch = currentMenuWatch;
    HMENU menu = watch ? OpenMenu() : nullptr;
    if (!menu) return;
    std::vector<ShownMenuItem> items;
    int highlighted = -1;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        items.push_back(ReadMenuItem(menu, i));
        if (items.back().highlighted) highlighted = i;
    }
    if (!watch->read) {
        watch->read = true;
        watch->shown = items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].caption == watch->choice) watch->wanted = static_cast<int>(i);
        }
        if (!watch->choice.empty() && watch->wanted < 0) {
            ADD_FAILURE() << "the menu has no item " << watch->choice;
        }
    }
    if (watch->waiting) {
        if (highlighted == watch->highlightBefore && ++watch->ticksWaiting < 50) return;
        watch->waiting = false;
    }
    WORD key = VK_DOWN;
    if (watch->wanted < 0 || watch->entered) {
        key = VK_ESCAPE;
    } else if (highlighted == watch->wanted) {
        key = VK_RETURN;
        watch->entered = true;
    }
    watch->waiting = true;
    watch->highlightBefore = highlighted;
    watch->ticksWaiting = 0;
    TapKey(key);
}

}  // namespace

std::vector<ShownMenuItem> UseMenu(const std::function<void()>& action, const std::string& choice) {
    MenuWatch watch;
    watch.choice = choice;
    MenuWatch* outer = currentMenuWatch;
    currentMenuWatch = &watch;
    // TrackPopupMenu's loop hands timer messages on, as a message box's does.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, WatchMenu);
    action();
    KillTimer(nullptr, timer);
    currentMenuWatch = outer;
    Settle();
    return watch.shown;
}

void ClickToEditRow(TListView* list, int row) {
    // A second click soon after the first would be a double click.
    Wait(GetDoubleClickTime() + 100);
    ClickRow(list, row);
    Wait(2000, [list] { return list->IsEditing(); });
}

void ClickBelowRows(TListView* list) {
    Guarded([&] {
        HWND hwnd = HandleOf(list);
        RECT client;
        GetClientRect(hwnd, &client);
        ClickClientPoint(hwnd, {client.left + 10, client.bottom - 5});
    });
}

void ProcessEvents() {
    Settle();
}

namespace {

// The explorer browser window answers this with its IShellBrowser, as its
// shell view asks it (the old file dialog's CWM_GETISHELLBROWSER); through
// it the folder the list shows can be read.
const UINT kGetShellBrowser = WM_USER + 7;

// What UseFileDialog's watcher needs while the dialog's loop runs.
struct FileDialogWatch {
    std::string name;
    std::string kind;
    std::function<void()> beforeEnter;
    ShownFileDialog shown;
    HWND dialog = nullptr;
    enum Step { Finding, Typing, Closing, Done } step = Finding;
    int ticks = 0;  // in the current step
};
FileDialogWatch* currentFileWatch = nullptr;

BOOL CALLBACK FindFileDialog(HWND hwnd, LPARAM found) {
    if (IsFileDialog(hwnd) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

std::string ComboItem(HWND combo, int index) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    if (length < 0) return {};
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
    SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    return Narrow(text.data());
}

// The path of the folder the dialog's file list shows, asked of the shell
// view behind the list; empty when it cannot be had.
std::string FolderShown(HWND dialog) {
    HWND browser = FindWindowExW(dialog, nullptr, L"ExplorerBrowserControl", nullptr);
    // Lent, not given: no Release.
    auto* shellBrowser =
        reinterpret_cast<IShellBrowser*>(SendMessageW(browser, kGetShellBrowser, 0, 0));
    if (!browser || !shellBrowser) return {};
    std::string path;
    IShellView* shellView = nullptr;
    if (SUCCEEDED(shellBrowser->QueryActiveShellView(&shellView)) && shellView) {
        IFolderView* folderView = nullptr;
        if (SUCCEEDED(shellView->QueryInterface(IID_IFolderView,
                                                reinterpret_cast<void**>(&folderView)))) {
            IPersistFolder2* folder = nullptr;
            if (SUCCEEDED(folderView->GetFolder(IID_IPersistFolder2,
                                                reinterpret_cast<void**>(&folder)))) {
                PIDLIST_ABSOLUTE pidl = nullptr;
                wchar_t buffer[MAX_PATH] = {};
                if (SUCCEEDED(folder->GetCurFolder(&pidl)) && SHGetPathFromIDListW(pidl, buffer)) {
                    path = Narrow(buffer);
                }
                CoTaskMemFree(pidl);
                folder->Release();
            }
            folderView->Release();
        }
        shellView->Release();
    }
    return path;
}

ShownFileDialog ReadFileDialog(HWND dialog) {
    ShownFileDialog shown;
    shown.title = WindowText(dialog);
    shown.folder = FolderShown(dialog);
    shown.fileName = WindowText(GetDlgItem(dialog, kFileNameBox));
    HWND combo = GetDlgItem(dialog, kFileTypeBox);
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) shown.kinds.push_back(ComboItem(combo, i));
    const int chosen = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    if (chosen >= 0 && chosen < count) shown.kind = shown.kinds[static_cast<std::size_t>(chosen)];
    return shown;
}

// Picks the type as a mouse pick in the drop-down list does: the selection
// changes and the dialog hears CBN_SELCHANGE, which moves its default
// extension with it.
void ChooseKind(HWND dialog, const std::vector<std::string>& kinds, const std::string& kind) {
    HWND combo = GetDlgItem(dialog, kFileTypeBox);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] != kind) continue;
        SendMessageW(combo, CB_SETCURSEL, i, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kFileTypeBox, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        return;
    }
    ADD_FAILURE() << "the file dialog offers no kind " << kind;
}

void TypeUnicode(const std::string& text) {
    std::vector<INPUT> inputs = UnicodeInputs(text);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Runs inside the dialog's own loop, one step a tick: finds and reads the
// dialog, chooses the kind and types the name over the name box, then, once
// the box holds it, presses Enter (or Esc). A dialog still open long after
// that (a file that must exist and does not, a replace refused) is
// cancelled, so that no test waits for ever.
void CALLBACK WatchFileDialog(HWND, UINT, UINT_PTR, DWORD) {
    FileDialogWatch* watch = currentFileWatch;
    if (!watch || watch->step == FileDialogWatch::Done) return;
    ++watch->ticks;
    if (watch->step == FileDialogWatch::Finding) {
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindFileDialog, reinterpret_cast<LPARAM>(&dialog));
        if (!dialog) return;
        watch->dialog = dialog;
        watch->shown = ReadFileDialog(dialog);
        // Keys go to the window in front.
        if (GetForegroundWindow() != dialog) SetForegroundWindow(dialog);
        if (!watch->kind.empty()) ChooseKind(dialog, watch->shown.kinds, watch->kind);
        if (!watch->name.empty()) {
            HWND box = GetDlgItem(dialog, kFileNameBox);
            SetFocus(box);
            SendMessageW(box, EM_SETSEL, 0, -1);
            TypeUnicode(watch->name);
        }
        watch->step = FileDialogWatch::Typing;
        watch->ticks = 0;
        return;
    }
    if (!IsWindow(watch->dialog)) {
        watch->step = FileDialogWatch::Done;
        return;
    }
    if (watch->step == FileDialogWatch::Typing) {
        const bool typed = watch->name.empty() ||
                           WindowText(GetDlgItem(watch->dialog, kFileNameBox)) == watch->name;
        if (!typed && watch->ticks < 200) return;
        if (!typed) ADD_FAILURE() << "the file dialog's name box never took " << watch->name;
        if (watch->beforeEnter) watch->beforeEnter();
        INPUT keys[] = {KeyInput(watch->name.empty() ? VK_ESCAPE : VK_RETURN, false),
                        KeyInput(watch->name.empty() ? VK_ESCAPE : VK_RETURN, true)};
        SendInput(2, keys, sizeof(INPUT));
        watch->step = FileDialogWatch::Closing;
        watch->ticks = 0;
        return;
    }
    // A box the dialog shows over itself leaves it disabled meanwhile.
    if (!IsWindowEnabled(watch->dialog)) watch->ticks = 0;
    if (watch->ticks == 300) PostMessageW(watch->dialog, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

ShownFileDialog UseFileDialog(const std::function<void()>& action, const std::string& name,
                              const std::string& kind, const std::function<void()>& beforeEnter) {
    FileDialogWatch watch;
    // A Windows user separates folders with a backslash; the dialog refuses "/".
    watch.name = name;
    std::replace(watch.name.begin(), watch.name.end(), '/', '\\');
    watch.kind = kind;
    watch.beforeEnter = beforeEnter;
    FileDialogWatch* outer = currentFileWatch;
    currentFileWatch = &watch;
    // The dialog's loop hands timer messages on, as a message box's does.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, WatchFileDialog);
    // A box the dialog shows (the question before a file is replaced) is
    // answered as any other: by an AnswerBoxes around this call, or as a failure.
    Guarded(action);
    KillTimer(nullptr, timer);
    currentFileWatch = outer;
    Settle();
    return watch.shown;
}
