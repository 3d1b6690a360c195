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
    ChangeStep step{kind, {}};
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
            step.changes.reserve(count);
            try {
                for (const StudentRecord& record : rows.students) {
                    if (step.changes.size() % kAddsPerProgress == 0) {
                        progress.Reached(step.changes.size(), count);
                    }
                    const std::int32_t slot = students.Add(record);
                    if (slot == -1) throw std::logic_error("no empty slot for an added student");
                    step.changes.push_back({slot, StudentRecord(), record, -1});
                }
                std::vector<std::int32_t> slots;
                slots.reserve(count);
                for (const SlotChange& change : step.changes) slots.push_back(change.slot);
                recorded = RecordSlotsInJournal(slots);
            } catch (...) {
                for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
                    students.Remove(change->slot);
                }
                step.changes.clear();
                throw;
            }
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
    if (step.changes.empty()) {
        ShowMessage(NoRoomWords(kind, count, room));
        return;
    }
    TellJournal(recorded);
    {
        const ListUpdate update(LV1->Items);
        for (SlotChange& change : step.changes) {
            change.rowKey = slotRows.KeyForAdded(change.slot);
            AppendRow(change.after, change.rowKey);
        }
    }
    history.Record(std::move(step));
    Announce(kind == ChangeKind::Import ? ImportedWords(count) : PastedWords(count));
}
