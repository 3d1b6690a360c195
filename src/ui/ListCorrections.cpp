// A name or an age edited in place in the list corrects that row's student:
// the new value passes the rules of one typed for Add and goes into the
// record, or the row keeps the stored value and the user is told.
#include "Dialogs.h"
#include "Outcomes.h"
#include "StudentName.h"
#include "StudentRules.h"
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
    history.Record({ChangeKind::Rename, {{slot, before, record, slotRows.KeyOf(slot)}}, {}});
    // Told first: the row's new caption brings the status line's news.
    Announce(RenamedWords(before, record));
    ShowChangedRecord(slot, before, record);
}

void TForm1::LV1SubItemEdited(TObject*, TListItem* Item, int SubItem, const AnsiString& S) {
    if (SubItem != 0) return;  // the age is the only column after the name
    const std::int32_t slot = SlotOfRow(Item->Index());
    if (slot == -1) return;
    StudentRecord& record = students.data[slot];
    const StudentRecord before = record;
    std::int32_t age = 0;
    if (!ReadStudentNumber(S.str(), age)) {
        ShowMessage("제대로 입력하시오.");
        return;
    }
    if (age == before.age) return;  // "020" for 20: nothing changes
    record.age = age;
    Journal(SlotsNow(slot));
    history.Record({ChangeKind::Age, {{slot, before, record, slotRows.KeyOf(slot)}}, {}});
    Announce(AgeChangedWords(before, record));
    ShowChangedRecord(slot, before, record);
}
