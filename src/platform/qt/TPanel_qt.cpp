/*
 * A bordered container over a QFrame, whose shadow makes it look raised or sunken, and which can
 * also serve as the status bar that holds the window's announcer.
 */
#include <QFrame>

#include "AccessibleRole_qt.h"
#include "Announcer_qt.h"
#include "NativeControl_qt.h"
#include "TPanel.h"

TPanel::TPanel(TWinControl* parent)
    : TWinControl(parent, std::make_unique<NativeControl>(new QFrame(WidgetOf(parent)))) {
    // QFrame starts with no frame shape and then draws no shadow either, so SetLowered shows only
    // because of this.
    WidgetOf<QFrame>(this)->setFrameShape(QFrame::Panel);
}

void TPanel::SetLowered(bool lowered) {
    WidgetOf<QFrame>(this)->setFrameShadow(lowered ? QFrame::Sunken : QFrame::Raised);
}

void TPanel::SetStatusBar() {
    QWidget* panel = WidgetOf(this);
    SetAccessibleRole(panel, QAccessible::StatusBar);
    // What the window announces is news of its status bar.
    Announcer::PlaceIn(panel);
}
