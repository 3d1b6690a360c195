#pragma once

// windows.h must come before commctrl.h.
#include <windows.h>

#include <commctrl.h>

class TListView;

// A virtual list leaves finding a row to its owner: the list view asks with
// LVN_ODFINDITEMW when the user types while the list has the focus (the
// letters typed so far, the row to start at, wrapping). The answer is the
// row, or -1 when none matches.
LRESULT FindListRow(const TListView& list, const NMLVFINDITEMW& find);
