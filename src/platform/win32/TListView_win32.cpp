// The list view on Win32: a virtual (owner-data) report list that asks for
// the text of the rows it shows, so rows live only in TListView.
// windows.h, through NativeControl_win32.h, must come before commctrl.h.
#include "NativeControl_win32.h"

#include <commctrl.h>

#include <vector>

#include "Dpi_win32.h"
#include "ListFind_win32.h"
#include "TListView.h"

namespace {

LRESULT CALLBACK WatchEditor(HWND editor, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR cancelled);

struct NativeListView : NativeControl {
    NativeListView(HWND hwnd, TListView* list) : NativeControl(hwnd), list(list) {}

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
            case LVN_KEYDOWN:
                // Keys typed in the in-place editor are the editor's and never come here.
                if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_DELETE) DeleteKey();
                break;
            case LVN_BEGINLABELEDITW:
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

    void Posted() override { list->DeliverEdit(); }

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
        NativeControl::ScaleTo(dpi);
        for (std::size_t column = 0; column < columnWidths.size(); ++column) {
            SendMessageW(hwnd, LVM_SETCOLUMNWIDTH, column, Scaled(columnWidths[column], dpi));
        }
    }

    TListView* list;
    HWND editor = nullptr;       // the in-place editor while a name is edited
    bool editCancelled = false;  // Esc was pressed in it
    std::wstring shown;
    std::vector<int> columnWidths;  // at 96 DPI
    int removing = -1;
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

NativeListView& NativeList(const TListView* list) {
    return static_cast<NativeListView&>(list->Native());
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

}  // namespace

TListView::TListView(TWinControl* parent)
    : TWinControl(parent, std::make_unique<NativeListView>(
                              CreateChild(WC_LISTVIEWW,
                                          LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                              LVS_EDITLABELS | LVS_OWNERDATA | WS_TABSTOP,
                                          WS_EX_CLIENTEDGE, parent),
                              this)) {
    SendMessageW(Native().hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                 LVS_EX_FULLROWSELECT);
}

TListView::~TListView() {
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
    return SendMessageW(Native().hwnd, LVM_GETEDITCONTROL, 0, 0) != 0;
}

void TListView::BeginAppendRows(int, int) {}

void TListView::EndAppendRows() {
    // One message for a whole fill: the control only learns how many rows there are.
    SendMessageW(Native().hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(ShownCount()),
                 LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

void TListView::BeginRemoveRow(int row) {
    NativeList(this).removing = row;
}

void TListView::EndRemoveRow() {
    // The control shifts its selection and focus past the removed row itself.
    NativeListView& native = NativeList(this);
    SendMessageW(native.hwnd, LVM_DELETEITEM, static_cast<WPARAM>(native.removing), 0);
    native.removing = -1;
}

void TListView::PostEditDelivery() {
    PostToControl(Native().hwnd);
}

void TListView::CommitEditor() {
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
}

void TListView::OpenEditor(int row, int column) {
    if (column != 0) return;
    SetFocus();
    SendMessageW(Native().hwnd, LVM_EDITLABELW, static_cast<WPARAM>(row), 0);
}
