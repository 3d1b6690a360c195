#include "Announcer_qt.h"

#include <QAccessible>
#include <QPointer>
#include <QTimer>

#include "AccessibleRole_qt.h"

namespace {

const char kAnnouncerName[] = "announcer";

Announcer* Find(QWidget* window) {
    return static_cast<Announcer*>(
        window->findChild<QWidget*>(QLatin1String(kAnnouncerName)));
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QLatin1String(kAnnouncerName));
    SetAccessibleRole(this, QAccessible::Notification);
    // A widget of no size is invisible to a reader; one pixel under the
    // others, drawing nothing, shows nothing.
    setGeometry(0, 0, 1, 1);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    lower();
    show();
}

Announcer* Announcer::Of(QWidget* widget) {
    QWidget* window = widget->window();
    if (Announcer* announcer = Find(window)) return announcer;
    return new Announcer(window);
}

void Announcer::PlaceIn(QWidget* statusBar) {
    QWidget* window = statusBar->window();
    if (Announcer* announcer = Find(window)) {
        announcer->setParent(statusBar);
        announcer->lower();
        announcer->show();
        return;
    }
    new Announcer(statusBar);
}

void Announcer::Say(const QString& text) {
    QTimer::singleShot(0, this, [this, text] { Appear(text); });
}

void Announcer::Appear(const QString& text) {
    // A reader reads the notification's name when it is told it appeared.
    setAccessibleName(text);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
