#pragma once

#include <QAccessibleWidget>
#include <map>
#include <utility>

#include "RowListView_qt.h"

class RowListCell;

// What a screen reader reads of a RowListView: a table whose first row of
// children is the header's cells and whose other children are the cells of
// the model's rows, column by column. A cell is made when it is first asked
// for and kept while its row lives, so the row count and any cell cost the
// same with ten rows or ten million; nothing walks the rows.
class RowListAccessible : public QAccessibleWidget,
                          public QAccessibleTableInterface,
                          public RowListView::RowWatcher {
public:
    explicit RowListAccessible(RowListView* view);
    ~RowListAccessible() override;

    // Qt's accessibility factory for RowListView.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    // The view tells of changes itself (below), before Qt's events about
    // them go out, so that a reader never meets a cell of a row gone.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The cell of the header over `column`.
    QAccessibleInterface* HeaderCell(int column) const;

    // Rows the view has been given or is about to lose: the cells after
    // them move, the cells of rows removed go.
    void RowsInserted(int first, int last) override;
    void RowsRemoved(int first, int last) override;
    // Every cell may now stand for another: a reset or a change of columns.
    void ForgetCells() override;

private:
    RowListView* View() const;
    // The cell kept for (row, column), made when missing; row -1 is the header.
    QAccessibleInterface* Cell(int row, int column) const;
    static RowListCell* CellOf(QAccessible::Id id);

    // Cells handed out so far, by (row, column); each is owned by Qt's
    // accessibility cache under its id.
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};
