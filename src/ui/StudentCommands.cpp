// The three things a user does in the window: add a student, delete one by
// number, and see the number of the selected student.
#include "Cp949.h"
#include "Dialogs.h"
#include "Outcomes.h"
#include "StudentName.h"
#include "StudentRules.h"
#include "Unit1.h"

void TForm1::BitBtn1Click(TObject*) {
    StudentRecord record;
    const bool numberFits = ReadStudentNumber(EditNo->Text().str(), record.no);
    const bool nameFits = StoreName(record, EditName->Text());
    const bool ageFits = ReadStudentNumber(EditAge->Text().str(), record.age);
    record.used = 1;

    if (!numberFits || !nameFits || !ageFits) {
        ShowMessage("제대로 입력하시오.");
        return;
    }
    if (students.Find(record.no) != -1) {
        ShowMessage("이미 있는 학번이오");
        return;
    }
    const std::int32_t slot = students.Add(record);
    if (slot == -1) {
        ShowMessage("overflow");
        return;
    }
    Journal(SlotsNow(slot));
    AddListItem(record);
    history.Record({ChangeKind::Add, {{slot, StudentRecord(), record, slotRows.KeyOf(slot)}}, {}});
    Announce(AddedWords(record));
}

void TForm1::BitBtn2Click(TObject*) {
    const int no = EditNo2->Text().ToIntDef(0);
    const std::int32_t slot = students.Find(no);
    if (slot == -1) {
        ShowMessage("없는 학번이오");
        return;
    }
    // Only the row of this slot goes: rows of duplicate numbers (which only a
    // file can hold) are in slot order, and Find gave the lowest slot.
    DeleteStudentAt(slot);
}

void TForm1::LV1DeleteKey(TObject*, TListItem* Item) {
    const std::int32_t slot = SlotOfRow(Item->Index());
    if (slot == -1) return;
    DeleteStudentAt(slot);
}

void TForm1::DeleteStudentAt(std::int32_t slot) {
    // The row goes before the slot is cleared, so a change notification it
    // raises still finds the student; the journal has the slot as it will
    // be, empty.
    Journal({{slot, StudentRecord()}});
    const StudentRecord deleted = students.data[slot];
    const std::int64_t key = slotRows.KeyOf(slot);
    DeleteRowOf(slot);
    students.Remove(slot);
    history.Record({ChangeKind::Delete, {{slot, deleted, StudentRecord(), key}}, {}});
    Announce(DeletedWords(deleted));
}

void TForm1::LV1Change(TObject*, TListItem*, TItemChange) {
    // Always the selected row, whichever row changed.
    const int index = LV1->ItemIndex();
    if (index < 0) return;
    const std::int32_t slot =
        students.Find(static_cast<std::int32_t>(LV1->Items.Item(index).Data()));
    if (slot == -1) return;
    LNo->SetCaption(StatusText(students.data[slot]));
}

AnsiString TForm1::StatusText(const StudentRecord& record) {
    const std::string_view name = record.Name();
    return AnsiString(DecodeCp949(name.data(), name.size())) + " 의 학번은 " +
           AnsiString(record.no);
}
