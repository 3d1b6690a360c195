#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class RowListView;

// One cell of a RowListView as a screen reader reads it: its text, whether
// its row is selected, the header over it. Row -1 is the header's own cell.
// The table moves a cell's row as rows come and go before it.
class RowListCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    RowListCell(RowListView* view, int row, int column);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    void MoveToRow(int row) { row_ = row; }

private:
    bool IsHeader() const { return row_ < 0; }
    QModelIndex Index() const;

    QPointer<RowListView> view_;
    int row_;
    int column_;
};
