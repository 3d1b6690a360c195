// The three things a user does in the window: add a student, delete one by
// number, and see the number of the selected student.
#include <cstring>

#include "Cp949.h"
#include "Dialogs.h"
#include "Unit1.h"

namespace {

// Stores `text` in the record's name as code page 949 bytes. A name that code
// page 949 cannot hold, that needs more than 99 bytes, or that holds a NUL
// (which would end it early) is refused rather than cut, which could split a
// character or silently change the name.
bool StoreName(StudentRecord& record, const AnsiString& text) {
    if (text.str().find('\0') != std::string::npos) return false;
    const std::optional<std::string> bytes = EncodeCp949(text.str());
    if (!bytes) return false;
    const std::size_t length = std::strlen(bytes->c_str());
    if (length >= sizeof(record.name)) return false;
    std::memcpy(record.name, bytes->c_str(), length + 1);
    return true;
}

}  // namespace

void TForm1::BitBtn1Click(TObject*) {
    StudentRecord record;
    record.no = EditNo->Text().ToIntDef(0);
    const bool nameFits = StoreName(record, EditName->Text());
    record.age = EditAge->Text().ToIntDef(0);
    record.used = 1;

    if (record.no == 0 || !nameFits || record.name[0] == '\0' || record.age == 0) {
        ShowMessage("제대로 입력하시오.");
        return;
    }
    if (students.Find(record.no) != -1) {
        ShowMessage("이미 있는 학번이오");
        return;
    }
    if (students.Add(record) == -1) {
        ShowMessage("overflow");
        return;
    }
    AddListItem(record);
}

void TForm1::BitBtn2Click(TObject*) {
    const int no = EditNo2->Text().ToIntDef(0);
    const std::int32_t slot = students.Find(no);
    if (slot == -1) {
        ShowMessage("없는 학번이오");
        return;
    }
    // Only the row of this slot goes: rows of duplicate numbers (which only a
    // file can hold) are in slot order, and Find gave the lowest slot. The row
    // goes before the slot is cleared, so a change notification it raises
    // still finds the student.
    DeleteRowOf(slot);
    students.Remove(slot);
}

void TForm1::LV1Change(TObject*, TListItem*, TItemChange) {
    // Always the selected row, whichever row changed.
    const int index = LV1->ItemIndex();
    if (index < 0) return;
    const std::int32_t slot =
        students.Find(static_cast<std::int32_t>(LV1->Items.Item(index).Data()));
    if (slot == -1) return;
    const StudentRecord& record = students.data[slot];
    const std::string_view name = record.Name();
    LNo->SetCaption(AnsiString(DecodeCp949(name.data(), name.size())) + " 의 학번은 " +
                    AnsiString(record.no));
}
