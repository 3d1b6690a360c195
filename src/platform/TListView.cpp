// The rows of a list view, kept apart from the native view so that both
// backends share them; each backend's view only reads them.
#include "TListView.h"

#include <algorithm>
#include <stdexcept>

// Unlike SetString, this does not fire OnChange; the row is only redrawn.
void TSubItems::Add(const AnsiString& text) {
    view_->rows_.AddSubItem(row_, text.str());
    view_->TextChanged(row_);
}

void TSubItems::SetString(int index, const AnsiString& text) {
    if (index < 0 || index >= Count()) throw std::out_of_range("no such sub-item");
    // Column 0 is the caption, so sub-item 0 is kept as column 1.
    view_->rows_.SetText(row_, index + 1, text.str(), ListRows::Encoding::Utf8);
    view_->TextChanged(row_);
    if (!view_->updating_) view_->FireChange(row_, TItemChange::Text);
}

int TSubItems::Count() const {
    return view_->rows_.SubItemCount(row_);
}

AnsiString TSubItems::Strings(int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("no such sub-item");
    return view_->rows_.Text(row_, index + 1);
}

AnsiString TListItem::Caption() const {
    return view_->rows_.Text(row_, 0);
}

void TListItem::SetCaption(const AnsiString& caption) {
    view_->rows_.SetText(row_, 0, caption.str(), ListRows::Encoding::Utf8);
    view_->TextChanged(row_);
    if (!view_->updating_) view_->FireChange(row_, TItemChange::Text);
}

void TListItem::SetCaptionCp949(const char* bytes, std::size_t size) {
    view_->rows_.SetText(row_, 0, std::string_view(bytes, size), ListRows::Encoding::Cp949);
    view_->TextChanged(row_);
    if (!view_->updating_) view_->FireChange(row_, TItemChange::Text);
}

// The data is never drawn, so neither the native view nor OnChange hears of it.
void TListItem::SetData(std::intptr_t data) {
    view_->rows_.SetData(row_, data);
}

void TListItem::Delete() {
    view_->RemoveRows(row_, row_);
}

TListItem TListItems::Add() {
    const int row = Count();
    view_->rows_.Append();
    if (!view_->updating_) view_->ShowAppendedRows();
    return TListItem(view_, row);
}

TListItem TListItems::Add(std::int64_t key) {
    const int row = Count();
    view_->rows_.Append(key);
    if (!view_->updating_) view_->ShowAppendedRows();
    return TListItem(view_, row);
}

TListItem TListItems::Insert(std::int64_t key, std::intptr_t data, const ListRows::Cell* cells,
                             int count) {
    if (count < 1) throw std::invalid_argument("a list row has a caption");
    ListRows& rows = view_->rows_;
    const int row = rows.Insert(key);
    rows.SetData(row, data);
    rows.SetText(row, 0, cells[0].bytes, cells[0].encoding);
    for (int i = 1; i < count; ++i) rows.AddSubItem(row, cells[i].bytes);
    if (row >= view_->shown_) {
        // After every row the native view knows of: shown as an appended one.
        if (!view_->updating_) view_->ShowAppendedRows();
        return TListItem(view_, row);
    }
    // An edit waiting for delivery names its row by index, so it has to move with the rows: an
    // insertion at 2 turns a pending row 5 into 6.
    int& edited = view_->pendingEdit_.row;
    if (edited >= row) ++edited;
    // This reaches the native view at once, even during an update: the row lands among those
    // already shown, and EndUpdate reports only rows appended at the end.
    view_->BeginInsertRow(row);
    ++view_->shown_;
    view_->EndInsertRow();
    return TListItem(view_, row);
}

void TListItems::DeleteRange(int first, int last) {
    view_->RemoveRows(first, last);
}

int TListItems::IndexOfKey(std::int64_t key) const {
    return view_->rows_.RowOfKey(key);
}

void TListItems::Reserve(int count) {
    view_->rows_.Reserve(count);
}

void TListItems::Fill(ListRows rows) {
    if (Count() != 0) throw std::logic_error("only an empty list is filled whole");
    view_->rows_ = std::move(rows);
    if (!view_->updating_) view_->ShowAppendedRows();
}

void TListItems::BeginUpdate() {
    ++view_->updating_;
}

void TListItems::EndUpdate() {
    // Only the outermost call goes on; one without a matching BeginUpdate does nothing.
    if (view_->updating_ == 0 || --view_->updating_ > 0) return;
    view_->ShowAppendedRows();
    // Only the fact of a change was noted, not which row, so the whole shown range is refreshed.
    if (view_->shownRowChanged_ && view_->shown_ > 0) view_->RowsChanged(0, view_->shown_ - 1);
    view_->shownRowChanged_ = false;
}

void TListView::ShowAppendedRows() {
    if (shown_ == rows_.Count()) return;
    // With 3 rows shown out of 5, rows 3 to 4 are reported.
    BeginAppendRows(shown_, rows_.Count() - 1);
    shown_ = rows_.Count();
    EndAppendRows();
}

void TListView::RemoveRows(int first, int last) {
    if (first < 0 || last < first || last >= rows_.Count()) throw std::out_of_range("no such rows");
    // Removing rows 2 to 4 turns a pending edit of row 7 into one of row 4, and drops a pending
    // edit of row 3, whose row is gone.
    int& edited = pendingEdit_.row;
    if (edited > last) {
        edited -= last - first + 1;
    } else if (edited >= first) {
        edited = -1;
    }
    // Each from the last, so that a row's index holds until it goes. Rows
    // appended during an update are not in the native view yet.
    const int lastShown = std::min(last, shown_ - 1);
    // With 10 rows of which 6 are shown, removing 4 to 8 erases 8, 7 and 6 without a word to the
    // native view, then 5 and 4 between Begin and End, which leaves shown_ at 4.
    for (int row = last; row > lastShown; --row) rows_.Erase(row);
    if (first > lastShown) return;
    BeginRemoveRows(first, lastShown);
    for (int row = lastShown; row >= first; --row) rows_.Erase(row);
    shown_ -= lastShown - first + 1;
    EndRemoveRows();
}

void TListView::TextChanged(int row) {
    if (row >= shown_) return;  // drawn for the first time when it is shown
    if (updating_) {
        shownRowChanged_ = true;
        return;
    }
    RowsChanged(row, row);
}

bool TListView::IsColumnEditable(int column) const {
    if (column == 0) return true;
    return column > 0 && OnSubItemEdited != nullptr;
}

void TListView::EditCell(int row, int column) {
    if (row < 0 || row >= shown_ || !IsColumnEditable(column)) return;
    // Rows may differ in their number of sub-items: one with two has columns 0 to 2, and column 3
    // opens no editor there.
    if (column > rows_.SubItemCount(row)) return;
    OpenEditor(row, column);
}

void TListView::CellEdited(int row, int column, const std::string& text) {
    if (row < 0 || row >= shown_ || !IsColumnEditable(column)) return;
    // The editor is still closing: a handler that opened a box now would
    // take the focus from it, and the editor would commit again.
    const bool posted = pendingEdit_.row >= 0;
    // A second commit before the delivery replaces the first and uses the delivery already posted.
    pendingEdit_ = {row, column, text};
    if (!posted) PostEditDelivery();
}

void TListView::FinishEditing() {
    CommitEditor();
    // The delivery posted for the commit finds nothing left to do.
    DeliverEdit();
}

void TListView::DeliverEdit() {
    const int row = pendingEdit_.row;
    if (row < 0) return;
    const int column = pendingEdit_.column;
    const AnsiString text(std::move(pendingEdit_.text));
    // Cleared before a handler runs, so that a handler calling FinishEditing, or a posted delivery
    // arriving later, does not hand over the same edit twice.
    pendingEdit_ = {};
    // The row may have changed since the commit, so the column is checked again and the text is
    // compared with what the row holds now.
    if (column > rows_.SubItemCount(row) || text.str() == rows_.Text(row, column)) return;
    TListItem item(this, row);
    if (column > 0) {
        // Handlers count sub-items from 0, so column 2 arrives as sub-item 1.
        if (OnSubItemEdited) OnSubItemEdited(this, &item, column - 1, text);
    } else if (OnEdited) {
        OnEdited(this, &item, text);
    } else {
        item.SetCaption(text);
    }
}

void TListView::SelectionChanged(int row) {
    FireChange(row, TItemChange::State);
}

void TListView::FireChange(int row, TItemChange change) {
    if (!OnChange) return;
    TListItem item(this, row);
    // Row -1, no selection, arrives as a null item. Otherwise the item is a local handle, so a
    // handler must not keep its pointer after returning.
    OnChange(this, row >= 0 ? &item : nullptr, change);
}
