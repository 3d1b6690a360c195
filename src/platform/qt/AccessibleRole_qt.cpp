#include "AccessibleRole_qt.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

// The role travels with the widget as a property: the widgets are Qt's own
// classes, which the factory cannot tell apart by class name.
const char kRoleProperty[] = "studentRegisterAccessibleRole";

QAccessibleInterface* CreateWithRole(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object),
                                 static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
    // Adding the factory again is a no-op.
    QAccessible::installFactory(&CreateWithRole);
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}
