// Taking back the window's changes to the register, and making them again:
// each undo and redo is a change like the command's own, journaled before the
// list shows it, and told to a screen reader.
#include <string>

#include "Outcomes.h"
#include "Unit1.h"

void TForm1::FormKeyCommand(TObject*, FormCommand Command) {
    // An edit of a row in place ends first, as a click elsewhere ends it: it
    // is the change to take back when it is the last one.
    if (LV1->IsEditing()) LV1->FinishEditing();
    const bool forward = Command == FormCommand::Redo;
    const ChangeStep* step = forward ? history.Redo() : history.Undo();
    if (!step) return;
    ApplyStep(*step, forward);
    Announce(forward ? RedoneWords(*step) : UndoneWords(*step));
}

void TForm1::ApplyStep(const ChangeStep& step, bool forward) {
    if (!step.added.intoSlots.empty()) {
        ApplyAddedStep(step, forward);
        return;
    }
    // Made again in the order it was made, taken back in the reverse order.
    std::vector<journal::SlotImage> images;
    images.reserve(step.changes.size());
    auto each = [&](auto&& apply) {
        if (forward) {
            for (const SlotChange& change : step.changes) apply(change);
        } else {
            for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
                apply(*change);
            }
        }
    };
    each([&](const SlotChange& change) {
        images.push_back({change.slot, forward ? change.after : change.before});
    });
    Journal(images);
    each([&](const SlotChange& change) {
        const StudentRecord& from = forward ? change.before : change.after;
        const StudentRecord& to = forward ? change.after : change.before;
        if (from.used && !to.used) {
            // As a Delete: the row goes while the slot still holds the student.
            DeleteRowOf(change.slot);
            students.Put(change.slot, to);
        } else if (!from.used && to.used) {
            students.Put(change.slot, to);
            InsertRow(change.slot, to, change.rowKey);
        } else if (to.used) {
            students.Put(change.slot, to);
            ShowChangedRecord(change.slot, from, to);
        } else {
            students.Put(change.slot, to);
        }
    });
}

void TForm1::ShowChangedRecord(std::int32_t slot, const StudentRecord& from,
                               const StudentRecord& to) {
    // The status line shows the lowest slot of a number and keeps its text
    // when the selection goes: it follows when it shows this student.
    const bool shownInLNo = LNo->Caption() == StatusText(from) && students.Find(to.no) == slot;
    const int row = LV1->Items.IndexOfKey(slotRows.KeyOf(slot));
    if (row >= 0) {
        TListItem item = LV1->Items.Item(row);
        item.SetData(to.no);
        item.SubItems().SetString(0, AnsiString(to.age));
        item.SetCaptionCp949(to.name, sizeof(to.name));
    }
    if (shownInLNo) LNo->SetCaption(StatusText(to));
}

void TForm1::InsertRow(std::int32_t slot, const StudentRecord& record, std::int64_t key) {
    const std::string age = std::to_string(record.age);
    const ListRows::Cell cells[] = {
        {std::string_view(record.name, sizeof(record.name)), ListRows::Encoding::Cp949},
        {age, ListRows::Encoding::Utf8}};
    slotRows.Restore(slot, key);
    LV1->Items.Insert(key, record.no, cells, 2);
}
