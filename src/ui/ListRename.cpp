// A name edited in place in the list renames that row's student: the new
// name passes the rules of a name typed for Add and goes into the record,
// or the row keeps the stored name and the user is told.
#include "Dialogs.h"
#include "Outcomes.h"
#include "StudentName.h"
#include "Unit1.h"

void TForm1::LV1Edited(TObject*, TListItem* Item, const AnsiString& S) {
    const std::int32_t slot = SlotOfRow(Item->Index());
    if (slot == -1) return;
    StudentRecord& record = students.data[slot];
    const StudentRecord before = record;
    if (!StoreName(record, S)) {
        ShowMessage("제대로 입력하시오.");
        return;
    }
    Journal(SlotsNow(slot));
    history.Record({ChangeKind::Rename, {{slot, before, record, slotRows.KeyOf(slot)}}});
    // Told first: the row's new caption brings the status line's news.
    Announce(RenamedWords(before, record));
    ShowChangedRecord(slot, before, record);
}
