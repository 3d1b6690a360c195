// Students to and from a spreadsheet through the clipboard: the selected
// student or the whole list copied as spreadsheet rows, and rows copied in a
// spreadsheet pasted in as new students, all of them or none.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "Clipboard.h"
#include "ClipboardRows.h"
#include "Cp949Cache.h"
#include "Dialogs.h"
#include "ListUpdate.h"
#include "Outcomes.h"
#include "PasteWords.h"
#include "Unit1.h"

namespace {

// More than a clipboard is fit to carry, and than a spreadsheet pastes in
// good time: the file export is the way for a register this large.
constexpr std::int32_t kMostCopied = 100000;
// The problems a refused paste names; the rest are counted.
constexpr std::size_t kProblemsShown = 5;

void Put(const ClipboardRows& rows) {
    if (!PutOnClipboard(rows.Text(), rows.Html())) {
        ShowMessage("클립보드를 쓸 수 없소. 다른 프로그램이 쓰고 있는지 보시오.");
    }
}

// `held` merged into `pasted`'s problems by line, the first few kept.
std::vector<PasteProblem> Merged(const PastedRows& pasted, std::vector<PasteProblem> held) {
    std::vector<PasteProblem> merged;
    std::merge(pasted.problems.begin(), pasted.problems.end(), held.begin(), held.end(),
               std::back_inserter(merged),
               [](const PasteProblem& a, const PasteProblem& b) { return a.line < b.line; });
    if (merged.size() > kProblemsShown) merged.resize(kProblemsShown);
    return merged;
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
    Cp949Cache codec;
    const PastedRows pasted =
        ReadPastedRows(text ? *text : std::string(),
                       [&codec](std::string_view utf8) { return codec.Encode(utf8); },
                       kProblemsShown);
    std::vector<PasteProblem> held;
    for (std::size_t i = 0; i < pasted.students.size(); ++i) {
        const std::int32_t number = pasted.students[i].no;
        if (students.Find(number) != -1) held.push_back(NumberHeld(pasted.lines[i], number));
    }
    const std::size_t problems = pasted.problemCount + held.size();
    if (problems > 0) {
        ShowMessage(PasteRefusal(Merged(pasted, std::move(held)), problems));
        return;
    }
    const std::size_t count = pasted.students.size();
    if (count == 0) {
        ShowMessage("클립보드에 붙여넣을 학생이 없소.");
        return;
    }
    const std::int64_t room = static_cast<std::int64_t>(students.count) - students.Used();
    if (static_cast<std::int64_t>(count) > room) {
        ShowMessage("빈 칸이 모자라 붙여넣지 않았소. 붙여넣을 학생은 " + std::to_string(count) +
                    "명인데 빈 칸은 " + std::to_string(room) + "칸뿐이오.");
        return;
    }

    // All into the table, or, should memory run out, none.
    ChangeStep step{ChangeKind::Paste, {}};
    step.changes.reserve(count);
    try {
        for (const StudentRecord& record : pasted.students) {
            const std::int32_t slot = students.Add(record);
            if (slot == -1) throw std::logic_error("no empty slot for a pasted student");
            step.changes.push_back({slot, StudentRecord(), record, -1});
        }
    } catch (...) {
        for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
            students.Remove(change->slot);
        }
        throw;
    }
    std::vector<journal::SlotImage> images;
    images.reserve(count);
    for (const SlotChange& change : step.changes) images.push_back({change.slot, change.after});
    Journal(images);
    {
        const ListUpdate update(LV1->Items);
        for (SlotChange& change : step.changes) {
            change.rowKey = slotRows.KeyForAdded(change.slot);
            AppendRow(change.after, change.rowKey);
        }
    }
    history.Record(std::move(step));
    Announce(PastedWords(count));
}
