#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The in-place editor of a sub-item cell: the system's list view edits only
// its first column, so the others get an edit box of ours, laid over the
// cell. It keeps the keys of the list's own label editor: Enter commits, Esc
// cancels, and losing the focus (a click elsewhere) commits.
class CellEditor {
public:
    // Takes the text of a committed edit; it runs while the editor closes.
    using Commit = std::function<void(int row, int column, const std::string& text)>;

    explicit CellEditor(Commit commit) : commit_(std::move(commit)) {}
    ~CellEditor() { Discard(); }
    CellEditor(const CellEditor&) = delete;
    CellEditor& operator=(const CellEditor&) = delete;

    // Opens over the cell of `row` in `column` of `list` (which must show
    // it), holding `text` selected; `name` is what a screen reader calls it.
    void Open(HWND list, int row, int column, const std::wstring& text, const std::wstring& name);
    bool IsOpen() const { return hwnd_ != nullptr; }
    int Row() const { return row_; }
    // The row being edited is now at `row`, as rows before it came or went.
    void MoveTo(int row) { row_ = row; }
    // Ends the edit as Enter does, or as Esc does; the focus goes back to
    // the list when the editor had it.
    void Accept() { End(true, true); }
    void Cancel() { End(false, true); }
    // Closes the editor and keeps nothing, touching no other window: for a
    // list that is going.
    void Discard() { End(false, false); }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);
    void End(bool commit, bool refocus);

    Commit commit_;
    HWND hwnd_ = nullptr;
    int row_ = -1;
    int column_ = 0;
};

// Whether `hwnd` is a list view's in-place editor, its own label editor or
// a CellEditor: such a box keeps Enter, Esc and the editing keys for itself.
bool IsListEditor(HWND hwnd);
