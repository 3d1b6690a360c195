#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>
#include <vector>

#include "NativeControl_qt.h"
#include "TListView.h"

namespace {

// Shows the rows that TListView keeps; only the caption column is editable.
class RowModel : public QAbstractTableModel {
public:
    explicit RowModel(TListView* list) : list_(list) {}

    void AddColumn(const TListColumn& column) {
        beginInsertColumns(QModelIndex(), columnCount(), columnCount());
        headers_.push_back(QString::fromUtf8(column.caption));
        endInsertColumns();
    }

    // Exposed so that TListView's hooks can bracket their changes.
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveRows;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(list_->Rows().size());
    }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(headers_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
        const TListView::Row& row = list_->Rows()[static_cast<std::size_t>(index.row())];
        if (index.column() == 0) return QString::fromStdString(row.caption);
        const std::size_t sub = static_cast<std::size_t>(index.column() - 1);
        return sub < row.subItems.size() ? QString::fromStdString(row.subItems[sub]) : QString();
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || index.column() != 0) return false;
        list_->CaptionEdited(index.row(), value.toString().toUtf8().toStdString());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        return index.column() == 0 ? flags | Qt::ItemIsEditable : flags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
        return headers_.value(section);
    }

private:
    TListView* list_;
    QStringList headers_;
};

class ListTreeView : public QTreeView {
public:
    using QTreeView::QTreeView;
    bool IsEditing() const { return state() == EditingState; }

protected:
    // In single selection Qt selects the next row when the current one is
    // removed; a list view as the program knows it is then left with no
    // selection at all.
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override {
        const QModelIndex current = currentIndex();
        if (current.isValid() && current.row() >= start && current.row() <= end) {
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        QTreeView::rowsAboutToBeRemoved(parent, start, end);
    }
};

struct NativeListView : NativeControl {
    NativeListView(QTreeView* view, RowModel* model) : NativeControl(view), model(model) {}
    RowModel* model;  // owned by the view
};

NativeListView& NativeList(const TListView* list) {
    return static_cast<NativeListView&>(list->Native());
}

ListTreeView* View(const TListView* list) {
    return WidgetOf<ListTreeView>(list);
}

}  // namespace

TListView::TListView(TWinControl* parent)
    : TWinControl(parent, std::make_unique<NativeListView>(new ListTreeView(WidgetOf(parent)),
                                                           new RowModel(this))) {
    QTreeView* view = View(this);
    RowModel* model = NativeList(this).model;
    model->setParent(view);
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSortingEnabled(false);
    view->header()->setSectionsClickable(false);
    view->header()->setStretchLastSection(false);
    // A click on the selected row's name, or F2, edits it in place.
    view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged,
                     [this] { SelectionChanged(ItemIndex()); });
}

void TListView::AddColumn(const TListColumn& column) {
    NativeList(this).model->AddColumn(column);
    QTreeView* view = View(this);
    view->header()->resizeSection(view->header()->count() - 1, column.width);
}

int TListView::ItemIndex() const {
    const QModelIndexList selected = View(this)->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListView::SetItemIndex(int index) {
    QTreeView* view = View(this);
    if (index < 0 || index >= Items.Count()) {
        view->selectionModel()->clearSelection();
        return;
    }
    view->setCurrentIndex(NativeList(this).model->index(index, 0));
}

bool TListView::IsEditing() const {
    return View(this)->IsEditing();
}

void TListView::BeginInsertRow(int row) {
    NativeList(this).model->beginInsertRows(QModelIndex(), row, row);
}

void TListView::EndInsertRow() {
    NativeList(this).model->endInsertRows();
}

void TListView::BeginRemoveRow(int row) {
    NativeList(this).model->beginRemoveRows(QModelIndex(), row, row);
}

void TListView::EndRemoveRow() {
    NativeList(this).model->endRemoveRows();
}

void TListView::RowChanged(int row) {
    RowModel* model = NativeList(this).model;
    emit model->dataChanged(model->index(row, 0), model->index(row, model->columnCount() - 1));
}

TListView::~TListView() {
    // The view goes first, while the rows and OnChange it may still reach exist.
    delete View(this);
}
