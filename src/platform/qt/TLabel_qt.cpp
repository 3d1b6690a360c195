#include <QLabel>

#include "Announcer_qt.h"
#include "NativeControl_qt.h"
#include "TLabel.h"

namespace {

// Marks a live label; Orca reads no name change of a label it is not on.
const char kLiveProperty[] = "studentRegisterLive";

}  // namespace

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
    const QString text = ToQString(caption);
    const bool news = text != label->text() && label->property(kLiveProperty).toBool();
    label->setText(text);
    label->adjustSize();
    if (news) Announcer::Of(label)->Say(text);
}

void TLabel::SetLive() {
    WidgetOf<QLabel>(this)->setProperty(kLiveProperty, true);
}
