// The list view on Qt: a table model over the rows that TListView keeps, in a
// view of rows of one height (RowListView). Qt's own views do work for every
// row after each insertion or removal; this one asks only the rows on the
// screen for their texts, and a change costs the same at any length.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMetaObject>
#include <vector>

#include "CaptionSearch.h"
#include "NativeControl_qt.h"
#include "RowListAccessible_qt.h"
#include "RowListView_qt.h"
#include "TListView.h"

namespace {

// Shows the rows that TListView keeps; the columns TListView says are
// editable can be edited in place.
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

    // The rows the view has been told about: rows appended during an update
    // come in at its end.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : list_->ShownCount();
    }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(headers_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
        return QString::fromStdString(list_->Rows().Text(index.row(), index.column()));
    }

    // The delegate's commit of an in-place edit. The row changes, if at all,
    // when the list delivers the edit, after the editor has closed.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole) return false;
        list_->CellEdited(index.row(), index.column(), value.toString().toUtf8().toStdString());
        return false;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        return list_->IsColumnEditable(index.column()) ? flags | Qt::ItemIsEditable : flags;
    }

    // Typing in the list looks for the first row whose caption begins with
    // the typed text. Qt's own search would decode every row's text for it;
    // the rows' search compares the stored bytes and decodes none.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override {
        const bool captionPrefix = role == Qt::DisplayRole && start.column() == 0 && hits == 1 &&
                                   (flags & Qt::MatchTypeMask) == Qt::MatchStartsWith &&
                                   !(flags & Qt::MatchCaseSensitive);
        if (!captionPrefix) return QAbstractTableModel::match(start, role, value, hits, flags);
        CaptionSearch how;
        how.wrap = flags.testFlag(Qt::MatchWrap);
        const int row =
            FindCaption(list_->Rows(), value.toString().toStdString(), start.row(), how);
        if (row < 0 || row >= rowCount()) return {};
        return {index(row, 0)};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
        return headers_.value(section);
    }

private:
    TListView* list_;
    QStringList headers_;
};

struct NativeListView : NativeControl {
    NativeListView(RowListView* view, RowModel* model) : NativeControl(view), model(model) {}
    RowModel* model;  // owned by the view
};

NativeListView& NativeList(const TListView* list) {
    return static_cast<NativeListView&>(list->Native());
}

RowListView* View(const TListView* list) {
    return WidgetOf<RowListView>(list);
}

}  // namespace

TListView::TListView(TWinControl* parent)
    : TWinControl(parent, std::make_unique<NativeListView>(new RowListView(WidgetOf(parent)),
                                                           new RowModel(this))) {
    RowListView* view = View(this);
    // Screen readers read the list as a table; adding the factory again is
    // a no-op.
    QAccessible::installFactory(&RowListAccessible::Create);
    RowModel* model = NativeList(this).model;
    model->setParent(view);
    view->setModel(model);
    // A report list: whole rows selected one at a time, no sorting.
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the list for the next control rather than walking its cells.
    view->setTabKeyNavigation(false);
    view->Header()->setSectionsClickable(false);
    view->Header()->setStretchLastSection(false);
    view->Header()->setHighlightSections(false);
    view->Header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A click on the selected row's caption, a double click on another
    // cell, or F2 on the current cell edits it in place (RowListView::edit).
    view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged,
                     [this] { SelectionChanged(ItemIndex()); });
    view->SetDeleteKeyHandler([this] {
        const int row = ItemIndex();
        if (row < 0 || !OnDeleteKey) return;
        TListItem item = Items.Item(row);
        OnDeleteKey(this, &item);
    });
    view->SetCopyKeyHandler([this] {
        if (OnCopyKey) OnCopyKey(this);
    });
    view->SetPasteKeyHandler([this] {
        if (OnPasteKey) OnPasteKey(this);
    });
    view->SetContextMenuHandler([this](const QPoint& global, bool fromKeyboard) {
        PopupMenu.Popup(this, global.x(), global.y(), fromKeyboard);
    });
}

void TListView::AddColumn(const TListColumn& column) {
    NativeList(this).model->AddColumn(column);
    QHeaderView* header = View(this)->Header();
    header->resizeSection(header->count() - 1, column.width);
}

int TListView::ItemIndex() const {
    const QModelIndexList selected = View(this)->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListView::SetItemIndex(int index) {
    RowListView* view = View(this);
    if (index < 0 || index >= ShownCount()) {
        view->selectionModel()->clearSelection();
        return;
    }
    view->setCurrentIndex(NativeList(this).model->index(index, 0));
}

bool TListView::IsEditing() const {
    return View(this)->IsEditing();
}

void TListView::OpenEditor(int row, int column) {
    RowListView* view = View(this);
    const QModelIndex index = NativeList(this).model->index(row, column);
    view->setCurrentIndex(index);
    view->scrollTo(index);
    static_cast<QAbstractItemView*>(view)->edit(index);
}

void TListView::BeginAppendRows(int first, int last) {
    NativeList(this).model->beginInsertRows(QModelIndex(), first, last);
}

void TListView::EndAppendRows() {
    NativeList(this).model->endInsertRows();
}

void TListView::BeginRemoveRows(int first, int last) {
    NativeList(this).model->beginRemoveRows(QModelIndex(), first, last);
}

void TListView::EndRemoveRows() {
    NativeList(this).model->endRemoveRows();
}

void TListView::PostEditDelivery() {
    // The delegate commits and then closes the editor in one go; a queued
    // call runs after both. It goes with the view.
    QMetaObject::invokeMethod(
        View(this), [this] { DeliverEdit(); }, Qt::QueuedConnection);
}

void TListView::CommitEditor() {
    View(this)->CommitEditor();
}

void TListView::RowsChanged(int first, int last) {
    RowModel* model = NativeList(this).model;
    emit model->dataChanged(model->index(first, 0), model->index(last, model->columnCount() - 1));
}

TListView::~TListView() {
    // The view goes first, while the rows and OnChange it may still reach exist.
    delete View(this);
}

void TListView::BeginInsertRow(int row) {
    NativeList(this).model->beginInsertRows(QModelIndex(), row, row);
}

void TListView::EndInsertRow() {
    NativeList(this).model->endInsertRows();
}
