// The rows of a list view, kept apart from the native view so that both
// backends share them; each backend's view only reads them.
#include "TListView.h"

void TSubItems::Add(const AnsiString& text) {
    view_->rows_[row_].subItems.push_back(text.str());
    view_->RowChanged(row_);
}

int TSubItems::Count() const {
    return static_cast<int>(view_->rows_[row_].subItems.size());
}

AnsiString TSubItems::Strings(int index) const {
    return view_->rows_[row_].subItems.at(index);
}

AnsiString TListItem::Caption() const {
    return view_->rows_[row_].caption;
}

void TListItem::SetCaption(const AnsiString& caption) {
    view_->rows_[row_].caption = caption.str();
    view_->RowChanged(row_);
    view_->FireChange(row_, TItemChange::Text);
}

std::intptr_t TListItem::Data() const {
    return view_->rows_[row_].data;
}

void TListItem::SetData(std::intptr_t data) {
    view_->rows_[row_].data = data;
}

void TListItem::Delete() {
    view_->BeginRemoveRow(row_);
    view_->rows_.erase(view_->rows_.begin() + row_);
    view_->EndRemoveRow();
}

TListItem TListItems::Add() {
    const int row = Count();
    view_->BeginInsertRow(row);
    view_->rows_.emplace_back();
    view_->EndInsertRow();
    return TListItem(view_, row);
}

int TListItems::Count() const {
    return static_cast<int>(view_->rows_.size());
}

TListItem TListItems::Item(int index) const {
    return TListItem(view_, index);
}

void TListView::CaptionEdited(int row, const std::string& caption) {
    rows_[row].caption = caption;
    RowChanged(row);
    FireChange(row, TItemChange::Text);
}

void TListView::SelectionChanged(int row) {
    FireChange(row, TItemChange::State);
}

void TListView::FireChange(int row, TItemChange change) {
    if (!OnChange) return;
    TListItem item(this, row);
    OnChange(this, row >= 0 ? &item : nullptr, change);
}
