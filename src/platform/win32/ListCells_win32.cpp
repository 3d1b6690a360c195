// windows.h, through ListCells_win32.h, must come before commctrl.h.
#include "ListCells_win32.h"

#include <commctrl.h>

ListCell CellAt(HWND list, POINT point) {
    LVHITTESTINFO hit{};
    hit.pt = point;
    SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // Beside the last column a row is hit with no cell.
    if (hit.iItem < 0 || !(hit.flags & LVHT_ONITEM)) return ListCell{};
    return ListCell{hit.iItem, hit.iSubItem};
}

bool CellBounds(HWND list, int row, int column, RECT& bounds) {
    // For the caption LVIR_BOUNDS means the whole row; its label is its cell.
    bounds = RECT{column == 0 ? LVIR_LABEL : LVIR_BOUNDS, column, 0, 0};
    return SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(&bounds)) != FALSE;
}

RECT RowsArea(HWND list) {
    RECT area;
    GetClientRect(list, &area);
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    if (header && IsWindowVisible(header)) {
        RECT bounds;
        GetWindowRect(header, &bounds);
        MapWindowPoints(HWND_DESKTOP, list, reinterpret_cast<POINT*>(&bounds), 2);
        if (bounds.bottom > area.top) area.top = bounds.bottom;
    }
    return area;
}

POINT KeyboardMenuPoint(HWND list, int row) {
    const RECT rows = RowsArea(list);
    POINT point{rows.left, rows.top};
    RECT cell;
    if (row >= 0 && CellBounds(list, row, 0, cell)) {
        const POINT middle{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        // Indented by a row's height, as a pointer's tip would sit in it.
        const int height = cell.bottom - cell.top;
        if (PtInRect(&rows, middle)) point = POINT{cell.left + height, cell.bottom};
    }
    ClientToScreen(list, &point);
    return point;
}

std::wstring ColumnCaption(HWND list, int column) {
    wchar_t text[256] = {};
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT;
    header.pszText = text;
    header.cchTextMax = 256;
    if (!SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                      reinterpret_cast<LPARAM>(&header))) {
        return std::wstring();
    }
    // The control may answer with a text of its own instead of filling ours.
    return header.pszText ? header.pszText : text;
}
