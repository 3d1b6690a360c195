/*
 * Times the gaps between turns of the event loop with a zero-interval timer, and accepts a modal
 * file dialog from a polling timer that keeps firing inside the dialog's own loop.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTimer>

#include "WindowTurns.h"

struct LoopGapMeter::Native {
    QTimer timer;
    QElapsedTimer clock;
    // Nanoseconds on the clock; starting at zero, the first gap runs from the clock's start in the
    // constructor.
    qint64 last = 0;
    qint64 longest = 0;
};

LoopGapMeter::LoopGapMeter() : native_(new Native) {
    // Fires at every turn of the loop, nested loops included.
    native_->timer.setInterval(0);
    native_->clock.start();
    QObject::connect(&native_->timer, &QTimer::timeout, [native = native_] {
        const qint64 now = native->clock.nsecsElapsed();
        native->longest = std::max(native->longest, now - native->last);
        native->last = now;
    });
    native_->timer.start();
}

LoopGapMeter::~LoopGapMeter() {
    delete native_;
}

double LoopGapMeter::LongestMs() const {
    const qint64 now = native_->clock.nsecsElapsed();
    // The gap still open counts: with longest at 3 ms, last at 100 ms and now at 112 ms, this
    // gives 12.
    return static_cast<double>(std::max(native_->longest, now - native_->last)) / 1e6;
}

void AnswerNextFileDialog(const std::string& path) {
    auto* watcher = new QTimer;
    watcher->setInterval(5);
    QObject::connect(watcher, &QTimer::timeout, [watcher, path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Until a visible file dialog is the active modal widget, each tick just waits for the
        // next.
        if (!dialog || !dialog->isVisible()) return;
        dialog->selectFile(QString::fromStdString(path));
        // Queued, so the dialog is accepted only after this handler has returned.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        watcher->deleteLater();
    });
    watcher->start();
}
