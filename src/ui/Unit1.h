#pragma once

#include "Application.h"
#include "CStudent.h"
#include "FileStamp.h"
#include "RegisterHold.h"
#include "SlotRows.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"
#include "TListView.h"
#include "TPanel.h"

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

    void BitBtn1Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void LV1Change(TObject* Sender, TListItem* Item, TItemChange Change);
    void BitBtn2Click(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormEndSession(TObject* Sender);

    explicit TForm1(TComponent* Owner);

    // Appends the row of a student just added to the table: its name, its
    // age, and its number as the row's data.
    void AddListItem(const StudentRecord& record);
    // The slot that row `row` of the list shows, or -1; found without a walk.
    std::int32_t SlotOfRow(int row) const;

private:
    // What the form knows of "Student.dat", and so what closing may do with it.
    enum class RegisterState {
        NotRead,     // before the load: there is nothing of the user's yet
        Refused,     // another window has the register: never read, never written
        Read,        // loaded, or missing (a first run): saved over at close
        ReadFailed,  // there but unreadable: overwritten only when the user says so
        KeptBeside,  // closing has saved the register beside "Student.dat"
    };

    // Whether closing or the end of the program still has the register to save.
    bool HasWorkToKeep() const;

    // Why "Student.dat" must not be replaced unasked, or null when it may be.
    const char* OverwriteQuestion() const;
    // Saves the register beside "Student.dat" instead, and says so.
    void KeepBeside(TCloseAction& Action);
    void KeepBesideUnasked();

    // Appends the row of `record` under `key` (see SlotRows).
    void AppendRow(const StudentRecord& record, std::int64_t key);
    // Removes the row that shows the used slot `slot`, if it is there.
    void DeleteRowOf(std::int32_t slot);

    SlotRows slotRows;  // which row shows which slot
    RegisterHold hold;  // kept from before the load until the program ends
    RegisterState state = RegisterState::NotRead;
    FileStamp stamp;  // "Student.dat" as it was loaded, last saved or last agreed to overwrite
};

// Builds the form's controls from its layout table.
void LoadFormResource(TForm1& form);

extern CStudent students;
extern TForm1* Form1;
