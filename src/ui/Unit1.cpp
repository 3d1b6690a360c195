// The main form's life: the table is read when the window opens and written
// back when it closes.
#include "Unit1.h"

#include <iostream>

#include "Dialogs.h"

CStudent students(100);
TForm1* Form1 = nullptr;

namespace {

const char kDataFile[] = "Student.dat";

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

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {}

void TForm1::AddListItem(const StudentRecord& record) {
    // The row reaches the screen whole, in one change of the list.
    const ListUpdate update(LV1->Items);
    TListItem item = LV1->Items.Add();
    // The list keeps the stored bytes and decodes them when the row is shown.
    item.SetCaptionCp949(record.name, sizeof(record.name));
    item.SubItems().Add(AnsiString(record.age));
    item.SetData(record.no);
}

void TForm1::FormCreate(TObject*) {
    const LoadResult loaded = students.Load(kDataFile);
    if (loaded.status == LoadStatus::Failed) {
        // The table keeps its empty slots; closing will not overwrite the file unasked.
        loadFailed = true;
        ShowMessage(AnsiString("Student.dat 파일을 읽지 못하였소.\n") + loaded.reason);
    }
    // A register of a million students fills the list in one change, into
    // room made for all of them at once.
    int used = 0;
    for (std::int32_t i = 0; i < students.count; ++i) used += students.data[i].used != 0;
    LV1->Items.Reserve(used);
    const ListUpdate update(LV1->Items);
    for (std::int32_t i = 0; i < students.count; ++i) {
        if (students.data[i].used != 0) AddListItem(students.data[i]);
    }
}

void TForm1::FormClose(TObject*, TCloseAction& Action) {
    if (loadFailed) {
        if (!AskYesNo("Student.dat 파일을 읽지 못하였었소. 지금 내용으로 덮어쓰겠소?")) return;
        loadFailed = false;
    }
    const SaveResult saved = students.Save(kDataFile);
    if (saved) return;
    if (!AskYesNo(AnsiString("Student.dat 파일에 저장하지 못하였소.\n") + saved.reason +
                  "\n저장하지 않고 끝내겠소?")) {
        Action = TCloseAction::None;  // the user may mend the cause and close again
    }
}

void TForm1::FormEndSession(TObject*) {
    // Nobody is there to answer a question: a file that could not be read is
    // left as it is, and a failed save can only be reported on standard error.
    if (loadFailed) {
        std::cerr << "Student.dat 파일을 읽지 못하였었소. 덮어쓰지 않았소.\n";
        return;
    }
    const SaveResult saved = students.Save(kDataFile);
    if (!saved) std::cerr << "Student.dat 파일에 저장하지 못하였소.\n" << saved.reason << '\n';
}
