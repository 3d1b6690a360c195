#include "TForm.h"

#include "TBitBtn.h"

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
