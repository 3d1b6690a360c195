#pragma once

#include <QKeyEvent>
#include <optional>

#include "TForm.h"

// The form's command a key asks for: Ctrl+Z takes back, Ctrl+Y and
// Ctrl+Shift+Z make again.
inline std::optional<FormCommand> FormCommandOf(const QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                            Qt::MetaModifier);
    if (key->key() == Qt::Key_Z && modifiers == Qt::ControlModifier) return FormCommand::Undo;
    if (key->key() == Qt::Key_Y && modifiers == Qt::ControlModifier) return FormCommand::Redo;
    if (key->key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return FormCommand::Redo;
    }
    return std::nullopt;
}
