/*
 * Presents the list view to Qt's accessibility layer as a table and keeps the cell objects it
 * hands out. Lookups by child index, screen point, focus or row and column end in Cell, which
 * makes a cell on first request, registers it with Qt's cache and remembers its id in cells_. Row
 * -1 stands for the header throughout. The view reports changes through the RowWatcher calls,
 * which must keep the keys of cells_ and the rows stored in the cells in step with the model.
 */
#include "RowListAccessible_qt.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>
#include <climits>
#include <vector>

#include "RowListCell_qt.h"
#include "RowListView_qt.h"

namespace {

// Children are counted in an int: a list too long for that shows its first
// rows to a screen reader, rather than a count that wrapped round.
int ClampedChildren(qint64 count) {
    return static_cast<int>(std::min<qint64>(count, INT_MAX));
}

}  // namespace

RowListAccessible::RowListAccessible(RowListView* view)
    : QAccessibleWidget(view, QAccessible::Table) {
    view->SetRowWatcher(this);
}

RowListAccessible::~RowListAccessible() {
    // Qt deletes the interface after its widget, or before it at shutdown.
    if (auto* view = dynamic_cast<RowListView*>(object())) view->SetRowWatcher(nullptr);
    ForgetCells();
}

RowListCell* RowListAccessible::CellOf(QAccessible::Id id) {
    // The cast holds because the ids in cells_ all come from Cell, which registers nothing but
    // RowListCell objects.
    return static_cast<RowListCell*>(QAccessible::accessibleInterface(id));
}

QAccessibleInterface* RowListAccessible::Create(const QString&, QObject* object) {
    // RowListView declares no meta-object of its own, so Qt names it after
    // its base class: the type tells.
    auto* view = dynamic_cast<RowListView*>(object);
    return view ? new RowListAccessible(view) : nullptr;
}

RowListView* RowListAccessible::View() const {
    return static_cast<RowListView*>(widget());
}

void* RowListAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int RowListAccessible::columnCount() const {
    return View()->model() ? View()->model()->columnCount() : 0;
}

int RowListAccessible::rowCount() const {
    return View()->RowCount();
}

int RowListAccessible::childCount() const {
    // The extra row is the header: 3 rows of 4 columns make 16 children. The sum is done in 64
    // bits so that it cannot overflow before it is clamped.
    return ClampedChildren((qint64{rowCount()} + 1) * columnCount());
}

QAccessibleInterface* RowListAccessible::child(int index) const {
    const int columns = columnCount();
    if (index < 0 || columns == 0) return nullptr;
    // With 4 columns, index 2 gives 2 / 4 - 1 = -1, the header's column 2, and index 6 gives row
    // 0, column 2.
    return Cell(index / columns - 1, index % columns);
}

int RowListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const QAccessibleTableCellInterface* cell =
        child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    if (!cell || child->parent() != this) return -1;
    // The header's cells come first, in column order.
    if (cell->rowIndex() < 0) return cell->columnIndex();
    // This has to be the inverse of child(), header row included.
    return RowListView::AccessibleChildIndex(
        View()->model()->index(cell->rowIndex(), cell->columnIndex()));
}

QAccessibleInterface* RowListAccessible::childAt(int x, int y) const {
    RowListView* view = View();
    const QPoint global(x, y);
    QHeaderView* header = view->Header();
    // The header and the list each have a viewport with its own origin, so the screen point is
    // mapped separately for each.
    const QPoint inHeader = header->viewport()->mapFromGlobal(global);
    if (header->viewport()->rect().contains(inHeader)) {
        const int column = header->logicalIndexAt(inHeader.x());
        return column < 0 ? nullptr : HeaderCell(column);
    }
    const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(global));
    return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
}

QAccessibleInterface* RowListAccessible::focusChild() const {
    const QModelIndex current = View()->currentIndex();
    if (!View()->hasFocus() || !current.isValid()) return nullptr;
    return Cell(current.row(), current.column());
}

QAccessibleInterface* RowListAccessible::cellAt(int row, int column) const {
    // Row -1 is refused here: table coordinates cover data rows only, and the header is reached
    // through HeaderCell or child().
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    return Cell(row, column);
}

QAccessibleInterface* RowListAccessible::HeaderCell(int column) const {
    if (column < 0 || column >= columnCount()) return nullptr;
    return Cell(-1, column);
}

QAccessibleInterface* RowListAccessible::Cell(int row, int column) const {
    // Only the upper bounds are checked, since row -1 is valid; callers must not pass a negative
    // column or a row below -1.
    if (row >= rowCount() || column >= columnCount()) return nullptr;
    const auto key = std::make_pair(row, column);
    const auto kept = cells_.find(key);
    if (kept != cells_.end()) return QAccessible::accessibleInterface(kept->second);
    QAccessibleInterface* cell = new RowListCell(View(), row, column);
    // Registering hands ownership to Qt's cache, so cells_ keeps the id and not the pointer.
    cells_.emplace(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QString RowListAccessible::columnDescription(int column) const {
    const QAbstractItemModel* model = View()->model();
    if (!model) return QString();
    return model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// The list selects whole rows, one at a time.
QList<int> RowListAccessible::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : View()->selectionModel()->selectedRows()) {
        rows.append(index.row());
    }
    return rows;
}

int RowListAccessible::selectedRowCount() const {
    return static_cast<int>(selectedRows().size());
}

int RowListAccessible::selectedCellCount() const {
    return selectedRowCount() * columnCount();
}

QList<QAccessibleInterface*> RowListAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (int row : selectedRows()) {
        for (int column = 0; column < columnCount(); ++column) cells.append(Cell(row, column));
    }
    return cells;
}

bool RowListAccessible::isRowSelected(int row) const {
    const QAbstractItemModel* model = View()->model();
    if (!model || row < 0 || row >= rowCount()) return false;
    return View()->selectionModel()->isRowSelected(row);
}

bool RowListAccessible::selectRow(int row) {
    const QAbstractItemModel* model = View()->model();
    if (!model || row < 0 || row >= rowCount()) return false;
    // As a click does: the row becomes the current one and the selection.
    View()->setCurrentIndex(model->index(row, 0));
    return true;
}

bool RowListAccessible::unselectRow(int row) {
    if (!isRowSelected(row)) return false;
    // At most one row is selected, so clearing the whole selection drops just this one. The
    // current index stays where it is.
    View()->selectionModel()->clearSelection();
    return true;
}

void RowListAccessible::RowsInserted(int first, int last) {
    const int added = last - first + 1;
    // Shifted cells wait in a map of their own. With 2 rows inserted at row 2, the cell of row 2
    // moves to row 4, a key that an old cell may still hold, and the loop would meet it again.
    std::map<std::pair<int, int>, QAccessible::Id> moved;
    // Header cells, at row -1, sort before this point and stay put.
    for (auto cell = cells_.lower_bound({first, 0}); cell != cells_.end();) {
        const auto [row, column] = cell->first;
        CellOf(cell->second)->MoveToRow(row + added);
        moved.emplace(std::make_pair(row + added, column), cell->second);
        cell = cells_.erase(cell);
    }
    // No key can clash: everything from `first` on has been taken out of cells_.
    cells_.merge(moved);
}

void RowListAccessible::RowsRemoved(int first, int last) {
    const int removed = last - first + 1;
    std::map<std::pair<int, int>, QAccessible::Id> moved;
    for (auto cell = cells_.lower_bound({first, 0}); cell != cells_.end();) {
        const auto [row, column] = cell->first;
        // Removing rows 2 to 4 deletes their cells, and the cell of row 5 becomes row 5 - 3 = 2.
        if (row <= last) {
            QAccessible::deleteAccessibleInterface(cell->second);
        } else {
            CellOf(cell->second)->MoveToRow(row - removed);
            moved.emplace(std::make_pair(row - removed, column), cell->second);
        }
        cell = cells_.erase(cell);
    }
    cells_.merge(moved);
}

void RowListAccessible::ForgetCells() {
    // The cache owns the cells and would keep them after the table is gone, so they are deleted
    // there before their ids are dropped. Later requests make new ones.
    for (const auto& cell : cells_) QAccessible::deleteAccessibleInterface(cell.second);
    cells_.clear();
}
