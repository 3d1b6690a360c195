#pragma once

#include <QAbstractItemView>
#include <QAccessible>
#include <QPersistentModelIndex>
#include <functional>

class QHeaderView;

// A report list for long models: whole rows, one line of text high each, and
// a header over the columns. Every row has the same height, so the row at a
// point and the place of a row are a multiplication, and a row inserted or
// removed costs the same with ten rows or ten million. (A QTableView keeps
// its own record of every row in its vertical header and walks all of them
// after each insertion or removal.)
class RowListView : public QAbstractItemView {
public:
    explicit RowListView(QWidget* parent);

    QHeaderView* Header() const { return header_; }
    bool IsEditing() const { return state() == EditingState; }
    // Has the delegate commit the open editor's text to the model, then
    // closes the editor.
    void CommitEditor();
    int RowCount() const;
    // Whether some of the row is in the viewport.
    bool IsRowShown(int row) const;

    // What a screen reader's view of the rows must hear of them, before Qt
    // tells the reader itself: rows given, rows about to go, and every row
    // standing for another (a reset, a change of columns).
    class RowWatcher {
    public:
        virtual void RowsInserted(int first, int last) = 0;
        virtual void RowsRemoved(int first, int last) = 0;
        virtual void ForgetCells() = 0;

    protected:
        ~RowWatcher() = default;
    };
    // Runs when Delete is pressed on the selected row, outside an editor.
    void SetDeleteKeyHandler(std::function<void()> handler) { deleteKey_ = std::move(handler); }
    // Run on Ctrl+C and Ctrl+V (the system's copy and paste keys), outside
    // an editor, in place of Qt's copy of the current cell's text.
    void SetCopyKeyHandler(std::function<void()> handler) { copyKey_ = std::move(handler); }
    void SetPasteKeyHandler(std::function<void()> handler) { pasteKey_ = std::move(handler); }
    // Runs when the user asks for the context menu (a right click, the Menu
    // key, Shift+F10), with the screen point where it is to show and whether
    // it was asked for from the keyboard.
    void SetContextMenuHandler(std::function<void(const QPoint&, bool)> handler) {
        contextMenu_ = std::move(handler);
    }

    // The one watcher, while there is one.
    void SetRowWatcher(RowWatcher* watcher) { watcher_ = watcher; }
    // The index under which a reader knows the cell at `index`: the header's
    // cells come first, then the rows' cells, row by row; -1 past an int.
    static int AccessibleChildIndex(const QModelIndex& index);

    void setModel(QAbstractItemModel* model) override;
    void reset() override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int FirstShownRow() const;
    // Rows that fit whole in the viewport, at least one.
    int RowsPerPage() const;
    // Every row is one line of text high, fixed, so that no row is measured.
    void FitRowsToFont();
    // Tells a screen reader of `type` at the cell `index`.
    void NotifyCell(QAccessible::Event type, const QModelIndex& index);
    // A context menu asked for from the keyboard: for the current row, which
    // is selected first if it is not (the row the user is on, as a screen
    // reader said it), shown under its cell or at the list's top left.
    void KeyboardContextMenu();

    QHeaderView* header_;
    RowWatcher* watcher_ = nullptr;
    std::function<void()> deleteKey_;
    std::function<void()> copyKey_;
    std::function<void()> pasteKey_;
    std::function<void(const QPoint&, bool)> contextMenu_;
    int rowHeight_ = 1;
    // The cell whose editor was opened last.
    QPersistentModelIndex edited_;
};
