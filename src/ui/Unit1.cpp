// The main form's life: the table is read when the window opens and written
// back when it closes, without ever overwriting what the user has not seen.
#include "Unit1.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <new>
#include <system_error>

#include "Cp949.h"
#include "DataFileName.h"
#include "Dialogs.h"
#include "ListUpdate.h"
#include "RecoveryNotice.h"
#include "Report.h"
#include "TableRows.h"
#include "UnsavedCopy.h"

namespace {

// The table a first run starts with, and a read that failed leaves.
const std::int32_t kFirstRunSlots = 100;

}  // namespace

CStudent students(kFirstRunSlots);
TForm1* Form1 = nullptr;

namespace {

AnsiString NotSaved(const std::string& name, const std::string& reason) {
    return AnsiString(name) + " 파일에 저장하지 못하였소.\n" + reason;
}

AnsiString SavedBeside(const std::string& name) {
    return AnsiString("지금 내용은 ") + name + " 파일에 저장하였소.";
}

// Where `file` is, for the progress window: the whole path, which says in
// which folder the register is.
AnsiString WholePath(const std::string& file) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(file, error);
    return AnsiString(error ? file : path.u8string());
}

WorkNotice Reading(const std::string& file) {
    return {AnsiString(file) + " 파일을 읽고 있소.", WholePath(file), true};
}

WorkNotice Writing(const std::string& file) {
    return {AnsiString(file) + " 파일에 저장하고 있소.", WholePath(file), false};
}

// How far a read or write has come, for the progress window; a read stops
// when the window asks.
FileProgress ProgressOf(WorkProgress& progress) {
    return [&progress](std::uint64_t done, std::uint64_t total) {
        progress.Reached(done, total);
        return !progress.StopAsked();
    };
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

void TForm1::DeleteRowsOf(const std::vector<std::int32_t>& slots) {
    std::vector<int> rows;
    rows.reserve(slots.size());
    for (const std::int32_t slot : slots) {
        const int row = LV1->Items.IndexOfKey(slotRows.KeyOf(slot));
        if (row >= 0) rows.push_back(row);
        slotRows.Forget(slot);
    }
    std::sort(rows.begin(), rows.end());
    // A run of adjacent rows at a time, from the last run up: the runs
    // before keep their places.
    for (std::size_t end = rows.size(); end > 0;) {
        std::size_t start = end - 1;
        while (start > 0 && rows[start - 1] == rows[start] - 1) --start;
        LV1->Items.DeleteRange(rows[start], rows[end - 1]);
        end = start;
    }
}

std::int32_t TForm1::SlotOfRow(int row) const {
    if (row < 0 || row >= LV1->Items.Count()) return -1;
    return slotRows.SlotOf(LV1->Items.Item(row).Key());
}

void TForm1::FormCreate(TObject*) {
    // Before anything is read: a second window on the same register would
    // lose one window's work when both close.
    const HoldResult held = hold.Take(kDataFile);
    if (held.HeldByOther()) {
        state = RegisterState::Refused;
        ShowMessage("Student.dat 파일은 다른 창에서 쓰고 있소.");
        Application->Terminate();
        return;
    }
    if (held.Unguarded()) {
        // Nothing keeps a second window away; the check of the file before
        // it is overwritten still guards the register.
        ShowMessage(
            "Student.dat 파일을 이 창이 맡아 두지 못하였소. 같은 파일을 다른 창에서 열지 마시오.");
        // Ended while that was showing: nothing is read, so nothing is kept.
        if (Application->Terminated()) return;
    }
    if (!Cp949Available()) {
        ShowMessage(
            "이 컴퓨터에는 코드 페이지 949 변환기가 없소.\n"
            "영문 이름만 넣을 수 있고, 한글 이름은 읽지 못하오.");
        if (Application->Terminated()) return;
    }

    // The file is read on a thread of its own, and the list's rows are made
    // on the thread that indexes its pieces as they come in, while the
    // window's thread answers the desktop and, when that takes long, shows
    // how far it has come.
    LoadResult loaded;
    JournalRecovery recovery;
    ListRows rows;
    const bool read = Application->RunLongWork(Reading(kDataFile), [&](WorkProgress& progress) {
        ReadRegister(progress, !held.Unguarded(), loaded, recovery, rows);
    });
    if (!read) {
        // Closed while the register was being read: nothing of the user's
        // is in the window yet, so nothing is written.
        state = RegisterState::NotRead;
        Application->Terminate();
        return;
    }
    if (loaded.status == LoadStatus::Failed) {
        ShowMessage(AnsiString("Student.dat 파일을 읽지 못하였소.\n") + loaded.reason);
    }
    LV1->Items.Fill(std::move(rows));
    TellRecovery(recovery);
    if (!Application->Terminated()) NoteToldOf(recovery, journal);
    if (!journal.Writing() && !Application->Terminated()) TellJournalStopped();
}

void TForm1::ReadRegister(WorkProgress& progress, bool held, LoadResult& loaded,
                          JournalRecovery& recovery, ListRows& rows) {
    const std::time_t now = std::time(nullptr);
    try {
        const PieceLoaded rowsOfPiece = [&rows](const StudentRecord* slots, std::int32_t first,
                                                std::int32_t last) {
            AppendRowsOf(rows, slots, first, last);
        };
        loaded = students.Load(kDataFile, ProgressOf(progress), rowsOfPiece);
        if (progress.StopAsked()) return;
        // Another window's journal is never changed: without the hold, the
        // journal is only read.
        recovery = RecoverJournal(kDataFile, loaded, students, journal, now, held);
        // The rows made from the file show the table, unless the table is
        // another: the one kept when the load failed, or one the journal changed.
        if (loaded.status != LoadStatus::Loaded ||
            recovery.outcome == JournalRecovery::Outcome::Replayed ||
            recovery.outcome == JournalRecovery::Outcome::ReplayedInPlace) {
            rows = ListRows();
            AppendRowsOf(rows, students.data, 0, students.count);
        }
    } catch (const std::exception& failure) {
        // Out of memory, say, while the journal was replayed or the rows
        // made: the table goes back to what it was before the read, and
        // the journal stays as it was found, for a start that can read it.
        journal.Abandon();
        rows = ListRows();
        students.SetSize(kFirstRunSlots);
        const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
        loaded = LoadResult{LoadStatus::Failed,
                            outOfMemory ? "not enough memory" : std::string(failure.what()),
                            {}};
        recovery = JournalRecovery{};
        if (JournalBeside(kDataFile)) recovery.outcome = JournalRecovery::Outcome::Waiting;
    }
    stamp = loaded.stamp;
    BeginWindowJournal(kDataFile, loaded, students, recovery, journal, now);
    // Each row is keyed by its slot.
    slotRows.StartAbove(students.count);
    // The table that failed to load keeps its empty slots; closing will not
    // overwrite the file unasked.
    state = loaded.status == LoadStatus::Failed ? RegisterState::ReadFailed : RegisterState::Read;
}

void TForm1::TellRecovery(const JournalRecovery& recovery) const {
    // This window's changes go beside the journal's name when that is taken.
    const std::string beside =
        journal.Writing() && journal.Name() != JournalName(kDataFile) ? journal.Name() : "";
    const AnsiString text = RecoveryNotice(recovery, beside);
    if (!text.IsEmpty()) ShowMessage(text);
}

void TForm1::TellJournalStopped() {
    if (journalStopTold) return;
    journalStopTold = true;
    ShowMessage(AnsiString("바꾼 내용을 그때그때 기록해 두지 못하오.\n") + journal.Failure() +
                "\n프로그램이 갑자기 끝나면 저장하지 않은 내용을 잃을 수 있소.");
}

void TForm1::Journal(const std::vector<journal::SlotImage>& changes) {
    TellJournal(RecordInJournal(changes));
}

bool TForm1::RecordInJournal(const std::vector<journal::SlotImage>& changes) {
    // Kept, and changed again: closing keeps the register again.
    if (state == RegisterState::Kept) state = stateBeforeKeep;
    return journal.Record(changes);
}

bool TForm1::RecordSlotsInJournal(const std::vector<std::int32_t>& slots) {
    if (state == RegisterState::Kept) state = stateBeforeKeep;
    return journal.RecordSlots(slots);
}

void TForm1::TellJournal(bool recorded) {
    if (!recorded && !journal.Writing()) TellJournalStopped();
    std::string rewritten;
    if (journal.TakeRewrittenNotice(rewritten) && !journalRewrittenTold) {
        journalRewrittenTold = true;
        ShowMessage(
            AnsiString("바꾼 내용을 기록하던 Student.dat.journal 파일이 없어졌거나 바뀌었소.\n"
                       "지금까지 바꾼 내용을 모두 ") +
            rewritten + " 파일에 새로 기록하였소.");
    }
}

std::vector<journal::SlotImage> TForm1::SlotsNow(std::int32_t slot) {
    return {{slot, students.data[slot]}};
}

bool TForm1::HasWorkToKeep() const {
    return state == RegisterState::Read || state == RegisterState::ReadFailed;
}

TForm1::Overwrite TForm1::OverwriteCheck(const FileStamp& now) const {
    if (state == RegisterState::ReadFailed) return Overwrite::Unread;
    // Replaced, rewritten, removed or created by another program meanwhile.
    if (state == RegisterState::Read && now != stamp) return Overwrite::Changed;
    return Overwrite::Allowed;
}

const char* TForm1::Question(Overwrite check) {
    return check == Overwrite::Unread
               ? "Student.dat 파일을 읽지 못하였었소. 지금 내용으로 덮어쓰겠소?"
               : "Student.dat 파일이 그 사이에 바뀌었소. 지금 내용으로 덮어쓰겠소?";
}

const char* TForm1::NotOverwritten(Overwrite check) {
    return check == Overwrite::Unread ? "Student.dat 파일을 읽지 못하였었소. 덮어쓰지 않았소."
                                      : "Student.dat 파일이 그 사이에 바뀌었소. 덮어쓰지 않았소.";
}

void TForm1::FormClose(TObject*, TCloseAction& Action) {
    LV1->FinishEditing();  // a name still being typed is taken before the register is kept
    KeepAtClose(Action);
    // The window goes: its journal with it, when its work is in a file.
    if (Action != TCloseAction::None) journal.End();
}

void TForm1::KeepAtClose(TCloseAction& Action) {
    if (!HasWorkToKeep()) return;
    bool overwrite = true;
    for (;;) {
        // What the user is asked about is the file as it is now; should it
        // change again while the question is open, that is asked anew.
        const FileStamp now = StampOf(kDataFile);
        const Overwrite check = OverwriteCheck(now);
        if (check == Overwrite::Allowed) break;
        overwrite = AskYesNo(Question(check));
        // Ended while asking: the end of the program has kept the register already.
        if (Application->Terminated()) return;
        if (!overwrite) break;
        state = RegisterState::Read;
        stamp = now;
    }
    if (!TellUser(KeepRegister(overwrite)) && !Application->Terminated()) {
        Action = TCloseAction::None;  // the user may mend the cause and close again
    }
}

void TForm1::FormEndSession(TObject*) {
    LV1->FinishEditing();  // a name still being typed is taken before the register is kept
    // Nobody is there to answer a question: what may not be overwritten goes
    // beside "Student.dat", and the report says what happened.
    if (!HasWorkToKeep()) return;
    const Overwrite check = OverwriteCheck(StampOf(kDataFile));
    if (check != Overwrite::Allowed) ReportUnattended(NotOverwritten(check));
    Report(KeepRegister(check == Overwrite::Allowed));
}

TForm1::Keeping TForm1::KeepRegister(bool overwrite) {
    Keeping keeping;
    // The journal notes each file before it takes its name: after a crash
    // from then on, the next start sees whether the work got there.
    const auto noteInJournal = [this](const std::string& file, const FileStamp& written) {
        journal.MarkSaved(file, written);
    };
    // Each write runs on a thread of its own, and what it leaves the form
    // knowing is set there too: the end of a session that comes meanwhile
    // waits for it and then finds the register kept.
    if (overwrite) {
        keeping.triedSave = true;
        Application->RunLongWork(Writing(kDataFile), [&](WorkProgress& progress) {
            keeping.saved = students.Save(
                kDataFile, [&](const FileStamp& written) { noteInJournal(kDataFile, written); },
                ProgressOf(progress));
            if (keeping.saved) {
                stamp = keeping.saved.stamp;
                Kept(RegisterState::Read);
            }
        });
        if (keeping.saved) return keeping;
    }
    // "Student.dat" stays as it is; the register goes beside it.
    keeping.triedBeside = true;
    const std::string firstName = UnsavedCopyName(kDataFile, UnsavedCopyTime(), 1);
    Application->RunLongWork(Writing(firstName), [&](WorkProgress& progress) {
        const UnsavedCopy copy =
            SaveUnsavedCopy(students, kDataFile, noteInJournal, ProgressOf(progress));
        keeping.besideName = copy.name;
        keeping.savedBeside = copy.saved;
        if (copy.saved) Kept(state);
    });
    return keeping;
}

void TForm1::Kept(RegisterState afterChange) {
    // The end of the program, should it come now, has nothing left to do.
    stateBeforeKeep = afterChange;
    state = RegisterState::Kept;
    journal.WorkKept();
}

bool TForm1::TellUser(const Keeping& keeping) {
    if (!keeping.triedBeside) return true;
    // Why "Student.dat" was not written, when that was tried.
    const AnsiString why =
        keeping.triedSave ? NotSaved(kDataFile, keeping.saved.reason) + "\n" : AnsiString();
    if (keeping.savedBeside) {
        // Should the program die while this shows, the next start says it again.
        journal.NoteToTell(keeping.besideName);
        ShowMessage(why + SavedBeside(keeping.besideName));
        journal.NoteTold(keeping.besideName);
        return true;
    }
    return AskYesNo(why + NotSaved(keeping.besideName, keeping.savedBeside.reason) +
                    "\n저장하지 않고 끝내겠소?");
}

void TForm1::Report(const Keeping& keeping) {
    if (!keeping.triedBeside) return;
    if (keeping.triedSave) ReportUnattended(NotSaved(kDataFile, keeping.saved.reason));
    ReportUnattended(keeping.savedBeside
                         ? SavedBeside(keeping.besideName)
                         : NotSaved(keeping.besideName, keeping.savedBeside.reason));
}
