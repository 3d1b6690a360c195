// The popup menu on Qt: a QMenu made for each showing. Its actions carry
// their keys, which the menu shows beside the captions and a screen reader
// reads as their shortcuts.
#include <QKeySequence>
#include <QMenu>
#include <QTimer>

#include "NativeControl_qt.h"
#include "TPopupMenu.h"

int TPopupMenu::Track(TWinControl* owner, int x, int y, int highlight) {
    QMenu menu(WidgetOf(owner));
    for (int i = 0; i < Count(); ++i) {
        const TMenuItem& item = *Items(i);
        QAction* action = menu.addAction(QString::fromStdString(item.Caption()));
        action->setData(i);
        action->setEnabled(item.Enabled());
        if (!item.ShortCut().empty()) {
            action->setShortcut(QKeySequence::fromString(QString::fromStdString(item.ShortCut()),
                                                         QKeySequence::PortableText));
            // The key is the window's own; in the menu it only chooses the item.
            action->setShortcutContext(Qt::WidgetShortcut);
        }
    }
    if (highlight >= 0) {
        // Once the menu shows: a menu opening makes no item active.
        QAction* first = menu.actions().value(highlight);
        QTimer::singleShot(0, &menu, [&menu, first] { menu.setActiveAction(first); });
    }
    const QAction* chosen = menu.exec(QPoint(x, y));
    return chosen ? chosen->data().toInt() : -1;
}
