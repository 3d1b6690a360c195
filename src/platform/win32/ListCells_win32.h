#pragma once

#include <windows.h>

#include <string>

// Where things are in a report list view, in the list's client pixels: the
// control's own answers, so they hold at any scale.

struct ListCell {
    int row = -1;  // -1: not on a row
    int column = 0;
};

// The cell under `point`.
ListCell CellAt(HWND list, POINT point);
// The bounds of the cell of `row` in `column`; false when the list has none.
bool CellBounds(HWND list, int row, int column, RECT& bounds);
// The part of the client area that shows rows: below the header.
RECT RowsArea(HWND list);
// Where a popup menu asked for from the keyboard opens, on the screen: under
// the caption of `row` when it is in view, else the rows' top left corner.
POINT KeyboardMenuPoint(HWND list, int row);
// The header's text of `column`.
std::wstring ColumnCaption(HWND list, int column);
