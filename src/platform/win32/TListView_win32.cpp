// The list view on Win32: a virtual (owner-data) report list that asks for
// the text of the rows it shows, so rows live only in TListView. The list
// edits its captions itself; its other cells get a CellEditor.
// windows.h, through NativeControl_win32.h, must come before commctrl.h.
#include "NativeControl_win32.h"

#include <commctrl.h>
#include <windowsx.h>

#include <vector>

#include "CellEditor_win32.h"
#include "Dpi_win32.h"
#include "ListCells_win32.h"
#include "ListFind_win32.h"
#include "TListView.h"

namespace {

LRESULT CALLBACK WatchEditor(HWND editor, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR cancelled);
LRESULT CALLBACK ListProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR native);

bool Down(int key) {
    return GetKeyState(key) < 0;
}

int NextItem(HWND hwnd, UINT which) {
    return static_cast<int>(
        SendMessageW(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(which, 0)));
}

// Gives row `row` the state `flag` (selected or focused), which the list
// view takes from the row that had it.
void SetState(HWND hwnd, int row, UINT flag) {
    LVITEMW state{};
    state.state = flag;
    state.stateMask = flag;
    SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&state));
}

// Takes the state `flag` from row `row`.
void ClearState(HWND hwnd, int row, UINT flag) {
    LVITEMW state{};
    state.stateMask = flag;
    SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&state));
}

struct NativeListView : NativeControl {
    NativeListView(HWND hwnd, TListView* list) : NativeControl(hwnd), list(list) {
        SetWindowSubclass(hwnd, ListProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    }

    bool Notify(NMHDR* header, LRESULT& result) override {
        switch (header->code) {
            case LVN_GETDISPINFOW:
                ShowText(reinterpret_cast<NMLVDISPINFOW*>(header)->item);
                break;
            case LVN_ITEMCHANGED: {
                const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
                if (!shiftingSelection && (change->uChanged & LVIF_STATE) &&
                    ((change->uOldState ^ change->uNewState) & LVIS_SELECTED)) {
                    list->SelectionChanged(list->ItemIndex());
                }
                break;
            }
            case LVN_ODSTATECHANGED:
                if (!shiftingSelection) list->SelectionChanged(list->ItemIndex());
                break;
            case LVN_KEYDOWN: {
                // Keys typed in an in-place editor are the editor's and never come here.
                const WORD key = reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey;
                if (key == VK_DELETE) DeleteKey();
                if (key == VK_F2) EditKey();
                ClipboardKey(key);
                break;
            }
            case NM_DBLCLK: {
                // A double click edits the sub-item under it; on a caption
                // it edits nothing (a click on the selected row's caption
                // does). The editor opens once the list is done with the click.
                const ListCell cell =
                    CellAt(hwnd, reinterpret_cast<NMITEMACTIVATE*>(header)->ptAction);
                if (cell.row >= 0 && cell.column > 0) {
                    cellAsked = {list->Rows().Key(cell.row), cell.column};
                    PostToControl(hwnd);
                }
                break;
            }
            case LVN_BEGINLABELEDITW:
                // After a click on the selected row the list edits its
                // caption on its own, also for a click on a sub-item, whose
                // own editor a double click opens.
                if (!labelEditAsked && column != 0) {
                    result = TRUE;
                    return true;
                }
                editor = reinterpret_cast<HWND>(SendMessageW(hwnd, LVM_GETEDITCONTROL, 0, 0));
                editCancelled = false;
                if (editor) {
                    SetWindowSubclass(editor, WatchEditor, 0,
                                      reinterpret_cast<DWORD_PTR>(&editCancelled));
                }
                result = FALSE;  // the edit may go ahead
                return true;
            case LVN_ODFINDITEMW:
                // Typing in the list: the control selects the row found.
                result = FindListRow(*list, *reinterpret_cast<NMLVFINDITEMW*>(header));
                return true;
            case LVN_ENDLABELEDITW: {
                const LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
                // A null text is how Windows reports Esc, and how Wine also
                // reports an editor left empty or unchanged: the editor still
                // holds what the user left in it.
                if (item.pszText) {
                    list->CellEdited(item.iItem, 0, Narrow(item.pszText));
                } else if (!editCancelled && editor && IsWindow(editor)) {
                    list->CellEdited(item.iItem, 0, WindowText(editor));
                }
                editor = nullptr;
                // The rows keep the texts, so the control is told to keep
                // nothing; the row changes, if at all, when the list delivers
                // the edit. The editor is being destroyed meanwhile, so that
                // waits for a posted message.
                result = FALSE;
                return true;
            }
            default:
                return false;
        }
        result = 0;
        return true;
    }

    void Posted() override {
        // A box that the edit's handler opens runs a loop of its own, which
        // takes the messages posted meanwhile: an editor asked for waits
        // until the box has closed.
        ++delivering;
        list->DeliverEdit();
        --delivering;
        if (delivering > 0 || !cellAsked.column) return;
        const int row = list->Rows().RowOfKey(cellAsked.key);
        const int asked = cellAsked.column;
        cellAsked = {};
        list->EditCell(row, asked);
    }

    // Ctrl+C and Ctrl+V, and their older Ctrl+Insert and Shift+Insert.
    void ClipboardKey(WORD key) {
        if (Down(VK_MENU)) return;
        const bool control = Down(VK_CONTROL) && !Down(VK_SHIFT);
        const bool shift = Down(VK_SHIFT) && !Down(VK_CONTROL);
        if (control && (key == 'C' || key == VK_INSERT)) {
            if (list->OnCopyKey) list->OnCopyKey(list);
        } else if ((control && key == 'V') || (shift && key == VK_INSERT)) {
            if (list->OnPasteKey) list->OnPasteKey(list);
        }
    }

    // F2: the selected row's cell in the column last clicked.
    void EditKey() {
        if (Down(VK_SHIFT) || Down(VK_CONTROL) || Down(VK_MENU)) return;
        const int row = list->ItemIndex();
        if (row >= 0) list->EditCell(row, column);
    }

    // The popup menu, for WM_CONTEXTMENU at `at`: the pointer's place on
    // the screen, or -1, -1 from the keyboard. False when it has no items.
    bool ShowMenu(LPARAM at) {
        if (list->PopupMenu.Count() == 0) return false;
        POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
        const bool fromKeyboard = point.x == -1 && point.y == -1;
        if (fromKeyboard) {
            // For the row the user is on (the focused one), selected first
            // if it is not.
            const int row = NextItem(hwnd, LVNI_FOCUSED);
            if (row >= 0 && row != list->ItemIndex()) list->SetItemIndex(row);
            point = KeyboardMenuPoint(hwnd, row);
        }
        list->PopupMenu.Popup(list, point.x, point.y, fromKeyboard);
        return true;
    }

    void DeleteKey() {
        // Shift+Delete and the like are other commands.
        if (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) {
            return;
        }
        const int row = list->ItemIndex();
        if (row < 0 || !list->OnDeleteKey) return;
        TListItem item = list->Items.Item(row);
        list->OnDeleteKey(list, &item);
    }

    void ShowText(LVITEMW& item) {
        if (!(item.mask & LVIF_TEXT) || item.iItem < 0 || item.iItem >= list->ShownCount()) return;
        // Names are decoded here, for the rows on the screen only. The
        // control copies the text before it asks again.
        shown = Widen(list->Rows().Text(item.iItem, item.iSubItem));
        lstrcpynW(item.pszText, shown.c_str(), item.cchTextMax);
    }

    void ScaleTo(UINT dpi) override {
        // The cell and the font change under the editor.
        cellEditor.Accept();
        NativeControl::ScaleTo(dpi);
        for (std::size_t column = 0; column < columnWidths.size(); ++column) {
            SendMessageW(hwnd, LVM_SETCOLUMNWIDTH, column, Scaled(columnWidths[column], dpi));
        }
    }

    TListView* list;
    HWND editor = nullptr;        // the in-place editor while a name is edited
    bool editCancelled = false;   // Esc was pressed in it
    bool labelEditAsked = false;  // the caption's editor is being opened by EditCell
    // The column last clicked or edited: F2 edits there.
    int column = 0;
    CellEditor cellEditor{[this](int row, int column, const std::string& text) {
        list->CellEdited(row, column, text);
    }};
    // A cell editor that a double click asked for, by its row's key; column
    // 0 when none was.
    struct {
        std::int64_t key = 0;
        int column = 0;
    } cellAsked;
    int delivering = 0;  // DeliverEdit calls running
    std::wstring shown;
    std::vector<int> columnWidths;  // at 96 DPI
    // The rows being removed, first and last.
    int removingFirst = -1;
    int removingLast = -1;
    int inserting = -1;
    // The selection is being moved past an inserted row: the same row stays
    // selected, so the list reports no change.
    bool shiftingSelection = false;
};

// Notes Esc in the in-place editor, which ends the edit as a cancel.
LRESULT CALLBACK WatchEditor(HWND editor, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR cancelled) {
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) *reinterpret_cast<bool*>(cancelled) = true;
    if (message == WM_NCDESTROY) RemoveWindowSubclass(editor, WatchEditor, 0);
    return DefSubclassProc(editor, message, wParam, lParam);
}

// What the list window does before the control: the column the pointer
// presses on, the cell editor's end when its cell moves, and the popup menu.
LRESULT CALLBACK ListProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
    NativeListView& native = *reinterpret_cast<NativeListView*>(data);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN: {
            const ListCell cell = CellAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (cell.row >= 0) native.column = cell.column;
            break;
        }
        case WM_VSCROLL:
        case WM_HSCROLL:
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
            native.cellEditor.Accept();
            break;
        case WM_NOTIFY:
            // Columns that change width move the cells after them.
            switch (reinterpret_cast<NMHDR*>(lParam)->code) {
                case HDN_BEGINTRACKW:
                case HDN_BEGINTRACKA:
                case HDN_ITEMCHANGINGW:
                case HDN_ITEMCHANGINGA:
                    native.cellEditor.Accept();
                    break;
                default:
                    break;
            }
            break;
        case WM_CONTEXTMENU:
            // The list sends it itself after a right click, the row under the
            // pointer selected by then; DefWindowProc for the Menu key and
            // for Shift+F10, with -1, -1 for the place.
            if (reinterpret_cast<HWND>(wParam) == hwnd && native.ShowMenu(lParam)) return 0;
            break;
        case WM_SETFOCUS: {
            // Coming to the list from the keyboard the user is on a row, as
            // a screen reader says: the first when none has the focus yet,
            // not selected. A click puts the user on its own row.
            const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
            const bool clicked = Down(VK_LBUTTON) || Down(VK_RBUTTON);
            if (!clicked && native.list->ShownCount() > 0 && NextItem(hwnd, LVNI_FOCUSED) < 0) {
                SetState(hwnd, 0, LVIS_FOCUSED);
            }
            return result;
        }
        case WM_DESTROY:
            native.cellEditor.Discard();
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, ListProcedure, 0);
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

NativeListView& NativeList(const TListView* list) {
    return static_cast<NativeListView&>(list->Native());
}

}  // namespace

TListView::TListView(TWinControl* parent)
    : TWinControl(parent,
                  std::make_unique<NativeListView>(
                      CreateChild(WC_LISTVIEWW,
                                  LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS |
                                      LVS_OWNERDATA | WS_TABSTOP | WS_CLIPCHILDREN,
                                  WS_EX_CLIENTEDGE, parent),
                      this)) {
    SendMessageW(Native().hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                 LVS_EX_FULLROWSELECT);
}

TListView::~TListView() {
    // An edit still open is not the user's to keep once the list goes (the
    // form finishes it first when it closes).
    NativeList(this).cellEditor.Discard();
    // The window goes first, while the rows and OnChange it may still reach exist.
    DestroyWindow(Native().hwnd);
    Native().hwnd = nullptr;
}

void TListView::AddColumn(const TListColumn& column) {
    NativeListView& native = NativeList(this);
    std::wstring caption = Widen(std::string(column.caption));
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    header.pszText = &caption[0];
    header.cx = Scaled(column.width, DpiOf(native.hwnd));
    header.iSubItem = static_cast<int>(native.columnWidths.size());
    SendMessageW(native.hwnd, LVM_INSERTCOLUMNW, native.columnWidths.size(),
                 reinterpret_cast<LPARAM>(&header));
    native.columnWidths.push_back(column.width);
}

int TListView::ItemIndex() const {
    return static_cast<int>(
        SendMessageW(Native().hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void TListView::SetItemIndex(int index) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(Native().hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(&state));
    if (index < 0 || index >= ShownCount()) return;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(Native().hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&state));
}

bool TListView::IsEditing() const {
    return NativeList(this).cellEditor.IsOpen() ||
           SendMessageW(Native().hwnd, LVM_GETEDITCONTROL, 0, 0) != 0;
}

void TListView::BeginAppendRows(int, int) {}

void TListView::EndAppendRows() {
    // One message for a whole fill: the control only learns how many rows there are.
    SendMessageW(Native().hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(ShownCount()),
                 LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

void TListView::BeginRemoveRows(int first, int last) {
    NativeListView& native = NativeList(this);
    native.removingFirst = first;
    native.removingLast = last;
}

void TListView::EndRemoveRows() {
    NativeListView& native = NativeList(this);
    const int first = native.removingFirst;
    const int last = native.removingLast;
    native.removingFirst = native.removingLast = -1;
    const int count = last - first + 1;
    HWND hwnd = native.hwnd;
    if (count == 1) {
        // The control shifts its selection and focus past the removed row itself.
        SendMessageW(hwnd, LVM_DELETEITEM, static_cast<WPARAM>(first), 0);
    } else {
        // Many rows at once: the count is set, and the selection and focus
        // are moved up past the removed rows by hand, or dropped with their
        // row, as LVM_DELETEITEM does for one.
        const int selected = NextItem(hwnd, LVNI_SELECTED);
        const int focused = NextItem(hwnd, LVNI_FOCUSED);
        if (selected >= first && selected <= last) ClearState(hwnd, selected, LVIS_SELECTED);
        if (focused >= first && focused <= last) ClearState(hwnd, focused, LVIS_FOCUSED);
        native.shiftingSelection = true;
        SendMessageW(hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(ShownCount()), LVSICF_NOSCROLL);
        if (focused > last) SetState(hwnd, focused - count, LVIS_FOCUSED);
        if (selected > last) SetState(hwnd, selected - count, LVIS_SELECTED);
        native.shiftingSelection = false;
    }
    // The rows below them move up. An open cell editor among them ends as a
    // click elsewhere would end it, for its row's new place; with nothing
    // kept when its row is one of those gone.
    CellEditor& editor = native.cellEditor;
    if (!editor.IsOpen() || editor.Row() < first) return;
    if (editor.Row() <= last) {
        editor.Cancel();
        return;
    }
    editor.MoveTo(editor.Row() - count);
    editor.Accept();
}

void TListView::PostEditDelivery() {
    PostToControl(Native().hwnd);
}

void TListView::CommitEditor() {
    NativeList(this).cellEditor.Accept();
    // Enter, sent straight to the editor, ends the edit as the user's Enter
    // does: the control reports it (LVN_ENDLABELEDITW) before the call returns.
    if (HWND editor =
            reinterpret_cast<HWND>(SendMessageW(Native().hwnd, LVM_GETEDITCONTROL, 0, 0))) {
        SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
    }
}

void TListView::RowsChanged(int first, int last) {
    SendMessageW(Native().hwnd, LVM_REDRAWITEMS, static_cast<WPARAM>(first), last);
}

void TListView::BeginInsertRow(int row) {
    NativeList(this).inserting = row;
}

void TListView::EndInsertRow() {
    // Microsoft documents LVM_INSERTITEM on an owner-data list as keeping
    // the selection in step, but Wine's only adds one to the count: the
    // selection and focus stay on the same indices, now another row, and
    // nothing is drawn again. So the count is set here, which draws every
    // row on the screen again, and the selection and focus are moved past
    // the new row by hand, the same on every system.
    NativeListView& native = NativeList(this);
    const int row = native.inserting;
    native.inserting = -1;
    HWND hwnd = native.hwnd;
    const int selected = NextItem(hwnd, LVNI_SELECTED);
    const int focused = NextItem(hwnd, LVNI_FOCUSED);
    SendMessageW(hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(ShownCount()), LVSICF_NOSCROLL);
    native.shiftingSelection = true;
    if (focused >= row) SetState(hwnd, focused + 1, LVIS_FOCUSED);
    if (selected >= row) SetState(hwnd, selected + 1, LVIS_SELECTED);
    native.shiftingSelection = false;
    // The rows from here on moved down: an open cell editor among them
    // ends, as for a removal.
    CellEditor& editor = native.cellEditor;
    if (!editor.IsOpen() || editor.Row() < row) return;
    editor.MoveTo(editor.Row() + 1);
    editor.Accept();
}

void TListView::OpenEditor(int row, int column) {
    NativeListView& native = NativeList(this);
    HWND hwnd = native.hwnd;
    CommitEditor();
    SetFocus();
    if (ItemIndex() != row) SetItemIndex(row);
    SendMessageW(hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    native.column = column;
    if (column == 0) {
        native.labelEditAsked = true;
        SendMessageW(hwnd, LVM_EDITLABELW, static_cast<WPARAM>(row), 0);
        native.labelEditAsked = false;
        return;
    }
    native.cellEditor.Open(hwnd, row, column, Widen(Rows().Text(row, column)),
                           ColumnCaption(hwnd, column));
}
