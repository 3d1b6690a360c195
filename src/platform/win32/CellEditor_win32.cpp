// windows.h, through CellEditor_win32.h, must come before commctrl.h.
#include "CellEditor_win32.h"

#include <commctrl.h>

#include "Annotation_win32.h"
#include "ListCells_win32.h"
#include "NativeControl_win32.h"

namespace {

// Marks a cell editor, for the message loop's question whether a box is one.
const wchar_t kCellEditorProperty[] = L"StudentRegister.CellEditor";

}  // namespace

void CellEditor::Open(HWND list, int row, int column, const std::wstring& text,
                      const std::wstring& name) {
    Accept();
    RECT cell;
    if (!CellBounds(list, row, column, cell)) return;
    // A child of the list, as the list's own label editor is: it is clipped
    // to the list and goes with it.
    HWND editor =
        CreateWindowExW(0, WC_EDITW, text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, cell.left,
                        cell.top, cell.right - cell.left, cell.bottom - cell.top, list, nullptr,
                        GetModuleHandleW(nullptr), nullptr);
    if (!editor) return;
    SendMessageW(editor, WM_SETFONT, static_cast<WPARAM>(SendMessageW(list, WM_GETFONT, 0, 0)),
                 FALSE);
    SetPropW(editor, kCellEditorProperty, reinterpret_cast<HANDLE>(1));
    SetWindowSubclass(editor, Procedure, 0, reinterpret_cast<DWORD_PTR>(this));
    // An edit box has no name of its own: a reader says which column it edits.
    AnnotateName(editor, name);
    hwnd_ = editor;
    row_ = row;
    column_ = column;
    SendMessageW(editor, EM_SETSEL, 0, -1);
    ShowWindow(editor, SW_SHOW);
    SetFocus(editor);
}

void CellEditor::End(bool commit, bool refocus) {
    HWND editor = hwnd_;
    if (!editor) return;
    // Cleared first: the editor losing the focus below is no second end.
    hwnd_ = nullptr;
    if (commit) commit_(row_, column_, WindowText(editor));
    if (refocus && GetFocus() == editor) SetFocus(GetParent(editor));
    DestroyWindow(editor);
}

LRESULT CALLBACK CellEditor::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self) {
    CellEditor& editor = *reinterpret_cast<CellEditor*>(self);
    switch (message) {
        case WM_GETDLGCODE:
            // Enter and Esc are the editor's, also where a dialog manager looks.
            return DefSubclassProc(hwnd, message, wParam, lParam) | DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN) {
                editor.Accept();
                return 0;
            }
            if (wParam == VK_ESCAPE) {
                editor.Cancel();
                return 0;
            }
            break;
        case WM_CHAR:
            // The characters of Enter and Esc (and Ctrl+Enter), which a
            // one-line box would answer with a beep.
            if (wParam == L'\r' || wParam == L'\n' || wParam == 0x1B) return 0;
            break;
        case WM_KILLFOCUS: {
            // The focus is on its way elsewhere: it is not taken back.
            const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
            if (editor.hwnd_ == hwnd) editor.End(true, false);
            return result;
        }
        case WM_NCDESTROY:
            // Destroyed with its list: nothing is left to end.
            if (editor.hwnd_ == hwnd) editor.hwnd_ = nullptr;
            RemovePropW(hwnd, kCellEditorProperty);
            RemoveWindowSubclass(hwnd, Procedure, 0);
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

bool IsListEditor(HWND hwnd) {
    HWND parent = hwnd ? GetParent(hwnd) : nullptr;
    if (!parent) return false;
    if (GetPropW(hwnd, kCellEditorProperty)) return true;
    wchar_t className[32] = {};
    GetClassNameW(parent, className, 32);
    return lstrcmpW(className, WC_LISTVIEWW) == 0 &&
           reinterpret_cast<HWND>(SendMessageW(parent, LVM_GETEDITCONTROL, 0, 0)) == hwnd;
}
