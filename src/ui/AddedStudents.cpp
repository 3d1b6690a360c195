// Many students added at once, from the clipboard or from a file: all of
// them or none, as one step.
#include <algorithm>
#include <iterator>
#include <new>
#include <stdexcept>

#include "Dialogs.h"
#include "ListUpdate.h"
#include "Outcomes.h"
#include "PasteWords.h"
#include "Unit1.h"

namespace {

// The progress window hears of the adds this often.
constexpr std::size_t kAddsPerProgress = 4096;

// `held` merged into `rows`' problems by line, the first few kept.
std::vector<PasteProblem> Merged(const PastedRows& rows, std::vector<PasteProblem> held) {
    std::vector<PasteProblem> merged;
    std::merge(rows.problems.begin(), rows.problems.end(), held.begin(), held.end(),
               std::back_inserter(merged),
               [](const PasteProblem& a, const PasteProblem& b) { return a.line < b.line; });
    if (merged.size() > kProblemsShown) merged.resize(kProblemsShown);
    return merged;
}

}  // namespace

void TForm1::AddStudents(
    const std::function<PastedRows()>& read, ChangeKind kind, const WorkNotice& notice,
    const std::function<AnsiString(const std::vector<PasteProblem>&, std::size_t)>& refusal) {
    PastedRows rows;
    std::size_t count = 0;
    const std::int64_t room = static_cast<std::int64_t>(students.count) - students.Used();
    std::vector<PasteProblem> held;
    std::size_t heldCount = 0;
    ChangeStep step{kind, {}, {}};
    bool recorded = true;
    try {
        Application->RunLongWork(notice, [&](WorkProgress& progress) {
            rows = read();
            count = rows.students.size();
            for (std::size_t i = 0; i < count; ++i) {
                const std::int32_t number = rows.students[i].no;
                if (students.Find(number) == -1) continue;
                // The first few are named, the rest counted.
                if (held.size() < kProblemsShown) held.push_back(NumberHeld(rows.lines[i], number));
                ++heldCount;
            }
            if (rows.problemCount + heldCount > 0 || count == 0 ||
                static_cast<std::int64_t>(count) > room) {
                return;
            }
            // All into the table and the journal, or, should memory run out, none.
            AddedStudents& added = step.added;
            try {
                added.intoSlots.reserve(count);
                added.rowKeys.reserve(count);
                for (const StudentRecord& record : rows.students) {
                    if (added.intoSlots.size() % kAddsPerProgress == 0) {
                        progress.Reached(added.intoSlots.size(), count);
                    }
                    const std::int32_t slot = students.Add(record);
                    if (slot == -1) throw std::logic_error("no empty slot for an added student");
                    added.intoSlots.push_back(slot);
                }
                recorded = RecordSlotsInJournal(added.intoSlots);
            } catch (...) {
                for (auto slot = added.intoSlots.rbegin(); slot != added.intoSlots.rend(); ++slot) {
                    students.Remove(*slot);
                }
                added.intoSlots.clear();
                throw;
            }
            // The rows read are the step's records, not copied.
            added.records = std::move(rows.students);
        });
    } catch (const std::bad_alloc&) {
        // Nothing was added: the table was put back as it was.
        ShowMessage(OutOfMemoryWords(kind));
        return;
    }

    const std::size_t problems = rows.problemCount + heldCount;
    if (problems > 0) {
        ShowMessage(refusal(Merged(rows, std::move(held)), problems));
        return;
    }
    if (count == 0) {
        ShowMessage(NothingToAddWords(kind));
        return;
    }
    AddedStudents& added = step.added;
    if (added.intoSlots.empty()) {
        ShowMessage(NoRoomWords(kind, count, room));
        return;
    }
    TellJournal(recorded);
    {
        const ListUpdate update(LV1->Items);
        for (std::size_t i = 0; i < count; ++i) {
            added.rowKeys.push_back(slotRows.KeyForAdded(added.intoSlots[i]));
            AppendRow(added.records[i], added.rowKeys.back());
        }
    }
    history.Record(std::move(step));
    Announce(kind == ChangeKind::Import ? ImportedWords(count) : PastedWords(count));
}

void TForm1::ApplyAddedStep(const ChangeStep& step, bool forward) {
    // The table and the journal as long work, as when the students came.
    const AddedStudents& added = step.added;
    const std::size_t count = added.intoSlots.size();
    bool recorded = true;
    const WorkNotice notice{forward ? RedoingWords(step) : UndoingWords(step), AnsiString(), false};
    Application->RunLongWork(notice, [&](WorkProgress& progress) {
        for (std::size_t i = 0; i < count; ++i) {
            if (i % kAddsPerProgress == 0) progress.Reached(i, count);
            students.Put(added.intoSlots[i], forward ? added.records[i] : StudentRecord());
        }
        recorded = RecordSlotsInJournal(added.intoSlots);
    });
    TellJournal(recorded);
    if (!forward) {
        DeleteRowsOf(added.intoSlots);
        return;
    }
    const ListUpdate update(LV1->Items);
    for (std::size_t i = 0; i < count; ++i) {
        InsertRow(added.intoSlots[i], added.records[i], added.rowKeys[i]);
    }
}
