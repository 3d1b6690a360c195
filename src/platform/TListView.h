#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "ListRows.h"
#include "TControl.h"
#include "TPopupMenu.h"

class TListView;

enum class TItemChange { Text, Image, State };

// The extra columns of one row.
class TSubItems {
public:
    void Add(const AnsiString& text);
    int Count() const;
    AnsiString Strings(int index) const;
    // Replaces the text of an extra column the row has.
    void SetString(int index, const AnsiString& text);

private:
    friend class TListItem;
    TSubItems(TListView* view, int row) : view_(view), row_(row) {}
    TListView* view_;
    int row_;
};

// One row of a list view. A small handle: it names the row by its index, so
// it stays valid until a row before it is deleted.
class TListItem {
public:
    int Index() const { return row_; }
    AnsiString Caption() const;
    void SetCaption(const AnsiString& caption);
    // Sets the caption to the text of code page 949 `bytes` (up to the first
    // NUL, never past `size`). The bytes are kept as they are and decoded
    // only when the row is shown or its caption read, so that filling a long
    // list decodes no name that nobody looks at.
    void SetCaptionCp949(const char* bytes, std::size_t size);
    TSubItems SubItems() const { return TSubItems(view_, row_); }
    // A pointer-sized value per row, never shown.
    inline std::intptr_t Data() const;
    void SetData(std::intptr_t data);
    // Removes the row; the rows after it move up by one.
    void Delete();
    // The key the row was added with (see TListItems::Add).
    inline std::int64_t Key() const;

private:
    friend class TListItems;
    friend class TListView;
    TListItem(TListView* view, int row) : view_(view), row_(row) {}
    TListView* view_;
    int row_;
};

class TListItems {
public:
    // A new, empty row after the last one, keyed one above the last row's key.
    TListItem Add();
    // The same with the caller's key, which must be above every key so far:
    // a name for the row that stays while rows before it go.
    TListItem Add(std::int64_t key);
    // A new row keyed `key` (a key no row has), at the place its key gives it
    // among the rows, with its data, its caption (cells[0]) and its sub-items
    // (the other cells, UTF-8) at once: a row removed and wanted back comes
    // back where it was, whole.
    TListItem Insert(std::int64_t key, std::intptr_t data, const ListRows::Cell* cells, int count);
    // The row added with `key`, found without a walk over the rows; -1 when
    // it is gone.
    int IndexOfKey(std::int64_t key) const;
    inline int Count() const;
    TListItem Item(int index) const { return TListItem(view_, index); }
    // Removes rows `first` to `last` in one change of the native view; the
    // rows after them move up.
    void DeleteRange(int first, int last);
    // Makes room for `count` more rows before a long fill.
    void Reserve(int count);
    // Makes an empty list show `rows`, in one change: rows made elsewhere,
    // on another thread say, while the list went on being drawn.
    void Fill(ListRows rows);

    // Between BeginUpdate and EndUpdate (which nest) the list tells neither
    // the screen nor OnChange about each change: a fill of many rows reaches
    // the native view as one insertion at the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TListView;
    explicit TListItems(TListView* view) : view_(view) {}
    TListView* view_;
};

struct TListColumn {
    const char* caption;
    int width;
};

// A report-style list: one row per item, a caption column and sub-item
// columns, whole-row single selection, no sorting. The caption of a row can
// be edited in place, and so can its sub-items when OnSubItemEdited is set;
// OnEdited and OnSubItemEdited decide what an edit comes to. Where to edit:
// a click on the selected row's caption, a double click on a sub-item, F2
// on the column last clicked (the caption's at first), or EditCell.
class TListView : public TWinControl {
public:
    explicit TListView(TWinControl* parent);
    ~TListView() override;

    void AddColumn(const TListColumn& column);

    // The selected row, or -1 when none is.
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool IsEditing() const;
    // Opens the in-place editor on the cell of `row` in `column` (0: the
    // caption), scrolled into view; nothing when the row or the column
    // cannot be edited.
    void EditCell(int row, int column);
    // Whether the cells of `column` can be edited in place.
    bool IsColumnEditable(int column) const;
    // Ends an open in-place edit as Enter does and hands the edit to
    // OnEdited before returning, with any committed edit still on its way:
    // what the user typed is in the rows before the caller reads them.
    void FinishEditing();

    TListItems Items{this};

    // A row's text or state (the selection included) has changed.
    std::function<void(TObject* sender, TListItem* item, TItemChange change)> OnChange;
    // The user has changed a row's caption to `text` in place, and the editor
    // has closed, so the handler may open a modal box. The row keeps its
    // caption unless the handler sets it: taking the text is the handler's
    // to do, refusing it is leaving the row alone. Without a handler the
    // caption becomes the text. An edit that ends with the caption as it
    // was, or with Esc, is no edit.
    std::function<void(TObject* sender, TListItem* item, const AnsiString& text)> OnEdited;
    // The same for the sub-item `subItem` (0: the first column after the
    // caption); without a handler the sub-items cannot be edited.
    std::function<void(TObject* sender, TListItem* item, int subItem, const AnsiString& text)>
        OnSubItemEdited;
    // The Delete key was pressed on the selected row `item` (not in an
    // in-place editor).
    std::function<void(TObject* sender, TListItem* item)> OnDeleteKey;
    // Ctrl+C and Ctrl+V in the list (not in an in-place editor): the list's
    // rows to and from the clipboard, as the handler makes them. Without a
    // handler the keys do nothing.
    std::function<void(TObject* sender)> OnCopyKey;
    std::function<void(TObject* sender)> OnPasteKey;
    // Shown on a right click, the Menu key or Shift+F10 when it has items:
    // at the pointer, or from the keyboard at the selected row.
    TPopupMenu PopupMenu;

    // For the backend's view of the rows.
    const ListRows& Rows() const { return rows_; }
    // How many of the rows the native view has been told about: all of them
    // except those appended during an update.
    int ShownCount() const { return shown_; }
    // An in-place edit of the cell of `row` in `column` was committed with
    // `text`. It reaches OnEdited or OnSubItemEdited from DeliverEdit, which
    // the backend calls once the editor has closed and the event that closed
    // it is done.
    void CellEdited(int row, int column, const std::string& text);
    void DeliverEdit();
    // The backend reports a change of selection.
    void SelectionChanged(int row);

private:
    friend class TListItem;
    friend class TListItems;
    friend class TSubItems;

    // Tells the native view about the rows appended since it last heard.
    void ShowAppendedRows();
    // Removes rows `first` to `last`, those the native view shows in one change.
    void RemoveRows(int first, int last);
    // A row's texts have changed.
    void TextChanged(int row);

    // Backend hooks that keep the native view in step with the rows. The
    // shown count changes between each Begin and its End.
    void BeginAppendRows(int first, int last);
    void EndAppendRows();
    void BeginRemoveRows(int first, int last);
    void EndRemoveRows();
    void BeginInsertRow(int row);
    void EndInsertRow();
    void RowsChanged(int first, int last);
    // Has the backend call DeliverEdit from its event loop, after the event
    // being handled now.
    void PostEditDelivery();
    // Commits the open in-place editor, if any, and closes it: its text
    // reaches CaptionEdited now, not from the event loop.
    void CommitEditor();
    // Opens the native editor on a cell that can be edited.
    void OpenEditor(int row, int column);

    void FireChange(int row, TItemChange change);

    ListRows rows_;
    int shown_ = 0;
    int updating_ = 0;
    // A row the native view shows changed during the update.
    bool shownRowChanged_ = false;
    // A committed edit on its way to OnEdited; its row follows deletions.
    struct PendingEdit {
        int row = -1;
        int column = 0;
        std::string text;
    };
    PendingEdit pendingEdit_;
};

std::int64_t TListItem::Key() const {
    return view_->rows_.Key(row_);
}

std::intptr_t TListItem::Data() const {
    return view_->rows_.Data(row_);
}

int TListItems::Count() const {
    return view_->rows_.Count();
}
