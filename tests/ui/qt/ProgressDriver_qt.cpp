// The progress window on Qt, read through Qt's accessibility interfaces.
#include <signal.h>

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

#include "Application.h"
#include "ProgressDriver.h"

namespace {

// Recognised by its content, not its title: the first visible top-level widget with a QProgressBar
// as a direct child, so a bar nested deeper does not count; null if there is none.
QWidget* ProgressWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() &&
            window->findChild<QProgressBar*>(QString(), Qt::FindDirectChildrenOnly)) {
            return window;
        }
    }
    return nullptr;
}

ShownProgress Read(QWidget* window) {
    ShownProgress shown;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
    // Without an interface the result stays empty, but WatchProgress still counts the window as
    // shown.
    if (!face) return shown;
    shown.title = face->text(QAccessible::Name).toStdString();
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (!child) continue;
        if (child->role() == QAccessible::StaticText) {
            shown.texts.push_back(child->text(QAccessible::Name).toStdString());
        } else if (child->role() == QAccessible::ProgressBar && child->valueInterface()) {
            shown.bar = true;
        }
    }
    return shown;
}

}  // namespace

std::vector<ShownProgress> WatchProgress(
    const std::function<void()>& action,
    const std::function<void(const ShownProgress&)>& whileShown) {
    std::vector<ShownProgress> shown;
    // Becomes null when the window is destroyed, so a later window at the same address still
    // counts as new.
    QPointer<QWidget> last;
    // The work's wait runs an event loop of its own, where this timer fires.
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* window = ProgressWindow();
        if (!window || window == last) return;
        // Set before the callback: if whileShown runs events, the timer can fire again and must
        // not record this window twice.
        last = window;
        shown.push_back(Read(window));
        if (whileShown) whileShown(shown.back());
    });
    // Started first because action() returns only when the work is over.
    watcher.start();
    action();
    return shown;
}

void CloseProgressWindow() {
    if (QWidget* window = ProgressWindow()) window->close();
}

void EndSessionNow(TForm*) {
    // The handler has run by the time raise() returns; the loop below then gives the event loop
    // its turns, at most 1000, so a session that never ends cannot hang the test.
    raise(SIGTERM);
    // The handler only wakes the event loop, which ends the session and then
    // the program.
    for (int i = 0; i < 1000 && !Application->Terminated(); ++i) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
}
