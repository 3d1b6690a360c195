#include "FormKeys_win32.h"

#include <optional>

#include "NativeControl_win32.h"
#include "TForm.h"

namespace {

bool Down(int key) {
    return GetKeyState(key) < 0;
}

// The command a key asks for. Ctrl with Alt is AltGr on many layouts: a
// character, not a command.
std::optional<FormCommand> CommandOf(const MSG& message) {
    if (message.message != WM_KEYDOWN || !Down(VK_CONTROL) || Down(VK_MENU)) return std::nullopt;
    if (message.wParam == 'Z') return Down(VK_SHIFT) ? FormCommand::Redo : FormCommand::Undo;
    if (message.wParam == 'Y' && !Down(VK_SHIFT)) return FormCommand::Redo;
    return std::nullopt;
}

bool IsEditBox(HWND hwnd) {
    wchar_t className[16] = {};
    GetClassNameW(hwnd, className, 16);
    return lstrcmpiW(className, L"Edit") == 0;
}

}  // namespace

bool TakeFormCommandKey(HWND root, const MSG& message) {
    const std::optional<FormCommand> command = CommandOf(message);
    if (!command) return false;
    // An edit box has one level of undo and no redo. Its undo is done here,
    // not by its own Ctrl+Z (the WM_CHAR 0x1A that TranslateMessage makes),
    // so that the undo buffer can be emptied after it: the box's undo
    // toggles, and a second Ctrl+Z would put the typing back instead of
    // reaching the form.
    if (*command == FormCommand::Undo && IsEditBox(message.hwnd) &&
        SendMessageW(message.hwnd, EM_CANUNDO, 0, 0)) {
        SendMessageW(message.hwnd, EM_UNDO, 0, 0);
        SendMessageW(message.hwnd, EM_EMPTYUNDOBUFFER, 0, 0);
        return true;
    }
    // Taken even without a handler: an edit box would otherwise undo its
    // typing on a redo key (Ctrl+Shift+Z makes the same 0x1A).
    auto* form = static_cast<TForm*>(ControlOf(root));
    if (form && form->OnCommand) form->OnCommand(form, *command);
    return true;
}
