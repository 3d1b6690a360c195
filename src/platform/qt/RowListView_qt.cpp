#include "RowListView_qt.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <climits>

RowListView::RowListView(QWidget* parent)
    : QAbstractItemView(parent), header_(new QHeaderView(Qt::Horizontal, this)) {
    // Scrolled a row at a time down, a pixel at a time across.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    connect(header_, &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    connect(header_, &QHeaderView::sectionCountChanged, this, [this] { updateGeometries(); });
    FitRowsToFont();
}

int RowListView::AccessibleChildIndex(const QModelIndex& index) {
    if (!index.isValid()) return -1;
    const qint64 columns = index.model()->columnCount();
    const qint64 child = (index.row() + 1) * columns + index.column();
    return child < INT_MAX ? static_cast<int>(child) : -1;
}

void RowListView::setModel(QAbstractItemModel* model) {
    QAbstractItemView::setModel(model);
    header_->setModel(model);
    // The base class hears of removed rows only through a private slot.
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    // The columns are set up once, before anyone reads a cell; a reader's
    // cells then stand for other texts.
    for (auto signal :
         {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved}) {
        connect(model, signal, this, [this] {
            if (watcher_) watcher_->ForgetCells();
        });
    }
}

void RowListView::reset() {
    QAbstractItemView::reset();
    if (watcher_) watcher_->ForgetCells();
}

int RowListView::RowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

bool RowListView::IsRowShown(int row) const {
    const int first = FirstShownRow();
    return row >= first && row <= first + viewport()->height() / rowHeight_;
}

int RowListView::FirstShownRow() const {
    return verticalScrollBar()->value();
}

int RowListView::RowsPerPage() const {
    return std::max(1, viewport()->height() / rowHeight_);
}

QRect RowListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex()) return QRect();
    return QRect(header_->sectionViewportPosition(index.column()),
                 (index.row() - FirstShownRow()) * rowHeight_, header_->sectionSize(index.column()),
                 rowHeight_);
}

void RowListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    const int row = index.row();
    const int first = FirstShownRow();
    const int page = RowsPerPage();
    int top = first;
    switch (hint) {
        case EnsureVisible:
            if (row < first) top = row;
            if (row >= first + page) top = row - page + 1;
            break;
        case PositionAtTop:
            top = row;
            break;
        case PositionAtBottom:
            top = row - page + 1;
            break;
        case PositionAtCenter:
            top = row - page / 2;
            break;
    }
    verticalScrollBar()->setValue(top);
}

QModelIndex RowListView::indexAt(const QPoint& point) const {
    if (!model() || point.y() < 0) return QModelIndex();
    const int row = FirstShownRow() + point.y() / rowHeight_;
    const int column = header_->logicalIndexAt(point.x());
    if (row >= RowCount() || column < 0) return QModelIndex();
    return model()->index(row, column, rootIndex());
}

QModelIndex RowListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int rows = RowCount();
    if (rows == 0) return QModelIndex();
    const QModelIndex current = currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    // With no current row, any move lands on the first.
    if (!current.isValid()) return model()->index(0, column, rootIndex());
    int row = current.row();
    switch (action) {
        case MoveUp:
        case MovePrevious:
            --row;
            break;
        case MoveDown:
        case MoveNext:
            ++row;
            break;
        case MovePageUp:
            row -= RowsPerPage();
            break;
        case MovePageDown:
            row += RowsPerPage();
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = rows - 1;
            break;
        case MoveLeft:
        case MoveRight:
            break;
    }
    return model()->index(std::clamp(row, 0, rows - 1), column, rootIndex());
}

int RowListView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int RowListView::verticalOffset() const {
    return FirstShownRow() * rowHeight_;
}

void RowListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const int rows = RowCount();
    const QRect area = rect.normalized();
    const int top = std::max(0, FirstShownRow() + std::max(0, area.top()) / rowHeight_);
    const int bottom =
        std::min(rows - 1, FirstShownRow() + std::max(0, area.bottom()) / rowHeight_);
    const int columns = model() ? model()->columnCount(rootIndex()) : 0;
    if (top > bottom || columns == 0) {
        // Pressed below the rows: nothing is selected.
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    selectionModel()->select(QItemSelection(model()->index(top, 0, rootIndex()),
                                            model()->index(bottom, columns - 1, rootIndex())),
                             command);
}

QRegion RowListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int first = FirstShownRow();
    const int last = first + RowsPerPage();
    for (const QItemSelectionRange& range : selection) {
        const int top = std::max(range.top(), first);
        const int bottom = std::min(range.bottom(), last);
        if (top > bottom) continue;
        region += QRect(0, (top - first) * rowHeight_, viewport()->width(),
                        (bottom - top + 1) * rowHeight_);
    }
    return region;
}

void RowListView::paintEvent(QPaintEvent* event) {
    if (!model()) return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int columns = model()->columnCount(rootIndex());
    const int first = FirstShownRow();
    const int last = std::min(RowCount() - 1, first + viewport()->height() / rowHeight_);
    const QModelIndex current = currentIndex();
    const QStyle::State base = option.state;
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model()->index(row, column, rootIndex());
            option.rect = visualRect(index);
            if (!option.rect.intersects(event->rect())) continue;
            option.state = base;
            if (selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
            if (index == current && hasFocus()) option.state |= QStyle::State_HasFocus;
            itemDelegateForIndex(index)->paint(&painter, option, index);
        }
    }
}

void RowListView::updateGeometries() {
    const int headerHeight = header_->isHidden() ? 0 : header_->sizeHint().height();
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect area = viewport()->geometry();
    header_->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);

    const int rows = RowCount();
    verticalScrollBar()->setRange(0, std::max(0, rows - RowsPerPage()));
    verticalScrollBar()->setPageStep(RowsPerPage());
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setRange(0, std::max(0, header_->length() - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setSingleStep(std::max(1, rowHeight_));
    header_->setOffset(horizontalScrollBar()->value());
    QAbstractItemView::updateGeometries();
}

void RowListView::scrollContentsBy(int dx, int) {
    header_->setOffset(horizontalScrollBar()->value());
    if (dx != 0) header_->viewport()->update();
    viewport()->update();
    // An open in-place editor moves with its row.
    updateEditorGeometries();
}

void RowListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    // Before Qt tells a reader of the new rows.
    if (watcher_) watcher_->RowsInserted(start, end);
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    viewport()->update();
}

void RowListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              const QList<int>& roles) {
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    // A renamed row is read out anew. A change of many rows at once (none
    // the program makes) is left to the reader's next look.
    if (!QAccessible::isActive() || bottomRight.row() - topLeft.row() >= RowsPerPage()) return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            NotifyCell(QAccessible::NameChanged, model()->index(row, column, rootIndex()));
        }
    }
}

void RowListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    // The row the arrow keys reached is the one a screen reader says.
    if (hasFocus()) NotifyCell(QAccessible::Focus, current);
}

void RowListView::selectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
    // Whole rows, one at a time: a row's first cell stands for it.
    if (!deselected.isEmpty())
        NotifyCell(QAccessible::SelectionRemove, deselected.indexes().first());
    if (!selected.isEmpty()) NotifyCell(QAccessible::SelectionAdd, selected.indexes().first());
}

void RowListView::NotifyCell(QAccessible::Event type, const QModelIndex& index) {
    if (!QAccessible::isActive() || !index.isValid()) return;
    const int child = AccessibleChildIndex(index);
    if (child < 0) return;
    QAccessibleEvent event(this, type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

void RowListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    // In single selection Qt selects the next row when the current one is
    // removed; a list view as the program knows it is then left with no
    // selection at all.
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() >= start && current.row() <= end) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    // The cells are moved as the rows will be once they are gone; nothing
    // reads them in between.
    if (watcher_) watcher_->RowsRemoved(start, end);
}

void RowListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && deleteKey_ &&
        selectionModel()->hasSelection()) {
        deleteKey_();
        return;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste)) {
        const auto& handler = event->matches(QKeySequence::Copy) ? copyKey_ : pasteKey_;
        if (handler) handler();
        return;
    }
    // Qt makes the Menu key a context menu event itself, but not Shift+F10.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier && contextMenu_) {
        KeyboardContextMenu();
        return;
    }
    const QModelIndex before = currentIndex();
    QAbstractItemView::keyPressEvent(event);
    // Taking the focus, the view makes the first row current without
    // selecting it. A move that stays there (Home, or Up on the first row)
    // then selects it, rather than doing nothing.
    static const int moves[] = {Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
    const bool move =
        std::find(std::begin(moves), std::end(moves), event->key()) != std::end(moves);
    if (move && before.isValid() && currentIndex() == before &&
        !selectionModel()->isSelected(before)) {
        selectionModel()->select(before,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void RowListView::focusInEvent(QFocusEvent* event) {
    QAbstractItemView::focusInEvent(event);
    // Qt tells a screen reader of the current cell's focus here, and of the
    // view's own focus after this returns: the reader would stay on the
    // table and never say where in it the user is. The row is told last.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) NotifyCell(QAccessible::Focus, currentIndex());
    });
}

void RowListView::changeEvent(QEvent* event) {
    QAbstractItemView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitRowsToFont();
        updateGeometries();
    }
}

void RowListView::FitRowsToFont() {
    rowHeight_ = fontMetrics().height() + 4;
}

bool RowListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // A click on the selected row edits its first cell, as in a list view
    // whose caption is its name; a double click edits the others.
    if (trigger == SelectedClicked && index.column() != 0) return false;
    if (trigger == DoubleClicked && index.column() == 0) return false;
    const bool opened = QAbstractItemView::edit(index, trigger, event);
    if (opened) edited_ = index;
    return opened;
}

void RowListView::CommitEditor() {
    if (!IsEditing()) return;
    // The delegate would commit on its own only once the editor loses the
    // focus, which a closing window gives it after its close is handled.
    QWidget* editor = indexWidget(edited_);
    if (!editor) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void RowListView::contextMenuEvent(QContextMenuEvent* event) {
    if (!contextMenu_) {
        QAbstractItemView::contextMenuEvent(event);
        return;
    }
    event->accept();
    if (event->reason() == QContextMenuEvent::Mouse) {
        contextMenu_(event->globalPos(), false);
    } else {
        KeyboardContextMenu();
    }
}

void RowListView::KeyboardContextMenu() {
    const QModelIndex current = currentIndex();
    if (current.isValid() && !selectionModel()->isSelected(current)) {
        selectionModel()->select(current,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    const QRect cell = current.isValid() ? visualRect(current) : QRect();
    const QPoint local = viewport()->rect().contains(cell.center())
                             ? QPoint(cell.left() + cell.height(), cell.bottom())
                             : QPoint(0, 0);
    contextMenu_(viewport()->mapToGlobal(local), true);
}
