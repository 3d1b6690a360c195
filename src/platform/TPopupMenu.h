#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TControl.h"

// One command of a popup menu: its caption, the key that does the same
// outside the menu (shown beside the caption, and read with it by a screen
// reader), and whether it can act now.
class TMenuItem : public TObject {
public:
    TMenuItem(std::string caption, std::string shortCut)
        : caption_(std::move(caption)), shortCut_(std::move(shortCut)) {}

    const std::string& Caption() const { return caption_; }
    // The key in Qt's portable form ("F2", "Del", "Ctrl+Z"); empty for none.
    const std::string& ShortCut() const { return shortCut_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    std::function<void(TObject* sender)> OnClick;

private:
    std::string caption_;
    std::string shortCut_;
    bool enabled_ = true;
};

// A menu of commands that a control shows where the user asks for it: a
// right click, the Menu key or Shift+F10. It is modal while it is open.
class TPopupMenu : public TObject {
public:
    TMenuItem* Add(std::string caption, std::string shortCut = {});
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(index).get(); }

    // Runs just before the menu shows: where the items that cannot act now
    // are disabled.
    std::function<void(TObject* sender)> OnPopup;

    // Shows the menu with its top left corner at the screen point (x, y),
    // for `owner`, and returns once it has closed; the item chosen, if any,
    // then runs its OnClick. Asked for from the keyboard, the menu opens
    // with its first item that can act highlighted, so that a screen reader
    // says where the user is at once.
    void Popup(TWinControl* owner, int x, int y, bool fromKeyboard = false);

private:
    // The backend's menu: the index of the item chosen, or -1. `highlight`
    // is the item to highlight as it opens, or -1.
    int Track(TWinControl* owner, int x, int y, int highlight);

    std::vector<std::unique_ptr<TMenuItem>> items_;
};
