#pragma once

#include <QAccessible>

class QWidget;

// Gives `widget` the role a screen reader should read it in when its class
// says another: a form is a frame, not a filler; a panel that holds the
// status line is a status bar. Call it before the widget is first shown.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);
