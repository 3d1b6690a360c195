#include "ListFind_win32.h"

#include "CaptionSearch.h"
#include "TListView.h"
#include "Utf16.h"

LRESULT FindListRow(const TListView& list, const NMLVFINDITEMW& find) {
    const LVFINDINFOW& info = find.lvfi;
    // Only searches by text; a row's hidden data is not ours to search by.
    if (!(info.flags & (LVFI_STRING | LVFI_PARTIAL)) || !info.psz) return -1;
    CaptionSearch how;
    how.wholeCaption = !(info.flags & LVFI_PARTIAL);
    how.wrap = (info.flags & LVFI_WRAP) != 0;
    const int row = FindCaption(list.Rows(), Narrow(info.psz), find.iStart, how);
    // Rows appended while the list is being filled are not the control's yet.
    return row < list.ShownCount() ? row : -1;
}
