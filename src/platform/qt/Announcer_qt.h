#pragma once

#include <QString>
#include <QWidget>

// Says a text to a screen reader without showing it or taking the focus. It
// is a notification that appears inside the window's status bar: Orca speaks
// a notification as it appears, and one in a status bar by its text alone.
// It takes no room and draws nothing.
class Announcer : public QWidget {
public:
    // The announcer of the window `widget` is in, made in its status bar
    // (`SetStatusBar`) or, without one, in the window itself.
    static Announcer* Of(QWidget* widget);
    // Makes `statusBar` the home of its window's announcer.
    static void PlaceIn(QWidget* statusBar);

    // The text goes out once the event being handled is done, so a reader
    // says it after what that event itself made it say.
    void Say(const QString& text);

private:
    explicit Announcer(QWidget* parent);
    void Appear(const QString& text);
};
