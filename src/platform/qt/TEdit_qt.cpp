#include <QLineEdit>
#include <limits>

#include "FormKeys_qt.h"
#include "NativeControl_qt.h"
#include "TEdit.h"

namespace {

// An edit box that takes back and makes again its own typing, and passes the
// same keys up to the form when it has none.
class EditBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
            return QLineEdit::event(event);
        }
        const std::optional<FormCommand> command =
            FormCommandOf(static_cast<QKeyEvent*>(event));
        if (!command) return QLineEdit::event(event);
        const bool own =
            *command == FormCommand::Undo ? isUndoAvailable() : isRedoAvailable();
        if (!own) {
            // Up to the form, whose key it is now.
            event->ignore();
            return false;
        }
        if (*command == FormCommand::Redo) {
            // Ctrl+Y is no redo key of Qt's on every desktop: the box's own.
            event->accept();
            if (event->type() == QEvent::KeyPress) redo();
            return true;
        }
        return QLineEdit::event(event);
    }
};

}  // namespace

TEdit::TEdit(TWinControl* parent)
    : TWinControl(parent, std::make_unique<NativeControl>(new EditBox(WidgetOf(parent)))) {
    // No length limit: QLineEdit's default would cut at 32767 characters.
    WidgetOf<QLineEdit>(this)->setMaxLength(std::numeric_limits<int>::max());
}

AnsiString TEdit::Text() const {
    return FromQString(WidgetOf<QLineEdit>(this)->text());
}

void TEdit::SetText(const AnsiString& text) {
    WidgetOf<QLineEdit>(this)->setText(ToQString(text));
}
