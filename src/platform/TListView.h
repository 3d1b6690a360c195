#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TControl.h"

class TListView;

enum class TItemChange { Text, Image, State };

// The extra columns of one row.
class TSubItems {
public:
    void Add(const AnsiString& text);
    int Count() const;
    AnsiString Strings(int index) const;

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
    TSubItems SubItems() const { return TSubItems(view_, row_); }
    // A pointer-sized value per row, never shown.
    std::intptr_t Data() const;
    void SetData(std::intptr_t data);
    // Removes the row; the rows after it move up by one.
    void Delete();

private:
    friend class TListItems;
    friend class TListView;
    TListItem(TListView* view, int row) : view_(view), row_(row) {}
    TListView* view_;
    int row_;
};

class TListItems {
public:
    // A new, empty row after the last one.
    TListItem Add();
    int Count() const;
    TListItem Item(int index) const;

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
// be edited in place; that changes only what the row shows.
class TListView : public TWinControl {
public:
    explicit TListView(TWinControl* parent);
    ~TListView() override;

    void AddColumn(const TListColumn& column);

    // The selected row, or -1 when none is.
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool IsEditing() const;

    TListItems Items{this};

    // A row's text or state (the selection included) has changed.
    std::function<void(TObject* sender, TListItem* item, TItemChange change)> OnChange;

    // For the backend's view of the rows.
    struct Row {
        std::string caption;
        std::vector<std::string> subItems;
        std::intptr_t data = 0;
    };
    const std::vector<Row>& Rows() const { return rows_; }
    // An in-place edit was committed.
    void CaptionEdited(int row, const std::string& caption);
    // The backend reports a change of selection.
    void SelectionChanged(int row);

private:
    friend class TListItem;
    friend class TListItems;
    friend class TSubItems;

    // Backend hooks that keep the native view in step with the rows.
    void BeginInsertRow(int row);
    void EndInsertRow();
    void BeginRemoveRow(int row);
    void EndRemoveRow();
    void RowChanged(int row);

    void FireChange(int row, TItemChange change);

    std::vector<Row> rows_;
};
