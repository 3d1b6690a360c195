/*
 * Answers a screen reader's questions about one cell by asking the view and its model afresh each
 * time, so no text or state is kept that could go stale. Index() and rect() dereference the view,
 * which the guarded pointer turns to null once it is destroyed, so isValid() has to pass first. A
 * negative row switches the answers to the header.
 */
#include "RowListCell_qt.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QWidget>

#include "RowListView_qt.h"

RowListCell::RowListCell(RowListView* view, int row, int column)
    : view_(view), row_(row), column_(column) {}

bool RowListCell::isValid() const {
    if (!view_ || !view_->model()) return false;
    const QAbstractItemModel* model = view_->model();
    // Row -1 passes even in an empty list, since -1 < 0, so header cells stay valid with no rows.
    return column_ < model->columnCount() && row_ < view_->RowCount();
}

QModelIndex RowListCell::Index() const {
    return view_->model()->index(row_, column_);
}

QWindow* RowListCell::window() const {
    return view_ ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* RowListCell::parent() const {
    return table();
}

QAccessibleInterface* RowListCell::table() const {
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

QString RowListCell::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) return QString();
    if (IsHeader()) {
        return view_->model()->headerData(column_, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return Index().data(Qt::DisplayRole).toString();
}

QRect RowListCell::rect() const {
    if (!isValid()) return QRect();
    if (IsHeader()) {
        const QHeaderView* header = view_->Header();
        const QRect section(header->sectionViewportPosition(column_), 0,
                            header->sectionSize(column_), header->height());
        return section.translated(header->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    const QRect shown = view_->visualRect(Index());
    // Not clipped: with 20-pixel rows and row 5 on top, row 3 starts 40 pixels above the viewport.
    return shown.translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role RowListCell::role() const {
    return IsHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State RowListCell::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    // Row -1 has no model index to take flags or selection from.
    if (IsHeader()) return state;
    const QModelIndex index = Index();
    state.selectable = true;
    state.focusable = true;
    state.selected = isSelected();
    state.focused = view_->hasFocus() && view_->currentIndex() == index;
    state.editable = (index.flags() & Qt::ItemIsEditable) != 0;
    state.invisible = state.offscreen = !view_->IsRowShown(row_);
    return state;
}

void* RowListCell::interface_cast(QAccessible::InterfaceType type) {
    // The second base lies at its own offset in the object, and a void* can't be adjusted later,
    // so the cast happens here.
    return type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
}

bool RowListCell::isSelected() const {
    return isValid() && !IsHeader() && view_->selectionModel()->isSelected(Index());
}

QList<QAccessibleInterface*> RowListCell::columnHeaderCells() const {
    if (!isValid() || IsHeader()) return {};
    // The header's cells are the table's first children.
    QAccessibleInterface* list = table();
    // A header cell's child number is its column: with three columns, row -1 and column 2 give (-1
    // + 1) * 3 + 2 = 2.
    QAccessibleInterface* header = list ? list->child(column_) : nullptr;
    if (!header) return {};
    return {header};
}
