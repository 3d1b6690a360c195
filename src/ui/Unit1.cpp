// The main form's life: the table is read when the window opens and written
// back when it closes, without ever overwriting what the user has not seen.
#include "Unit1.h"

#include "Cp949.h"
#include "Dialogs.h"
#include "Report.h"
#include "UnsavedCopy.h"

CStudent students(100);
TForm1* Form1 = nullptr;

namespace {

const char kDataFile[] = "Student.dat";

const char kUnreadQuestion[] = "Student.dat 파일을 읽지 못하였었소. 지금 내용으로 덮어쓰겠소?";
const char kChangedQuestion[] = "Student.dat 파일이 그 사이에 바뀌었소. 지금 내용으로 덮어쓰겠소?";

// Holds back the list's changes for a scope, however the scope is left.
class ListUpdate {
public:
    explicit ListUpdate(TListItems& items) : items_(items) { items_.BeginUpdate(); }
    ~ListUpdate() { items_.EndUpdate(); }
    ListUpdate(const ListUpdate&) = delete;
    ListUpdate& operator=(const ListUpdate&) = delete;

private:
    TListItems& items_;
};

AnsiString NotSaved(const std::string& name, const std::string& reason) {
    return AnsiString(name) + " 파일에 저장하지 못하였소.\n" + reason;
}

AnsiString SavedBeside(const std::string& name) {
    return AnsiString("지금 내용은 ") + name + " 파일에 저장하였소.";
}

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {}

void TForm1::AddListItem(const StudentRecord& record) {
    // The Add command refused a number the table held already, so the
    // student's slot is the one its number finds.
    AppendRow(record, slotRows.KeyForAdded(students.Find(record.no)));
}

void TForm1::AppendRow(const StudentRecord& record, std::int64_t key) {
    // The row reaches the screen whole, in one change of the list.
    const ListUpdate update(LV1->Items);
    TListItem item = LV1->Items.Add(key);
    // The list keeps the stored bytes and decodes them when the row is shown.
    item.SetCaptionCp949(record.name, sizeof(record.name));
    item.SubItems().Add(AnsiString(record.age));
    item.SetData(record.no);
}

void TForm1::DeleteRowOf(std::int32_t slot) {
    const int row = LV1->Items.IndexOfKey(slotRows.KeyOf(slot));
    if (row >= 0) LV1->Items.Item(row).Delete();
    slotRows.Forget(slot);
}

std::int32_t TForm1::SlotOfRow(int row) const {
    if (row < 0 || row >= LV1->Items.Count()) return -1;
    return slotRows.SlotOf(LV1->Items.Item(row).Key());
}

void TForm1::FormCreate(TObject*) {
    // Before anything is read: a second window on the same register would
    // lose one window's work when both close.
    if (hold.Take(kDataFile).status == HoldStatus::HeldElsewhere) {
        state = RegisterState::Refused;
        ShowMessage("Student.dat 파일은 다른 창에서 쓰고 있소.");
        Application->Terminate();
        return;
    }
    if (!Cp949Available()) {
        ShowMessage(
            "이 컴퓨터에는 코드 페이지 949 변환기가 없소.\n"
            "영문 이름만 넣을 수 있고, 한글 이름은 읽지 못하오.");
        // Ended while that was showing: nothing is read, so nothing is kept.
        if (Application->Terminated()) return;
    }

    const LoadResult loaded = students.Load(kDataFile);
    stamp = loaded.stamp;
    if (loaded.status == LoadStatus::Failed) {
        // The table keeps its empty slots; closing will not overwrite the file unasked.
        state = RegisterState::ReadFailed;
        ShowMessage(AnsiString("Student.dat 파일을 읽지 못하였소.\n") + loaded.reason);
    } else {
        state = RegisterState::Read;
    }
    // A register of a million students fills the list in one change, into
    // room made for all of them at once. Each row is keyed by its slot.
    slotRows.StartAbove(students.count);
    LV1->Items.Reserve(students.Used());
    const ListUpdate update(LV1->Items);
    for (std::int32_t i = 0; i < students.count; ++i) {
        if (students.data[i].used != 0) AppendRow(students.data[i], i);
    }
}

bool TForm1::HasWorkToKeep() const {
    return state == RegisterState::Read || state == RegisterState::ReadFailed;
}

const char* TForm1::OverwriteQuestion() const {
    if (state == RegisterState::ReadFailed) return kUnreadQuestion;
    // Replaced, rewritten, removed or created by another program meanwhile.
    if (state == RegisterState::Read && StampOf(kDataFile) != stamp) return kChangedQuestion;
    return nullptr;
}

void TForm1::FormClose(TObject*, TCloseAction& Action) {
    if (!HasWorkToKeep()) return;
    if (const char* question = OverwriteQuestion()) {
        const bool overwrite = AskYesNo(question);
        // Ended while asking: the end of the program has kept the register already.
        if (Application->Terminated()) return;
        if (!overwrite) {
            KeepBeside(Action);
            return;
        }
        // The user has seen what is there now; should the save fail and the
        // file change again before the next close, that is asked again.
        state = RegisterState::Read;
        stamp = StampOf(kDataFile);
    }
    const SaveResult saved = students.Save(kDataFile);
    if (saved) {
        state = RegisterState::Read;
        stamp = saved.stamp;
        return;
    }
    const bool endAnyway =
        AskYesNo(NotSaved(kDataFile, saved.reason) + "\n저장하지 않고 끝내겠소?");
    if (!endAnyway && !Application->Terminated()) {
        Action = TCloseAction::None;  // the user may mend the cause and close again
    }
}

void TForm1::KeepBeside(TCloseAction& Action) {
    const UnsavedCopy copy = SaveUnsavedCopy(students, kDataFile);
    if (copy.saved) {
        // The window closes with its register kept: the end of the program,
        // should it come while this shows, has nothing left to do.
        state = RegisterState::KeptBeside;
        ShowMessage(SavedBeside(copy.name));
        return;
    }
    const bool endAnyway =
        AskYesNo(NotSaved(copy.name, copy.saved.reason) + "\n저장하지 않고 끝내겠소?");
    if (!endAnyway && !Application->Terminated()) Action = TCloseAction::None;
}

void TForm1::FormEndSession(TObject*) {
    // Nobody is there to answer a question: what may not be overwritten, or
    // cannot be, goes beside "Student.dat", and the report says what happened.
    if (!HasWorkToKeep()) return;
    if (const char* question = OverwriteQuestion()) {
        ReportUnattended(question == kUnreadQuestion
                             ? "Student.dat 파일을 읽지 못하였었소. 덮어쓰지 않았소."
                             : "Student.dat 파일이 그 사이에 바뀌었소. 덮어쓰지 않았소.");
        KeepBesideUnasked();
        return;
    }
    const SaveResult saved = students.Save(kDataFile);
    if (saved) {
        state = RegisterState::Read;
        stamp = saved.stamp;
        return;
    }
    ReportUnattended(NotSaved(kDataFile, saved.reason));
    KeepBesideUnasked();
}

void TForm1::KeepBesideUnasked() {
    const UnsavedCopy copy = SaveUnsavedCopy(students, kDataFile);
    ReportUnattended(copy.saved ? SavedBeside(copy.name) : NotSaved(copy.name, copy.saved.reason));
}
