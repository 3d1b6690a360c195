// The popup menu on Win32: a menu made for each showing and tracked with
// TrackPopupMenu, whose own modal loop returns the command chosen. An item's
// text is "caption<Tab>key": the system shows the key at the menu's right
// edge, and screen readers read it as the item's shortcut.
#include "NativeControl_win32.h"
#include "TPopupMenu.h"

namespace {

std::wstring ItemText(const TMenuItem& item) {
    // An ampersand marks a menu item's access key: one of the caption's own
    // is doubled to show as itself.
    std::wstring text;
    for (wchar_t unit : Widen(item.Caption())) {
        text += unit;
        if (unit == L'&') text += L'&';
    }
    if (!item.ShortCut().empty()) text += L'\t' + Widen(item.ShortCut());
    return text;
}

}  // namespace

int TPopupMenu::Track(TWinControl* owner, int x, int y, int highlight) {
    HWND window = owner ? GetAncestor(HandleOf(owner), GA_ROOT) : nullptr;
    if (!window) return -1;
    HMENU menu = CreatePopupMenu();
    if (!menu) return -1;
    for (int i = 0; i < Count(); ++i) {
        const TMenuItem& item = *Items(i);
        // The commands are the indices plus one: TrackPopupMenu answers 0
        // when none was chosen.
        AppendMenuW(menu, MF_STRING | (item.Enabled() ? MF_ENABLED : MF_GRAYED),
                    static_cast<UINT_PTR>(i) + 1, ItemText(item).c_str());
    }
    // TrackPopupMenu opens with no item highlighted. Its loop takes the
    // thread's keys, these first: each Down highlights the next item, the
    // grayed ones included, as the user's own Down does.
    for (int down = 0; down <= highlight && highlight < Count(); ++down) {
        PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
    }
    const int chosen = static_cast<int>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, x, y,
                       0, window, nullptr));
    // Downs that no menu loop took (none showed) are not the form's keys.
    MSG left;
    while (PeekMessageW(&left, window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
    }
    DestroyMenu(menu);
    return chosen - 1;
}
