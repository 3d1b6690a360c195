#include <QLineEdit>
#include <limits>

#include "NativeControl_qt.h"
#include "TEdit.h"

TEdit::TEdit(TWinControl* parent)
    : TWinControl(parent, std::make_unique<NativeControl>(new QLineEdit(WidgetOf(parent)))) {
    // No length limit: QLineEdit's default would cut at 32767 characters.
    WidgetOf<QLineEdit>(this)->setMaxLength(std::numeric_limits<int>::max());
}

AnsiString TEdit::Text() const {
    return FromQString(WidgetOf<QLineEdit>(this)->text());
}

void TEdit::SetText(const AnsiString& text) {
    WidgetOf<QLineEdit>(this)->setText(ToQString(text));
}
