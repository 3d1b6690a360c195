/*
 * Decides what a request to close the form comes to, and searches the controls the form owns in
 * the order they were adopted.
 */
#include "TForm.h"

#include "Application.h"
#include "TBitBtn.h"

bool TForm::CloseRequested() {
    // Without an OnClose handler the action stays Hide, so the close goes through.
    TCloseAction action = TCloseAction::Hide;
    if (OnClose) OnClose(this, action);
    if (action == TCloseAction::None) return false;
    if (Application->MainForm() == this) Application->Terminate();
    return true;
}

TControl* TForm::FindControl(const std::string& name) const {
    for (const auto& control : controls_) {
        if (control->Name() == name) return control.get();
    }
    return nullptr;
}

TBitBtn* TForm::CancelButton() const {
    for (const auto& control : controls_) {
        auto* button = dynamic_cast<TBitBtn*>(control.get());
        if (button && button->Cancel()) return button;
    }
    return nullptr;
}
