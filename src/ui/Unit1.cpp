// The main form's life: the table is read when the window opens and written
// back when it closes.
#include "Unit1.h"

#include <iostream>

#include "Cp949.h"
#include "Dialogs.h"

CStudent students(100);
TForm1* Form1 = nullptr;

namespace {

const char kDataFile[] = "Student.dat";

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {}

void TForm1::AddListItem(const StudentRecord& record) {
    const std::string_view name = record.Name();
    TListItem item = LV1->Items.Add();
    item.SetCaption(DecodeCp949(name.data(), name.size()));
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
