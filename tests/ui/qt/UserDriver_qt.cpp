// The user driver on Qt: QTest input events and the real QMessageBox.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>

#include "Application.h"
#include "NativeControl_qt.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TForm.h"
#include "TListView.h"
#include "UserDriver.h"

namespace {

BoxIcon IconOf(const QMessageBox& box) {
    switch (box.icon()) {
        case QMessageBox::NoIcon:
            return BoxIcon::None;
        case QMessageBox::Question:
            return BoxIcon::Question;
        case QMessageBox::Critical:
            return BoxIcon::Error;
        default:
            return BoxIcon::Other;
    }
}

QMessageBox::StandardButton ButtonFor(Answer answer) {
    switch (answer) {
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        default:
            break;
    }
    return QMessageBox::Ok;
}

void ClickButton(QMessageBox* box, Answer answer) {
    QAbstractButton* button = box->button(ButtonFor(answer));
    if (!button) button = box->buttons().value(0);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Answers the box the way `answer` says; a box that Esc or its close box
// leaves open is answered No (or OK) by the watcher a little later.
void Dismiss(QMessageBox* box, Answer answer) {
    switch (answer) {
        case Answer::Enter:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case Answer::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Answer::CloseBox:
            box->close();
            break;
        default:
            ClickButton(box, answer);
            break;
    }
}

bool watchingBoxes = false;

// A user action outside AnswerBoxes: a box it opens is a failure, and is
// dismissed so that the test goes on.
void Guarded(const std::function<void()>& action) {
    if (watchingBoxes) {
        action();
        return;
    }
    for (const ShownBox& box : AnswerBoxes(action)) {
        ADD_FAILURE() << "unexpected message box: " << box.text;
    }
}

QWidget* ActiveWindow() {
    QWidget* window = QApplication::activeWindow();
    return window ? window : QApplication::focusWidget();
}

// Ends Qt after the last test, while its statics still exist.
class QtEnvironment : public ::testing::Environment {
public:
    void TearDown() override { Application->Finalize(); }
};

const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

void PressNow(Key key);

// Input finishes some of its work in queued calls: an in-place editor commits
// so on Enter, and the list then delivers the edit in a call queued behind
// that.
void Settle() {
    QApplication::processEvents();
    QApplication::processEvents();
}

}  // namespace

std::vector<ShownBox> AnswerBoxes(const std::function<void()>& action, std::vector<Answer> answers,
                                  const std::function<void(const ShownBox&)>& whileShown) {
    std::vector<ShownBox> shown;
    std::deque<Answer> pending(answers.begin(), answers.end());
    // A modal box runs its own event loop, where this timer goes on firing.
    QTimer watcher;
    watcher.setInterval(5);
    int ticksOpen = 0;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (box->property("answered").toBool()) {
            // Still open after Esc or its close box: the user clicks No.
            if (++ticksOpen == 40) ClickButton(box, Answer::No);
            return;
        }
        box->setProperty("answered", true);
        ticksOpen = 0;
        shown.push_back(
            {box->windowTitle().toStdString(), box->text().toStdString(), IconOf(*box)});
        if (whileShown) whileShown(shown.back());
        const Answer answer = pending.empty() ? Answer::Ok : pending.front();
        if (!pending.empty()) pending.pop_front();
        Dismiss(box, answer);
    });
    QWidget* active = QApplication::activeWindow();
    const bool outer = watchingBoxes;
    watchingBoxes = true;
    watcher.start();
    action();
    watcher.stop();
    watchingBoxes = outer;
    // A window manager gives the keyboard back to the window a box came from.
    if (active && active->isVisible() && QApplication::activeWindow() != active) {
        QApplication::setActiveWindow(active);
    }
    return shown;
}

void ShowAndActivate(TForm* form) {
    form->Show();
    QWidget* window = WidgetOf(form);
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window)) qWarning("the form did not become active");
}

// ASCII arrives as key presses; anything else, Hangul above all, arrives
// the way an input method delivers it: as committed text.
void TypeInto(QWidget* widget, const std::string& text) {
    const QString typed = QString::fromStdString(text);
    QString composed;
    auto commit = [&] {
        if (composed.isEmpty()) return;
        QInputMethodEvent event;
        event.setCommitString(composed);
        QApplication::sendEvent(widget, &event);
        composed.clear();
    };
    for (QChar c : typed) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            commit();
            QTest::keyClick(widget, c.toLatin1());
        } else {
            composed += c;
        }
    }
    commit();
}

void Type(TEdit* edit, const std::string& text) {
    Guarded([&] {
        auto* box = WidgetOf<QLineEdit>(edit);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        TypeInto(box, text);
    });
}

void TypeIntoFocus(const std::string& text) {
    Guarded([&] { TypeInto(QApplication::focusWidget(), text); });
}

void Click(TBitBtn* button) {
    Guarded([&] { QTest::mouseClick(WidgetOf(button), Qt::LeftButton); });
}

void Press(Key key) {
    Guarded([&] { PressNow(key); });
}

namespace {

void PressNow(Key key) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = ActiveWindow();
    switch (key) {
        case Key::Tab:
            QTest::keyClick(target, Qt::Key_Tab);
            break;
        case Key::Escape:
            QTest::keyClick(target, Qt::Key_Escape);
            break;
        case Key::AltA:
            QTest::keyClick(target, Qt::Key_A, Qt::AltModifier);
            break;
        case Key::Enter:
            QTest::keyClick(target, Qt::Key_Return);
            break;
        case Key::Delete:
            QTest::keyClick(target, Qt::Key_Delete);
            break;
        case Key::Undo:
            QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
            break;
        case Key::Redo:
            QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
            break;
        case Key::RedoShiftZ:
            QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Key::F2:
            QTest::keyClick(target, Qt::Key_F2);
            break;
        case Key::Menu: {
            // The display's keyboard makes the Menu key a context menu
            // event (the offscreen display has no keyboard of its own).
            QTest::keyClick(target, Qt::Key_Menu);
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                   target->mapToGlobal(QPoint(0, 0)));
            QApplication::sendEvent(target, &menu);
            break;
        }
        case Key::ShiftF10:
            QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
            break;
        case Key::Copy:
            QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
            break;
        case Key::Paste:
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            break;
        case Key::Down:
            QTest::keyClick(target, Qt::Key_Down);
            break;
    }
    Settle();
}

}  // namespace

void ClickRow(TListView* list, int row) {
    Guarded([&] {
        auto* view = WidgetOf<QAbstractItemView>(list);
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        Settle();
    });
}

namespace {

QPoint CellCenter(TListView* list, int row, int column) {
    auto* view = WidgetOf<QAbstractItemView>(list);
    return view->visualRect(view->model()->index(row, column)).center();
}

}  // namespace

void ClickCell(TListView* list, int row, int column) {
    Guarded([&] {
        auto* view = WidgetOf<QAbstractItemView>(list);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellCenter(list, row, column));
        Settle();
    });
}

void DoubleClickCell(TListView* list, int row, int column) {
    Guarded([&] {
        auto* view = WidgetOf<QAbstractItemView>(list);
        const QPoint point = CellCenter(list, row, column);
        // A press, a release, then the second press as a double click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        Settle();
    });
}

void RightClickCell(TListView* list, int row, int column) {
    Guarded([&] {
        QWidget* viewport = WidgetOf<QAbstractItemView>(list)->viewport();
        const QPoint point = CellCenter(list, row, column);
        // The display asks for the context menu on the press, as X11 does.
        QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, point);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &menu);
        QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, point);
        Settle();
    });
}

std::vector<ShownMenuItem> UseMenu(const std::function<void()>& action, const std::string& choice) {
    std::vector<ShownMenuItem> shown;
    int ticksShown = 0;
    // The menu runs its own event loop, where this timer goes on firing.
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        // A few turns of its loop first, as a user takes in a menu that opened.
        if (++ticksShown != 4) return;
        // As a screen reader reads it.
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; reader && i < reader->childCount(); ++i) {
            QAccessibleInterface* item = reader->child(i);
            if (item->role() != QAccessible::MenuItem) continue;
            shown.push_back({item->text(QAccessible::Name).toStdString(),
                             item->text(QAccessible::Accelerator).toStdString(),
                             !item->state().disabled, item->state().focused != 0});
        }
        if (!choice.empty()) {
            for (int presses = 0; presses <= menu->actions().size(); ++presses) {
                if (menu->activeAction() && menu->activeAction()->text().toStdString() == choice) {
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
                QTest::keyClick(menu, Qt::Key_Down);
            }
        }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    watcher.start();
    action();
    watcher.stop();
    return shown;
}

void ClickToEditRow(TListView* list, int row) {
    // A second click soon after the first would be a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    ClickRow(list, row);
    // The caller checks IsEditing itself.
    (void)QTest::qWaitFor([list] { return list->IsEditing(); }, 2000);
}

void ClickBelowRows(TListView* list) {
    Guarded([&] {
        auto* view = WidgetOf<QAbstractItemView>(list);
        const QRect viewport = view->viewport()->rect();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(10, viewport.bottom() - 5));
        Settle();
    });
}

void ProcessEvents() {
    QApplication::processEvents();
}

ShownFileDialog UseFileDialog(const std::function<void()>& action, const std::string& name,
                              const std::string& kind, const std::function<void()>& beforeEnter) {
    ShownFileDialog shown;
    int ticksShown = 0;
    // The dialog runs its own event loop, where this timer goes on firing.
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        ++ticksShown;
        if (!shown.title.empty()) {
            // Still open long after Enter, with no box over it: fail rather
            // than wait for ever.
            if (ticksShown == 400) {
                ADD_FAILURE() << "the file dialog stayed open after Enter";
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
            return;
        }
        if (ticksShown != 4) return;
        auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* kinds = dialog->findChild<QComboBox*>("fileTypeCombo");
        shown.title = dialog->windowTitle().toStdString();
        shown.folder = QDir::toNativeSeparators(dialog->directory().absolutePath()).toStdString();
        shown.fileName = nameBox ? nameBox->text().toStdString() : std::string();
        for (int i = 0; kinds && i < kinds->count(); ++i) {
            shown.kinds.push_back(kinds->itemText(i).toStdString());
        }
        if (kinds) shown.kind = kinds->currentText().toStdString();
        if (name.empty() || !nameBox) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        // The type list is closed: Down and Up move its choice, as they do
        // for a user.
        const int wanted =
            kinds && !kind.empty() ? kinds->findText(QString::fromStdString(kind)) : -1;
        if (!kind.empty() && wanted < 0) ADD_FAILURE() << "the file dialog offers no kind " << kind;
        for (int presses = 0;
             wanted >= 0 && kinds->currentIndex() != wanted && presses < kinds->count();
             ++presses) {
            QTest::keyClick(kinds, wanted > kinds->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        }
        nameBox->setFocus();
        QTest::keyClick(nameBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(nameBox, Qt::Key_Delete);
        TypeInto(nameBox, name);
        if (beforeEnter) beforeEnter();
        QTest::keyClick(nameBox, Qt::Key_Return);
    });
    watcher.start();
    action();
    watcher.stop();
    return shown;
}
