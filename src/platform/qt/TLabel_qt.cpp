#include <QLabel>

#include "NativeControl_qt.h"
#include "TLabel.h"

TLabel::TLabel(TWinControl* parent)
    : TControl(parent, std::make_unique<NativeControl>(new QLabel(WidgetOf(parent)))) {
    // A label grows to the right with its text, as on the original platform.
    WidgetOf<QLabel>(this)->setWordWrap(false);
}

AnsiString TLabel::Caption() const {
    return FromQString(WidgetOf<QLabel>(this)->text());
}

void TLabel::SetFocusControl(TWinControl* control) {
    // Qt's accessibility names a control after its buddy label, and gives
    // it a labelled-by relation.
    WidgetOf<QLabel>(this)->setBuddy(WidgetOf(control));
}

void TLabel::SetCaption(const AnsiString& caption) {
    QLabel* label = WidgetOf<QLabel>(this);
    label->setText(ToQString(caption));
    label->adjustSize();
}

void TLabel::SetLive() {}
