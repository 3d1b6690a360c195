#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TControl.h"

class TBitBtn;
class TComponent;

enum class TCloseAction { None, Hide };

// What the form's own keys ask of it: Ctrl+Z takes back (Undo), Ctrl+Y and
// Ctrl+Shift+Z make again (Redo).
enum class FormCommand { Undo, Redo };

// A top-level window that owns its controls.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    AnsiString Caption() const;
    void SetCaption(const AnsiString& caption);
    // Outer bounds, frame included, on the screen.
    void SetWindowBounds(int left, int top, int width, int height);
    void SetFont(const char* name, int pixelHeight);

    void Show();
    // Asks the form to close, as the close box does: OnClose decides.
    void Close();
    // What a close asked for by the user or the program comes to: runs
    // OnClose, and when the form is to go and is the main form, ends the
    // program. False when OnClose keeps the form open. Each backend calls it
    // from its native close event and hides the window when it is true.
    bool CloseRequested();
    bool Visible() const;
    // Has a screen reader say `text` without showing it or moving the focus:
    // what a command has just done. It goes out after the event being
    // handled, so a reader says it after what that event itself made it say.
    void Announce(const AnsiString& text);

    // Takes ownership of a control made for this form (or for one of its panels).
    template <class Control>
    Control* Adopt(std::unique_ptr<Control> control) {
        Control* raw = control.get();
        controls_.push_back(std::move(control));
        return raw;
    }
    TControl* FindControl(const std::string& name) const;
    // The button that Esc clicks, or null.
    TBitBtn* CancelButton() const;
    // Makes the tab stops follow the order of `controls`.
    void SetTabOrder(const std::vector<TWinControl*>& controls);

    std::function<void(TObject* sender)> OnCreate;
    std::function<void(TObject* sender, TCloseAction& action)> OnClose;
    // The desktop session or the process is ending without the form being
    // closed: there is no one left to ask anything.
    std::function<void(TObject* sender)> OnEndSession;
    // A command key pressed anywhere in the form, except in an edit box that
    // has typing of its own to take back or make again: there the box's own
    // undo or redo comes first, as in any edit box.
    std::function<void(TObject* sender, FormCommand command)> OnCommand;

private:
    std::vector<std::unique_ptr<TControl>> controls_;
};
