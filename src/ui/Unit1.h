#pragma once

#include "Application.h"
#include "CStudent.h"
#include "ChangeHistory.h"
#include "FileOutcome.h"
#include "FileStamp.h"
#include "JournalRecovery.h"
#include "PastedRows.h"
#include "RegisterHold.h"
#include "RegisterJournal.h"
#include "SlotRows.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"
#include "TListView.h"
#include "TPanel.h"

#include <functional>
#include <vector>

// The main form: the student entry block, the delete block, the student list
// and the status line under it.
class TForm1 : public TForm {
public:
    TEdit* EditName = nullptr;
    TEdit* EditAge = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TEdit* EditNo2 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TEdit* EditNo = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TListView* LV1 = nullptr;
    TLabel* Label4 = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* LNo = nullptr;
    // The list's popup menu.
    TMenuItem* MenuRename = nullptr;
    TMenuItem* MenuAge = nullptr;
    TMenuItem* MenuDelete = nullptr;
    TMenuItem* MenuUndo = nullptr;
    TMenuItem* MenuRedo = nullptr;
    TMenuItem* MenuCopy = nullptr;
    TMenuItem* MenuCopyAll = nullptr;
    TMenuItem* MenuPaste = nullptr;
    TMenuItem* MenuExport = nullptr;
    TMenuItem* MenuImport = nullptr;

    void BitBtn1Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void LV1Change(TObject* Sender, TListItem* Item, TItemChange Change);
    void LV1Edited(TObject* Sender, TListItem* Item, const AnsiString& S);
    void BitBtn2Click(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormEndSession(TObject* Sender);
    // Ctrl+Z takes back the window's last change to the register; Ctrl+Y
    // and Ctrl+Shift+Z make again the last one taken back.
    void FormKeyCommand(TObject* Sender, FormCommand Command);
    // The Delete key on a row deletes the student of that row's own slot.
    void LV1DeleteKey(TObject* Sender, TListItem* Item);
    // An age edited in place in the list corrects that row's student.
    void LV1SubItemEdited(TObject* Sender, TListItem* Item, int SubItem, const AnsiString& S);
    // The list's popup menu: what can act on the selected student, and each
    // of its commands.
    void LV1MenuPopup(TObject* Sender);
    void MenuRenameClick(TObject* Sender);
    void MenuAgeClick(TObject* Sender);
    void MenuDeleteClick(TObject* Sender);
    void MenuUndoClick(TObject* Sender);
    void MenuRedoClick(TObject* Sender);
    // Ctrl+C copies the selected student as a spreadsheet row; the menu's
    // 목록 전체 복사 copies every student under a header row; Ctrl+V adds
    // the students of a spreadsheet's rows, all of them or none.
    void LV1CopyKey(TObject* Sender);
    void MenuCopyAllClick(TObject* Sender);
    void LV1PasteKey(TObject* Sender);
    // 내보내기… writes every student to a file chosen in the system's dialog,
    // as CSV or JSON; 가져오기… adds the students of a CSV file chosen there,
    // all of them or none, as a paste does.
    void MenuExportClick(TObject* Sender);
    void MenuImportClick(TObject* Sender);

    explicit TForm1(TComponent* Owner);

    // Appends the row of a student just added to the table: its name, its
    // age, and its number as the row's data.
    void AddListItem(const StudentRecord& record);
    // The slot that row `row` of the list shows, or -1; found without a walk.
    std::int32_t SlotOfRow(int row) const;

private:
    // What LNo shows for a student: its name and number.
    static AnsiString StatusText(const StudentRecord& record);

    // What the form knows of "Student.dat", and so what closing may do with it.
    enum class RegisterState {
        NotRead,     // before the load: there is nothing of the user's yet
        Refused,     // another window has the register: never read, never written
        Read,        // loaded, or missing (a first run): saved over at close
        ReadFailed,  // there but unreadable: overwritten only when the user says so
        Kept,        // closing has saved the register, to "Student.dat" or beside it
    };

    // Why "Student.dat" must not be replaced unasked.
    enum class Overwrite {
        Allowed,  // it is the file this window read or last wrote
        Unread,   // it could not be read when the window opened
        Changed,  // another program replaced, rewrote, removed or created it
    };

    // What became of the register when it was to be written.
    struct Keeping {
        bool triedSave = false;  // to "Student.dat"; not when it may not be overwritten
        SaveResult saved;
        bool triedBeside = false;  // to a copy beside it, when "Student.dat" was not written
        std::string besideName;
        SaveResult savedBeside;
    };

    // What closing does with the register: saved, asked about, kept beside.
    void KeepAtClose(TCloseAction& Action);
    // Whether closing or the end of the program still has the register to save.
    bool HasWorkToKeep() const;
    // Whether the file now at "Student.dat", stamped `now`, may be replaced.
    Overwrite OverwriteCheck(const FileStamp& now) const;
    // What the user is asked before a file that is not Allowed is replaced,
    // and what is reported when no one could be asked.
    static const char* Question(Overwrite check);
    static const char* NotOverwritten(Overwrite check);

    // Writes the register to "Student.dat", or beside it when that may not
    // be replaced (`overwrite`) or the save fails: the one decision of what
    // is written where, for the close and for the end of a session.
    Keeping KeepRegister(bool overwrite);
    // The register is in a file: nothing is left to keep until a change,
    // which returns the form to `afterChange`.
    void Kept(RegisterState afterChange);
    // Tells the user what KeepRegister did; false when the register is lost
    // and the user would rather keep the window.
    bool TellUser(const Keeping& keeping);
    // Reports it where no one can be asked.
    static void Report(const Keeping& keeping);

    // Writes what `changes` leave in their slots to the journal, before the
    // list shows them; says once when the journal cannot be written. Every
    // change after a keep is kept again.
    void Journal(const std::vector<journal::SlotImage>& changes);
    // The two halves of Journal: the write, which long work may do on its
    // thread, and then on the window's thread what the user is told of it.
    bool RecordInJournal(const std::vector<journal::SlotImage>& changes);
    // The same for `slots` as the table holds them now.
    bool RecordSlotsInJournal(const std::vector<std::int32_t>& slots);
    void TellJournal(bool recorded);
    // The journal entry of the slots as the table holds them now.
    static std::vector<journal::SlotImage> SlotsNow(std::int32_t slot);
    // The start's work on the window's thread of its own: the register read,
    // the work of a window that ended without saving brought back, this
    // window's journal begun, the list's rows made. Whatever it throws is a
    // failed read: the table is as before the read, the journal as it was
    // found, and the user is told why.
    void ReadRegister(WorkProgress& progress, bool held, LoadResult& loaded,
                      JournalRecovery& recovery, ListRows& rows);
    void TellRecovery(const JournalRecovery& recovery) const;
    void TellJournalStopped();

    // Adds the students of the pasted or imported rows (`kind`) that `read`
    // gives, all of them or none, in the order of their rows, into empty
    // slots: journaled, shown and recorded as one step. None when any row is
    // refused (`refusal` puts the problems into words), when a number is
    // already held, or when the empty slots are too few; the user is told
    // which. The reading, the checks, the table and the journal run as long
    // work (`notice`): the window keeps answering.
    void AddStudents(
        const std::function<PastedRows()>& read, ChangeKind kind, const WorkNotice& notice,
        const std::function<AnsiString(const std::vector<PasteProblem>&, std::size_t)>& refusal);

    // Empties `slot`, its row first, and tells of it: the Delete command's
    // work, by number or by row.
    void DeleteStudentAt(std::int32_t slot);
    // Takes back `step` (forward false) or makes it again (forward true):
    // journaled first, then the table, the rows and the status line, as the
    // command itself did them.
    void ApplyStep(const ChangeStep& step, bool forward);
    // The same for students added in one go: the table, then the journal,
    // as long work; then the rows at once.
    void ApplyAddedStep(const ChangeStep& step, bool forward);
    // The row of a used slot shows `to`, which it showed as `from`.
    void ShowChangedRecord(std::int32_t slot, const StudentRecord& from, const StudentRecord& to);

    // Appends the row of `record` under `key` (see SlotRows).
    void AppendRow(const StudentRecord& record, std::int64_t key);
    // Puts back, at its place, the row of `slot` under the key it had.
    void InsertRow(std::int32_t slot, const StudentRecord& record, std::int64_t key);
    // Removes the row that shows the used slot `slot`, if it is there.
    void DeleteRowOf(std::int32_t slot);
    // The same for many slots, the rows of adjacent slots in one change.
    void DeleteRowsOf(const std::vector<std::int32_t>& slots);

    SlotRows slotRows;      // which row shows which slot
    ChangeHistory history;  // this session's changes, to take back and make again
    RegisterHold hold;      // kept from before the load until the program ends
    // Declared after the hold: it goes, when its work is saved, before the
    // hold is given back.
    RegisterJournal journal;
    bool journalStopTold = false;
    bool journalRewrittenTold = false;
    RegisterState state = RegisterState::NotRead;
    RegisterState stateBeforeKeep = RegisterState::Read;  // what a change after a keep returns to
    FileStamp stamp;  // "Student.dat" as it was loaded, last saved or last agreed to overwrite
};

// Builds the form's controls from its layout table.
void LoadFormResource(TForm1& form);

extern CStudent students;
extern TForm1* Form1;
