// A name edited in place in the list renames that row's student: the new
// name passes the rules of a name typed for Add and goes into the record,
// or the row keeps the stored name and the user is told.
#include "Dialogs.h"
#include "StudentName.h"
#include "Unit1.h"

namespace {

// The slot that a row stands for, or -1. A file may hold one number in
// several slots; their rows are in slot order (a load lists the slots in
// order, and Delete takes the lowest slot and its row, the first), so the
// k-th row with a number stands for the k-th used slot with that number.
std::int32_t SlotOfRow(const TListItems& items, int row, const CStudent& table) {
    const std::intptr_t no = items.Item(row).Data();
    int earlierRows = 0;
    for (int i = 0; i < row; ++i) {
        if (items.Item(i).Data() == no) ++earlierRows;
    }
    for (std::int32_t slot = 0; slot < table.count; ++slot) {
        const StudentRecord& record = table.data[slot];
        if (record.used != 0 && record.no == no && earlierRows-- == 0) return slot;
    }
    return -1;
}

}  // namespace

void TForm1::LV1Edited(TObject*, TListItem* Item, const AnsiString& S) {
    const std::int32_t slot = SlotOfRow(LV1->Items, Item->Index(), students);
    if (slot == -1) return;
    StudentRecord& record = students.data[slot];
    // LNo shows the lowest slot of a number, and keeps its text when the
    // selection goes: it may show this student without its row selected.
    const bool shownInLNo =
        students.Find(record.no) == slot && LNo->Caption() == StatusText(record);
    if (!StoreName(record, S)) {
        ShowMessage("제대로 입력하시오.");
        return;
    }
    Item->SetCaptionCp949(record.name, sizeof(record.name));
    if (shownInLNo) LNo->SetCaption(StatusText(record));
}
