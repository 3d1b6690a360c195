#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "AnsiString.h"
#include "TControl.h"

// The Qt widget behind a control. Deleting a parent widget deletes its
// children first, so the pointer is guarded.
struct NativeControl {
    explicit NativeControl(QWidget* widget) : widget(widget) {}
    virtual ~NativeControl() { delete widget.data(); }

    QPointer<QWidget> widget;
};

inline QWidget* WidgetOf(const TControl* control) {
    return control ? control->Native().widget.data() : nullptr;
}

template <class Widget>
Widget* WidgetOf(const TControl* control) {
    return static_cast<Widget*>(WidgetOf(control));
}

// Texts are UTF-8 inside the program and become QStrings only here.
inline QString ToQString(const AnsiString& text) {
    return QString::fromUtf8(text.str().data(), static_cast<qsizetype>(text.str().size()));
}

inline AnsiString FromQString(const QString& text) {
    return AnsiString(text.toUtf8().toStdString());
}
