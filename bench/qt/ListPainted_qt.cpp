// Qt paints in a later event: wait for the list's viewport to be painted.
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <functional>

#include "ListPainted.h"
#include "NativeControl_qt.h"
#include "TForm.h"
#include "TListView.h"

namespace {

class PaintWatcher : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

void WaitForPaint(TListView* list, const std::function<void()>& cause) {
    QWidget* viewport = WidgetOf<QAbstractScrollArea>(list)->viewport();
    PaintWatcher watcher;
    viewport->installEventFilter(&watcher);
    cause();
    QElapsedTimer waited;
    waited.start();
    // What is pending, then a look: a wait of fixed slices would count the
    // rest of the slice the paint came in, as long as events kept coming.
    while (!watcher.painted && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    viewport->removeEventFilter(&watcher);
}

}  // namespace

void ShowAndPaint(TForm* form, TListView* list) {
    WaitForPaint(list, [form] { form->Show(); });
}

void ProcessUntilPainted(TListView* list) {
    WaitForPaint(list, [list] { WidgetOf<QAbstractScrollArea>(list)->viewport()->update(); });
}
