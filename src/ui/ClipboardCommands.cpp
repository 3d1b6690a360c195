// Students to and from a spreadsheet through the clipboard: the selected
// student or the whole list copied as spreadsheet rows, and rows copied in a
// spreadsheet pasted in as new students, all of them or none.
#include <string_view>

#include "Clipboard.h"
#include "ClipboardRows.h"
#include "Cp949Cache.h"
#include "Dialogs.h"
#include "PasteWords.h"
#include "Unit1.h"

namespace {

// More than a clipboard is fit to carry, and than a spreadsheet pastes in
// good time: the file export is the way for a register this large.
constexpr std::int32_t kMostCopied = 100000;

void Put(const ClipboardRows& rows) {
    if (!PutOnClipboard(rows.Text(), rows.Html())) {
        ShowMessage("클립보드를 쓸 수 없소. 다른 프로그램이 쓰고 있는지 보시오.");
    }
}

}  // namespace

void TForm1::LV1CopyKey(TObject*) {
    const std::int32_t slot = SlotOfRow(LV1->ItemIndex());
    if (slot == -1) return;
    ClipboardRows rows(false);
    rows.Add(students.data[slot]);
    Put(rows);
}

void TForm1::MenuCopyAllClick(TObject*) {
    const int count = LV1->Items.Count();
    if (count > kMostCopied) {
        ShowMessage("학생이 " + std::to_string(kMostCopied) +
                    "명이 넘어 목록 전체를 클립보드에 담을 수 없소.\n"
                    "내보내기로 파일에 쓰시오.");
        return;
    }
    ClipboardRows rows(true);
    // In the order the list shows them.
    for (int row = 0; row < count; ++row) {
        const std::int32_t slot = SlotOfRow(row);
        if (slot != -1) rows.Add(students.data[slot]);
    }
    Put(rows);
}

void TForm1::LV1PasteKey(TObject*) {
    const std::optional<std::string> text = ClipboardText();
    AddStudents(
        [&text] {
            Cp949Cache codec;
            return ReadPastedRows(
                text ? *text : std::string(),
                [&codec](std::string_view utf8) { return codec.Encode(utf8); }, kProblemsShown);
        },
        ChangeKind::Paste, {"클립보드의 학생을 붙여넣고 있소.", AnsiString(), false}, PasteRefusal);
}
