/*
 * Forwards placement and focus to the widget held by the NativeControl that each control owns; a
 * child widget's bounds are relative to its parent.
 */
#include "NativeControl_qt.h"

TControl::TControl(TWinControl* parent, std::unique_ptr<NativeControl> native)
    : parent_(parent), native_(std::move(native)) {}

TControl::~TControl() = default;

void TControl::SetBounds(int left, int top, int width, int height) {
    native_->widget->setGeometry(left, top, width, height);
}

void TWinControl::SetFocus() {
    Native().widget->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const {
    return Native().widget->hasFocus();
}
