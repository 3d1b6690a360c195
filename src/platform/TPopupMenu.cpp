#include "TPopupMenu.h"

TMenuItem* TPopupMenu::Add(std::string caption, std::string shortCut) {
    items_.push_back(std::make_unique<TMenuItem>(std::move(caption), std::move(shortCut)));
    return items_.back().get();
}

void TPopupMenu::Popup(TWinControl* owner, int x, int y, bool fromKeyboard) {
    if (items_.empty()) return;
    if (OnPopup) OnPopup(this);
    int highlight = -1;
    for (int i = 0; fromKeyboard && highlight < 0 && i < Count(); ++i) {
        if (Items(i)->Enabled()) highlight = i;
    }
    const int chosen = Track(owner, x, y, highlight);
    // After the menu has closed, so that the command may open a box or an
    // editor of its own.
    if (chosen < 0 || chosen >= Count()) return;
    TMenuItem* item = Items(chosen);
    if (item->Enabled() && item->OnClick) item->OnClick(item);
}
